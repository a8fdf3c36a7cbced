#pragma once

#include <functional>
#include <string>

#include "sdk/ads/AdManagerBase.h"

namespace ZentuSDK::Ad {

// The interstitial chain: network interstitials, then the centre interstitial. A show comes at most
// once every ShowInterstitialCDTime seconds (always in test mode), under the loading overlay; the
// game's continuation runs once per show request, at the first sign that the episode is over or
// under way: nothing loaded, a failure, the ad opening, its impression or its close.
class InterstitialManager final : public AdManagerBase {
 public:
  InterstitialManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);

  Ad::ADType ADType() const override { return Ad::ADType::Interstitial; }

  // With `isNoFillShowSelfAd` the centre interstitial stands in when nothing is loaded.
  void ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction, bool isNoFillShowSelfAd);
  // Seconds left of the cool-down after the latest show; 0 when none runs (always in test mode).
  float CoolDownLeft() const;

  float ShowInterstitialCDTime = 10.0f;
  float m_PreShowInterstitialTime = kLongAgo;

 private:
  void AdStateHandlerInterstitial(Ad::AdState adState, IAd* ad);

  std::function<void()> m_ShowNextAction;
  // From a show request until the first state that ends it.
  bool m_IsEpisodeOpen = false;
};

}  // namespace ZentuSDK::Ad
