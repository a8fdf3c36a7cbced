/*
 * Fills a banner slot with the studio's widget. RequestAd queues a loaded step without fetching
 * anything; the first Show creates the widget and connects its callbacks to the unit's steps, and
 * later Show and Hide calls just switch that widget on and off.
 */
#include "sdk/ads/SelfAdsBanner.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "sdk/ads/SelfAdsRefresh.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace ZentuSDK::Ad::SelfAds {
namespace {

using ZentuSDK::SelfAds::BannerPosition;
using ZentuSDK::SelfAds::BannerSize;

// Sizes other than the medium rectangle become the plain banner.
BannerSize WidgetSize(engine::AdSize size) {
  return size == engine::AdSize::MediumRectangle() ? BannerSize::MediumRectangle : BannerSize::Banner;
}

// Positions other than bottom and center go to the top.
BannerPosition WidgetPosition(engine::AdPosition position) {
  switch (position) {
    case engine::AdPosition::Bottom: return BannerPosition::BOTTOM;
    case engine::AdPosition::Center: return BannerPosition::CENTER;
    default: return BannerPosition::TOP;
  }
}

}  // namespace

Banner::Banner(int32_t id, std::string adUnitId, engine::AdSize adSize, engine::AdPosition adPosition, bool isNpa)
    : AdBase(id, std::move(adUnitId), isNpa), m_AdSize(adSize), m_AdPosition(adPosition) {}

void Banner::RequestAd() {
  CreateAd();
  QueueStep(Step::Loaded);
}

void Banner::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  if (ZentuSDK::SelfAds::SdkSelfAds* widget = m_SdkSelfAds.get()) {
    widget->gameObject()->SetActive(true);
    return;
  }
  // Size and position are read only here, so a reactivated widget keeps those it was made with.
  // The widget's impression is passed on as the opening step.
  m_SdkSelfAds = ZentuSDK::SelfAds::SelfAdsMgr::Instance().ShowBannerSelfAdCanvas(
      PanelSteps({{Ad::AdState::OnAdDidRecordImpression, Step::Opening}, {Ad::AdState::OnAdClosed, Step::Closed}}),
      WidgetPosition(m_AdPosition), WidgetSize(m_AdSize), kSelfAdsRefreshSeconds);
}

void Banner::Hide() {
  AdBase::Hide();
  if (ZentuSDK::SelfAds::SdkSelfAds* widget = m_SdkSelfAds.get()) widget->gameObject()->SetActive(false);
}

}  // namespace ZentuSDK::Ad::SelfAds
