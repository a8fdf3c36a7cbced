/*
 * Fills a panel of two game tiles and a changing icon, and turns clicks on them into a store
 * visit. FindNodes has to run first, ShowTiles then picks the games of the tiles, and
 * ShowRefreshed replaces the icon's game at each refresh. GameClick reads the same three stored
 * ads, so a click opens the game last set for that place.
 */
#include "sdk/selfads/SelfAdsTilesPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "sdk/selfads/IconPulse.h"
#include "sdk/selfads/SelfAdPicture.h"

namespace ZentuSDK::SelfAds {

void SelfAdsTilesPanel::FindNodes() {
  // A missing button is only logged: its handles stay empty and the search goes on with the next
  // one.
  const auto missing = [this](std::string_view node) {
    engine::Log::Error("SelfAds: No " + std::string(node) + " In " + std::string(PanelName()));
  };
  m_BtnSelfAd = Node("BtnSelfAd");
  if (m_BtnSelfAd) {
    m_BtnSelfAdImage = NodeComponent<engine::Image>("BtnSelfAd/ImgIcon");
    IconPulse::AddTo(*m_BtnSelfAd);
  } else {
    missing("BtnSelfAd");
  }
  m_BtnGame1 = Node("ImgBg/BtnGame1");
  if (m_BtnGame1) {
    m_BtnGame1Image = NodeComponent<engine::Image>("ImgBg/BtnGame1/Img");
  } else {
    missing("BtnGame1");
  }
  m_BtnGame2 = Node("ImgBg/BtnGame2");
  if (m_BtnGame2) {
    m_BtnGame2Image = NodeComponent<engine::Image>("ImgBg/BtnGame2/Img");
  } else {
    missing("BtnGame2");
  }
}

void SelfAdsTilesPanel::ShowTiles() {
  m_ImageSelfAd1 = Pick();
  m_ImageSelfAd2 = Pick();
  SelfAdPicture::ShowImage(m_BtnGame1Image.get(), m_ImageSelfAd1, SelfAd::DefaultImage1);
  SelfAdPicture::ShowImage(m_BtnGame2Image.get(), m_ImageSelfAd2, SelfAd::DefaultImage2);
}

void SelfAdsTilesPanel::ShowRefreshed(const SelfAdRef& ad) {
  m_IconSelfAd2 = ad;
  SelfAdPicture::ShowIcon(m_BtnSelfAdImage.get(), m_IconSelfAd2);
}

bool SelfAdsTilesPanel::GameClick(const std::string& btnName) {
  const SelfAdRef* game = btnName == "BtnSelfAd" ? &m_IconSelfAd2
                          : btnName == "BtnGame1" ? &m_ImageSelfAd1
                          : btnName == "BtnGame2" ? &m_ImageSelfAd2
                                                  : nullptr;
  if (!game) return false;
  // A copy, because the callback run by Report could lead to a new pick that replaces the member
  // `game` points to.
  const SelfAdRef clicked = *game;
  Report(Ad::AdState::OnAdClick);
  OpenStorePage(clicked);
  return true;
}

}  // namespace ZentuSDK::SelfAds
