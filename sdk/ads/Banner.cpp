/*
 * Drives one network banner view: a request drops the old view, makes a new one with its event
 * listeners attached, then loads it. Show and Hide act on that view and touch no network object
 * while there is none.
 */
#include "sdk/ads/Banner.h"

#include <utility>

namespace ZentuSDK::Ad {

Banner::Banner(int32_t id, std::string adUnitId, engine::AdSize adSize, engine::AdPosition adPosition, bool isNpa)
    : AdBase(id, std::move(adUnitId), isNpa), m_AdSize(adSize), m_AdPosition(adPosition) {}

void Banner::CreateAd() {
  AdBase::CreateAd();
  m_BannerView.reset();
  engine::AdNetwork* network = Network();
  // Without a network the old view is already gone, so m_BannerView stays null and RequestAd loads
  // nothing.
  if (!network) return;
  m_BannerView = network->CreateBannerView(AdUnitId(), m_AdSize, m_AdPosition);
  Listen(m_BannerView->events(), {});
}

void Banner::RequestAd() {
  CreateAd();
  if (m_BannerView) m_BannerView->LoadAd(GetAdRequest());
}

void Banner::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  if (!m_BannerView) return;
  m_BannerView->Hide();
  m_BannerView->Show();
}

void Banner::Hide() {
  AdBase::Hide();
  if (m_BannerView) m_BannerView->Hide();
}

}  // namespace ZentuSDK::Ad
