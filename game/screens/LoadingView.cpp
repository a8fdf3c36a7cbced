/*
 * Puts the overlay up, lets a fixed stretch of real time pass whatever the game's time scale, and
 * then runs the caller's load.
 */
#include "game/screens/LoadingView.h"

#include <utility>

#include "engine/core/GameObject.h"

engine::Routine LoadingView::ShowThenLoad(std::function<void()> load) {
  if (LoadingView* loading = Instance()) loading->Show();
  co_await engine::WaitForSecondsRealtime{kLoadDelay};
  load();
}

void LoadingView::Show() {
  if (LoadingViewObj) LoadingViewObj->SetActive(true);
}

void LoadingView::Hide() {
  if (LoadingViewObj) LoadingViewObj->SetActive(false);
}
