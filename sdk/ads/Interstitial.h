/*
 * Supplies the interstitial's network object to FullScreenUnit, which does the loading and
 * showing.
 */
#pragma once

#include <memory>

#include "sdk/ads/FullScreenUnit.h"

namespace ZentuSDK::Ad {

// A network interstitial unit.
class Interstitial final : public FullScreenUnit {
 public:
  using FullScreenUnit::FullScreenUnit;

  Ad::ADType ADType() const override { return Ad::ADType::Interstitial; }

 protected:
  void CreateAd() override;
  engine::FullScreenAd* NetworkAd() const override { return m_InterstitialAd.get(); }

 private:
  // Null until CreateAd finds a network, and again after one that finds none.
  std::unique_ptr<engine::InterstitialAd> m_InterstitialAd;
};

}  // namespace ZentuSDK::Ad
