/*
 * Runs a panel that promotes a single game: the start call hands the callbacks and the interval to
 * the base class, ShowRefreshed keeps and draws the ad it is given, and presses arrive by button
 * name. The ad kept last is both the one drawn and the one a press opens, so picture and store
 * page agree.
 */
#include "sdk/selfads/FullCenterSelfAdsPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/selfads/SelfAdPicture.h"

namespace ZentuSDK::SelfAds {

void FullCenterSelfAdsPanel::FindNodes() {
  m_Img = NodeComponent<engine::Image>("BtnGame1/Img");
  if (!m_Img) engine::Log::Error("SelfAds: No Bg Image In FullCenterSelfAdsPanel");
  m_Icon = NodeComponent<engine::Image>("BtnGame1/ImgIcon");
  if (!m_Icon) engine::Log::Error("SelfAds: No Icon Image In FullCenterSelfAdsPanel");
  m_Name = NodeComponent<engine::Text>("BtnGame1/TxtName");
  if (!m_Name) engine::Log::Error("SelfAds: No Game Name Text In FullCenterSelfAdsPanel");
}

void FullCenterSelfAdsPanel::ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime) {
  Begin(std::move(actionAdState), std::move(getSelfAd), refreshTime);
  StartRefresh();
  Report(Ad::AdState::OnAdDidRecordImpression);
}

void FullCenterSelfAdsPanel::ShowRefreshed(const SelfAdRef& ad) {
  m_SelfAd1 = ad;
  SelfAdPicture::ShowImage(m_Img.get(), m_SelfAd1, SelfAd::DefaultImage1);
  SelfAdPicture::ShowIcon(m_Icon.get(), m_SelfAd1);
  ShowName(m_Name.get(), m_SelfAd1);
}

void FullCenterSelfAdsPanel::BtnClick(const std::string& btnName) {
  if (btnName == "BtnClose") {
    Hide();
    Report(Ad::AdState::OnAdClosed);
  } else if (btnName == "BtnGame1") {
    // The click report runs the caller's callback, which may lead to a refresh that replaces
    // m_SelfAd1; the copy still holds the ad that was pressed.
    const SelfAdRef clicked = m_SelfAd1;
    Report(Ad::AdState::OnAdClick);
    OpenStorePage(clicked);
  }
}

}  // namespace ZentuSDK::SelfAds
