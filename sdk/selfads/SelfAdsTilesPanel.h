#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "sdk/selfads/SelfAdsPanel.h"

namespace engine {
class Image;
}

namespace ZentuSDK::SelfAds {

// A panel of two large game tiles ("ImgBg/BtnGame1", "ImgBg/BtnGame2", each showing its picture in
// "Img") and a pulsing icon button ("BtnSelfAd" with "ImgIcon") that changes with every refresh;
// the tiles keep the games picked when the panel was shown.
class SelfAdsTilesPanel : public SelfAdsPanel {
 public:
  const SelfAdRef& game1() const { return m_ImageSelfAd1; }
  const SelfAdRef& game2() const { return m_ImageSelfAd2; }
  const SelfAdRef& icon() const { return m_IconSelfAd2; }

 protected:
  // The panel's class name, for the log.
  virtual std::string_view PanelName() const = 0;
  void FindNodes() override;
  void ShowRefreshed(const SelfAdRef& ad) override;
  // Picks the games of the two tiles and shows them.
  void ShowTiles();
  // A click on the icon or a tile: reported, then the store page of its game opens. False for
  // other buttons.
  bool GameClick(const std::string& btnName);

  engine::Handle<engine::GameObject> m_BtnSelfAd;
  engine::Handle<engine::Image> m_BtnSelfAdImage;
  engine::Handle<engine::GameObject> m_BtnGame1;
  engine::Handle<engine::Image> m_BtnGame1Image;
  engine::Handle<engine::GameObject> m_BtnGame2;
  engine::Handle<engine::Image> m_BtnGame2Image;
  SelfAdRef m_ImageSelfAd1;
  SelfAdRef m_ImageSelfAd2;
  SelfAdRef m_IconSelfAd2;
};

}  // namespace ZentuSDK::SelfAds
