#pragma once

#include "sdk/ads/AdBase.h"

namespace ZentuSDK::Ad::SelfAds {

// The interstitial slot filled with the studio's full-screen panel. After each fill it refuses
// m_InitShowCd requests (so with 1 it fails, fills, fails…).
class Interstitial : public AdBase {
 public:
  Interstitial(int32_t id, std::string adUnitId, bool isNpa, int32_t initShowCd = 1);

  Ad::ADType ADType() const override { return Ad::ADType::Interstitial; }
  bool IsLoaded() const override { return false; }
  using AdBase::RequestAd;
  void Show(const std::string& adPos) override;


 protected:
  void RequestAd() override;
  // The callback of the panels: their close and impression.
  std::function<void(Ad::AdState)> PanelCallback();

  int32_t m_InitShowCd;
  int32_t m_ShowedCount = 0;
  int32_t m_ShowCd;
};

}  // namespace ZentuSDK::Ad::SelfAds
