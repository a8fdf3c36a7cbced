#pragma once

#include <memory>

#include "sdk/ads/FullScreenUnit.h"

namespace ZentuSDK::Ad {

// A network rewarded unit: it reports the reward once the user has watched to the end.
class Reward final : public FullScreenUnit {
 public:
  using FullScreenUnit::FullScreenUnit;

  Ad::ADType ADType() const override { return Ad::ADType::Reward; }

 protected:
  void CreateAd() override;
  engine::FullScreenAd* NetworkAd() const override { return m_RewardAd.get(); }

 private:
  std::unique_ptr<engine::RewardedAd> m_RewardAd;
};

}  // namespace ZentuSDK::Ad
