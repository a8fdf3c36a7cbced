#pragma once

#include "engine/core/Object.h"
#include "engine/services/AdNetworkTypes.h"
#include "sdk/ads/AdBase.h"

namespace ZentuSDK::SelfAds {
class SdkSelfAds;
}

namespace ZentuSDK::Ad::SelfAds {

// The banner slot filled with the studio's own banner widget: it always fills. The widget is made
// on the first show, at the network banner's size and place, and shown and hidden after that.
class Banner final : public AdBase {
 public:
  Banner(int32_t id, std::string adUnitId, engine::AdSize adSize, engine::AdPosition adPosition, bool isNpa);

  Ad::ADType ADType() const override { return Ad::ADType::Banner; }
  bool IsLoaded() const override { return false; }
  using AdBase::RequestAd;
  void Show(const std::string& adPos) override;
  void Hide() override;

 protected:
  void RequestAd() override;

 private:
  engine::Handle<ZentuSDK::SelfAds::SdkSelfAds> m_SdkSelfAds;
  engine::AdSize m_AdSize;
  engine::AdPosition m_AdPosition;
};

}  // namespace ZentuSDK::Ad::SelfAds
