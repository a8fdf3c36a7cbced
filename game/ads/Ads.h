#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "sdk/selfads/SelfAdsLayout.h"

namespace engine {
class Transform;
}

// The game's only door to the SDK's advertising and self-promotion, in the first scene. The SDK
// entry is not in the game yet, so the façade answers as the SDK does before it has started: an
// interstitial's continuation runs at once and a rewarded video pays at once; self-promotion
// requests are logged and show nothing.
class Ads final : public engine::Component {
 public:
  // The rewarded video's payout, through the game interface (coins in the garage, a continued run
  // on the road).
  static constexpr int kRewardCoins = 5000;

  static Ads* ads() { return instance.get(); }

  static void ShowReward();
  // `action` runs once the interstitial episode is over, or at once when none can be shown.
  static void showAdMobInterstitial(std::function<void()> action);
  static void displayAdmob();
  static void hideAdmob();

  static void ShowSelfAdIcon(ZentuSDK::SelfAds::AnchorPresets anchor, engine::Vector2 position,
                             engine::Transform* parent, engine::Vector3 scale, float refreshTime);
  static void ShowSelfAdBanner(engine::Transform* parent, ZentuSDK::SelfAds::BannerPosition position,
                               ZentuSDK::SelfAds::BannerSize size, engine::Vector3 scale, float refreshTime);
  static void ShowMoreSelfAd(bool isShowExitBtn, float refreshTime);

 protected:
  void Awake() override;

 private:
  static inline engine::Handle<Ads> instance;
};
