/*
 * Opens the scene on the menu or the garage and passes the menu's buttons on. The view adds its
 * presenter in Start; the presenter's InitPanel then sets the HOME state, listens for the back key
 * and picks the screen through ShowPanel. Events the presenter does not know go to MenuActions,
 * and every event ends with the click sound.
 */
#include "game/screens/MenuView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UISystem.h"
#include "game/ads/Ads.h"
#include "game/run/GameManager.h"
#include "game/run/GameMgr.h"
#include "game/screens/CarsView.h"
#include "game/screens/MenuActions.h"
#include "game/screens/ShareView.h"

void MenuView::InitPanel() {
  // A time scale of 0, as the game-over screen sets it, would otherwise carry over into the menu.
  engine::Time::SetTimeScale(1.0f);
  if (bShowedSelfAdIcon) return;
  bShowedSelfAdIcon = true;
  Ads::ShowSelfAdBanner(ViewObject ? ViewObject->transform() : nullptr, ZentuSDK::SelfAds::BannerPosition::CENTER,
                        ZentuSDK::SelfAds::BannerSize::MediumRectangle, {0.5f, 0.5f, 0.5f}, 10.0f);
}

void MenuView::Start() { gameObject()->AddComponent<MenuViewPresenter>(); }

bool MenuView::HandButton(engine::GameObject* btn) {
  if (ViewMono::HandButton(btn)) return true;
  static constexpr ButtonEvent kEvents[] = {
      {"btnSet", ViewEvent::Set},       {"btnMore", ViewEvent::MoreGame}, {"btnExit", ViewEvent::Exit},
      {"btnGetFree", ViewEvent::FreeCoins}, {"btnRate", ViewEvent::Rate}, {"btnShare", ViewEvent::Share},
      {"btnRank", ViewEvent::Rank},     {"btnLevel", ViewEvent::Level},   {"btnGame1", ViewEvent::Game1},
  };
  const std::string& name = btn->name();
  if (SendMapped(name, kEvents)) return true;
  if (name == "btnPlay") {
    // The event opens the garage; hiding the menu is left to the view.
    Send(ViewEvent::Next);
    HidePanel();
  }
  return true;
}

void MenuViewPresenter::InitPanel() {
  ViewPresenterMono::InitPanel();
  if (GameMgr* run = GameMgr::Instance()) run->GameState(GameState::HOME);
  if (engine::UISystem* ui = engine::UISystem::Active()) {
    const engine::Handle<MenuViewPresenter> self(this);
    // The id is kept so OnDestroy can remove the listener from the focus object, which is not
    // owned here.
    backListener_ = ui->focus().onUnhandledCancel.AddListener([self] {
      if (self) self->OnBack();
    });
  }
  ShowPanel();
}

void MenuViewPresenter::OnDestroy() {
  if (engine::UISystem* ui = engine::UISystem::Active(); ui && backListener_) {
    ui->focus().onUnhandledCancel.RemoveListener(backListener_);
  }
}

void MenuViewPresenter::ShowPanel() {
  const GameMgr* run = GameMgr::Instance();
  // Without a run object the menu is the default. With menuBack false the garage opens instead and
  // the menu panel is not shown.
  if (!run || run->menuBack) {
    ViewPresenterMono::ShowPanel();
  } else if (CarsViewPresenter* garage = CarsViewPresenter::Instance()) {
    garage->ShowPanel();
  }
  GameManager::GameStart();
}

void MenuViewPresenter::OnBack() {
  const MenuView* v = view();
  // The listener stays registered while other screens are up, so a cancel is ignored unless the
  // menu itself is showing.
  if (!v || !v->PanelShown()) return;
  if (ShareViewPresenter* share = ShareViewPresenter::Instance()) share->ShowPanel();
}

void MenuViewPresenter::Execute(ViewEvent ve, const ViewPayload&) {
  switch (ve) {
    case ViewEvent::Next:
      if (CarsViewPresenter* garage = CarsViewPresenter::Instance()) garage->ShowPanel();
      break;
    case ViewEvent::MoreGame: Ads::ShowMoreSelfAd(false, 10.0f); break;
    case ViewEvent::Exit: Ads::ShowMoreSelfAd(true, 10.0f); break;
    default: MenuActions::Execute(ve); break;
  }
  MenuActions::Click();
}
