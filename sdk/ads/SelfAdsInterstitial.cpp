/*
 * Fills the interstitial slot with the studio's panel, but only after a set number of refused
 * requests; Show opens the panel and its callback turns close and impression into unit steps.
 */
#include "sdk/ads/SelfAdsInterstitial.h"

#include <utility>

#include "sdk/ads/SelfAdsRefresh.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace ZentuSDK::Ad::SelfAds {

Interstitial::Interstitial(int32_t id, std::string adUnitId, bool isNpa, int32_t initShowCd)
    : AdBase(id, std::move(adUnitId), isNpa), m_InitShowCd(initShowCd), m_ShowCd(initShowCd) {}

void Interstitial::RequestAd() {
  CreateAd();
  // The count must start at 0 or above. With 2, requests fail, fail, fill and repeat; with 0 each
  // one fills.
  if (m_ShowCd != 0) {
    QueueStep(Step::FailedToLoad);
    --m_ShowCd;
  } else {
    QueueStep(Step::Loaded);
    m_ShowCd = m_InitShowCd;
  }
}

std::function<void(Ad::AdState)> Interstitial::PanelCallback() {
  return PanelSteps({{Ad::AdState::OnAdClosed, Step::Closed}, {Ad::AdState::OnAdDidRecordImpression, Step::Impression}});
}

void Interstitial::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  ZentuSDK::SelfAds::SelfAdsMgr::Instance().ShowFullSelfAds(PanelCallback(), kSelfAdsRefreshSeconds);
}

}  // namespace ZentuSDK::Ad::SelfAds
