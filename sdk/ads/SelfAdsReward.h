#pragma once

#include "sdk/ads/AdBase.h"

namespace ZentuSDK::Ad::SelfAds {

// The rewarded slot filled with the studio's full-screen panel in its rewarded form: it always
// fills, and watching its countdown to the end earns the reward.
class Reward final : public AdBase {
 public:
  using AdBase::AdBase;

  Ad::ADType ADType() const override { return Ad::ADType::Reward; }
  bool IsLoaded() const override { return false; }
  using AdBase::RequestAd;
  void Show(const std::string& adPos) override;

 protected:
  void RequestAd() override;
};

}  // namespace ZentuSDK::Ad::SelfAds
