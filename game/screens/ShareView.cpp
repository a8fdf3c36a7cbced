/*
 * Runs one dialog in two forms, told apart by its title text. The view's ShowPanel sets up the
 * quit form and HideYesNo turns that into the more form, each also telling GameManager the
 * matching phase.
 */
#include "game/screens/ShareView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/run/GameManager.h"
#include "game/screens/MenuActions.h"
#include "promo/AdsIds.h"

void ShareView::Awake() {
  ViewMono::Awake();
  gameObject()->AddComponent<ShareViewPresenter>();
}

void ShareView::ShowPanel() {
  ViewMono::ShowPanel();
  // HideYesNo may have hidden both buttons the last time, so they are switched on again.
  SetButtonActive("btnYes", true);
  SetButtonActive("btnNo", true);
  SetText("txtTitle", std::string(QUIT));
  GameManager::ExitGame();
}

void ShareView::HideYesNo() {
  SetButtonActive("btnYes", false);
  SetButtonActive("btnNo", false);
  SetText("txtTitle", std::string(MORE));
  // The more form is no question of leaving: the menu's phase again.
  GameManager::GameStart();
}

bool ShareView::HandButton(engine::GameObject* btn) {
  if (ViewMono::HandButton(btn)) return true;
  static constexpr ButtonEvent kEvents[] = {{"btnLeft", ViewEvent::Game1}, {"btnRight", ViewEvent::Game2}};
  const std::string& name = btn->name();
  if (SendMapped(name, kEvents)) return true;
  if (name == "btnYes") {
    engine::Application::Quit();
  } else if (name == "btnNo" || name == "btnClose") {
    // The title is the only record of the form. The more form has already called GameStart in
    // HideYesNo, so closing it must not do so again.
    const bool quitForm = GetText("txtTitle") && GetText("txtTitle")->text == QUIT;
    HidePanel();
    // Staying: back in the menu's phase.
    if (quitForm) GameManager::GameStart();
  }
  return true;
}

void ShareViewPresenter::ShowPanelAndMore() {
  ShowPanel();
  // Must follow ShowPanel, which would bring the yes and no buttons and the quit title back.
  if (ShareView* v = view()) v->HideYesNo();
}

void ShareViewPresenter::Execute(ViewEvent ve, const ViewPayload&) {
  switch (ve) {
    case ViewEvent::Game1: MenuActions::Execute(ve); break;
    case ViewEvent::Game2: GameManager::OpenDownload(AdsIds::game2); break;
    default: return;
  }
  // Only the two game buttons click; other events have returned.
  MenuActions::Click();
}
