#pragma once

#include <memory>

#include "engine/services/AdNetwork.h"
#include "sdk/ads/AdBase.h"

namespace ZentuSDK::Ad {

// A network banner unit: one banner view of the unit id at a size and a place, made anew for every
// request. A banner is never "held loaded": each request loads, and a loaded banner can be shown
// again and again.
class Banner final : public AdBase {
 public:
  Banner(int32_t id, std::string adUnitId, engine::AdSize adSize, engine::AdPosition adPosition, bool isNpa);

  Ad::ADType ADType() const override { return Ad::ADType::Banner; }
  bool IsLoaded() const override { return false; }
  using AdBase::RequestAd;
  void Show(const std::string& adPos) override;
  void Hide() override;

 protected:
  void CreateAd() override;
  void RequestAd() override;

 private:
  std::unique_ptr<engine::BannerView> m_BannerView;
  engine::AdSize m_AdSize;
  engine::AdPosition m_AdPosition;
};

}  // namespace ZentuSDK::Ad
