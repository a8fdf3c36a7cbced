/*
 * Replaces the network rewarded ad before a load and listens for show failures and the reward as
 * well.
 */
#include "sdk/ads/Reward.h"

namespace ZentuSDK::Ad {

void Reward::CreateAd() {
  AdBase::CreateAd();
  m_RewardAd.reset();
  engine::AdNetwork* network = Network();
  if (!network) return;
  m_RewardAd = network->CreateRewardedAd(AdUnitId());
  Listen(m_RewardAd->events(), {.showFailures = true, .reward = true});
}

}  // namespace ZentuSDK::Ad
