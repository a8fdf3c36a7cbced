/*
 * Answers requests from a counter instead of a network, and shows the studio's panel.
 */
#include "sdk/ads/InterstitialCenter.h"

#include <utility>

#include "sdk/ads/SelfAdsRefresh.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace ZentuSDK::Ad::SelfAds {

InterstitialCenter::InterstitialCenter(int32_t id, std::string adUnitId, bool isNpa)
    : Interstitial(id, std::move(adUnitId), isNpa, 0) {}

void InterstitialCenter::RequestAd() {
  CreateAd();
  // With m_ShowCd at 0 and m_InitShowCd at 2, requests go loaded, failed, failed, loaded: a fill
  // sets the counter to 2 and the failures count it down.
  if (m_ShowCd <= 0) {
    QueueStep(Step::Loaded);
    m_ShowCd = m_InitShowCd;
  } else {
    QueueStep(Step::FailedToLoad);
    --m_ShowCd;
  }
}

void InterstitialCenter::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  ZentuSDK::SelfAds::SelfAdsMgr::Instance().ShowFullCenterSelfAds(PanelCallback(), kSelfAdsRefreshSeconds);
}

}  // namespace ZentuSDK::Ad::SelfAds
