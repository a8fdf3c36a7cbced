#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneInstance.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "sdk/selfads/SelfAdsLayout.h"

namespace engine {
class Transform;
}

// The game's only door to the SDK's advertising and self-promotion, in the first scene, where it
// starts the SDK when it first runs. It fixes the game's choices for the ad calls: no placement
// names, the studio's centre interstitial where no network interstitial is loaded, a rewarded video
// that pays 5000 coins through the game interface, and "Network Error" as the loading overlay's tip.
// Self-promotion shows the studio's other apps: icons, banners and the more-games panel.
class Ads final : public engine::Component {
 public:
  // The rewarded video's payout, through the game interface (coins in the garage, a continued run
  // on the road).
  static constexpr int kRewardCoins = 5000;
  static constexpr const char* kTimeOutTips = "Network Error";

  static Ads* ads() { return engine::SceneInstance<Ads>::Get(); }

  // A rewarded video; its reward goes to the game interface once. In a recorded run the replay
  // notes when it came; a playback shows no video and pays when the replay says.
  static void ShowReward();
  // `action` runs once the interstitial episode is over, or at once when none can be shown; noted
  // and played back as the reward is.
  static void showAdMobInterstitial(std::function<void()> action);
  static void displayAdmob();
  static void hideAdmob();

  // A pulsing icon of another app, pinned to `parent` (a screen's panel root).
  static void ShowSelfAdIcon(ZentuSDK::SelfAds::AnchorPresets anchor, engine::Vector2 position,
                             engine::Transform* parent, engine::Vector3 scale, float refreshTime);
  // A banner of another app placed in `parent`.
  static void ShowSelfAdBanner(engine::Transform* parent, ZentuSDK::SelfAds::BannerPosition position,
                               ZentuSDK::SelfAds::BannerSize size, engine::Vector3 scale, float refreshTime);
  // The more-games panel over everything; with the exit button, it is the way to quit the app.
  static void ShowMoreSelfAd(bool isShowExitBtn, float refreshTime);

 protected:
  void Awake() override;
};
