// Draws the self-promotion panels and widgets over the garage's 3D view, offscreen, in landscape and
// portrait, and writes each as a PNG into the folder given: the README's pictures of them. The
// picks are seeded, so the same games show every time.
#include <iostream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/selfads/FullSelfAdsPanel.h"
#include "sdk/selfads/FullCenterSelfAdsPanel.h"
#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "tools/shots/ShotSession.h"

namespace {

using namespace ZentuSDK::SelfAds;

// A screen of the game to place widgets in, as the garage's panel root would be.
engine::Transform* Screen() {
  engine::GameObject* canvas = engine::GameObject::Create("Screen");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* root = engine::GameObject::Create("ScreenRoot", canvas->transform());
  root->AddComponent<engine::RectTransform>()->Stretch();
  return root->transform();
}

bool TakeAll(ShotSession& shots, SelfAdsMgr& manager, const std::string& suffix, bool portrait) {
  manager.ShowMoreSelfAd(true, 10.0f);
  shots.Run(0.5);
  if (!shots.Take("selfads-more-" + suffix)) return false;
  manager.moreSelfAdsPanel(portrait)->Hide();

  manager.ShowRewardSelfAds(nullptr, [] {}, 10.0f);
  shots.Run(2.3);
  if (!shots.Take("selfads-full-" + suffix)) return false;
  FullSelfAdsPanel* full = manager.fullSelfAdsPanel(portrait);
  if (!portrait) {
    full->transform()->Find("BtnClose")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    shots.Run(0.3);
    if (!shots.Take("selfads-full-confirm-" + suffix)) return false;
  }
  full->Hide();

  manager.ShowFullCenterSelfAds(nullptr, 10.0f);
  shots.Run(0.5);
  if (!shots.Take("selfads-center-" + suffix)) return false;
  manager.fullCenterSelfAdsPanel(portrait)->Hide();

  engine::Transform* screen = Screen();
  manager.ShowSelfAdIcon(AnchorPresets::TopLeft, {39.0f, -93.1f}, screen, {0.8f, 0.8f, 0.8f}, 10.0f);
  SdkSelfAds* banner = manager.ShowBannerSelfAdCanvas(nullptr, BannerPosition::BOTTOM, BannerSize::Banner, 10.0f);
  shots.Run(0.5);
  if (!shots.Take("selfads-banner-icon-" + suffix)) return false;
  engine::Object::Destroy(screen->root()->gameObject());
  if (banner) engine::Object::Destroy(banner->gameObject());
  shots.Run(0.1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lu_selfads_shots FOLDER\n";
    return 2;
  }
  std::string error;
  std::unique_ptr<ShotSession> shots = ShotSession::Open("lu-selfads-shots", argv[1], error);
  if (!shots) {
    std::cerr << "lu_selfads_shots: " << error << "\n";
    return 1;
  }
  SelfAdsMgr& manager = SelfAdsMgr::Instance();
  engine::RandomSource picks(7);
  manager.SetWeightDraw([&picks](int bound) { return picks.Int(0, bound); });
  shots->Run(1.0);
  ShotSession::HideTheGamesScreens();
  const bool done = TakeAll(*shots, manager, "h", false) && (shots->Resize(720, 1280), TakeAll(*shots, manager, "v", true));
  return done ? 0 : 1;
}
