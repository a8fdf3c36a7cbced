#pragma once

#include "sdk/ads/SelfAdsInterstitial.h"

namespace ZentuSDK::Ad::SelfAds {

// The last unit of the interstitial chain: one of the studio's other games in a centred panel. With
// its counters at 0 it fills every request.
class InterstitialCenter final : public Interstitial {
 public:
  InterstitialCenter(int32_t id, std::string adUnitId, bool isNpa);

  using Interstitial::RequestAd;
  void Show(const std::string& adPos) override;

 protected:
  void RequestAd() override;
};

}  // namespace ZentuSDK::Ad::SelfAds
