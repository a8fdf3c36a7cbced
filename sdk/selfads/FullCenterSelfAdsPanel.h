#pragma once

#include "sdk/selfads/SelfAdsPanel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ZentuSDK::SelfAds {

// One game in the middle of the screen ("BtnGame1": its picture "Img", icon "ImgIcon" and name
// "TxtName", and the close button "BtnGame1/BtnClose"), a new one every refresh.
class FullCenterSelfAdsPanel final : public SelfAdsPanel {
 public:
  void ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime);
  void BtnClick(const std::string& btnName) override;

  const SelfAdRef& game() const { return m_SelfAd1; }

 protected:
  void FindNodes() override;
  void ShowRefreshed(const SelfAdRef& ad) override;

 private:
  engine::Handle<engine::Image> m_Img;
  engine::Handle<engine::Image> m_Icon;
  engine::Handle<engine::Text> m_Name;
  SelfAdRef m_SelfAd1;
};

}  // namespace ZentuSDK::SelfAds
