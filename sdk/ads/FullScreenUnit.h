#pragma once

#include "engine/services/AdNetwork.h"
#include "sdk/ads/AdBase.h"

namespace ZentuSDK::Ad {

// What the network's interstitial and rewarded units share: one full-screen ad object, made anew
// for every load, that may still hold an unshown ad when the next request comes. Once shown it
// cannot be withdrawn.
class FullScreenUnit : public AdBase {
 public:
  using AdBase::AdBase;

  // Logs what the network object says.
  bool IsLoaded() const override;
  using AdBase::RequestAd;
  void Show(const std::string& adPos) override;

 protected:
  void RequestAd() override;
  // The unit's network object; null before its first request.
  virtual engine::FullScreenAd* NetworkAd() const = 0;
};

}  // namespace ZentuSDK::Ad
