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
#include "promo/AdsIds.h"

void MenuView::InitPanel() {
  engine::Time::SetTimeScale(1.0f);
  if (bShowedSelfAdIcon) return;
  bShowedSelfAdIcon = true;
  Ads::ShowSelfAdBanner(ViewObject ? ViewObject->transform() : nullptr, ZentuSDK::SelfAds::BannerPosition::CENTER,
                        ZentuSDK::SelfAds::BannerSize::MediumRectangle, {0.5f, 0.5f, 0.5f}, 10.0f);
}

void MenuView::Start() { gameObject()->AddComponent<MenuViewPresenter>(); }

bool MenuView::HandButton(engine::GameObject* btn) {
  if (ViewMono::HandButton(btn)) return true;
  const std::string& name = btn->name();
  if (name == "btnPlay") {
    Send(ViewEvent::Next);
    HidePanel();
  } else if (name == "btnSet") {
    Send(ViewEvent::Set);
  } else if (name == "btnMore") {
    Send(ViewEvent::MoreGame);
  } else if (name == "btnExit") {
    Send(ViewEvent::Exit);
  } else if (name == "btnGetFree") {
    Send(ViewEvent::FreeCoins);
  } else if (name == "btnRate") {
    Send(ViewEvent::Rate);
  } else if (name == "btnShare") {
    Send(ViewEvent::Share);
  } else if (name == "btnRank") {
    Send(ViewEvent::Rank);
  } else if (name == "btnLevel") {
    Send(ViewEvent::Level);
  } else if (name == "btnGame1") {
    Send(ViewEvent::Game1);
  }
  return true;
}

void MenuViewPresenter::InitPanel() {
  ViewPresenterMono::InitPanel();
  if (GameMgr* run = GameMgr::Instance()) run->GameState(GameState::HOME);
  if (engine::UISystem* ui = engine::UISystem::Active()) {
    const engine::Handle<MenuViewPresenter> self(this);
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
  if (!run || run->menuBack) {
    ViewPresenterMono::ShowPanel();
  } else if (CarsViewPresenter* garage = CarsViewPresenter::Instance()) {
    garage->ShowPanel();
  }
  GameManager::GameStart();
}

void MenuViewPresenter::OnBack() {
  const MenuView* v = view();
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
    case ViewEvent::Game1: GameManager::OpenDownload(AdsIds::game1); break;
    default: MenuActions::Execute(ve); break;
  }
  MenuActions::Click();
}
