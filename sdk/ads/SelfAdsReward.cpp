#include "sdk/ads/SelfAdsReward.h"

#include "sdk/ads/SelfAdsRefresh.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace ZentuSDK::Ad::SelfAds {

void Reward::RequestAd() {
  CreateAd();
  QueueStep(Step::Loaded);
}

void Reward::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  // The reward reaches the manager as the unit's reward step, not through the panel's own action.
  ZentuSDK::SelfAds::SelfAdsMgr::Instance().ShowRewardSelfAds(
      PanelSteps({{Ad::AdState::OnAdReward, Step::Reward},
                  {Ad::AdState::OnAdClosed, Step::Closed},
                  {Ad::AdState::OnAdDidRecordImpression, Step::Impression}}),
      [] {}, kSelfAdsRefreshSeconds);
}

}  // namespace ZentuSDK::Ad::SelfAds
