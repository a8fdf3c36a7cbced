#include "game/screens/LoadingView.h"

#include "engine/core/GameObject.h"

void LoadingView::Show() {
  if (LoadingViewObj) LoadingViewObj->SetActive(true);
}

void LoadingView::Hide() {
  if (LoadingViewObj) LoadingViewObj->SetActive(false);
}
