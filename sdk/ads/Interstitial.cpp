/*
 * Replaces the network interstitial before a load and attaches its listeners, including show
 * failures; without a network none is left.
 */
#include "sdk/ads/Interstitial.h"

namespace ZentuSDK::Ad {

void Interstitial::CreateAd() {
  AdBase::CreateAd();
  m_InterstitialAd.reset();
  engine::AdNetwork* network = Network();
  if (!network) return;
  m_InterstitialAd = network->CreateInterstitialAd(AdUnitId());
  Listen(m_InterstitialAd->events(), {.showFailures = true});
}

}  // namespace ZentuSDK::Ad
