#include "game/ads/Ads.h"

#include <gtest/gtest.h>

#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "engine/ui/Canvas.h"
#include "tests/sdk/selfads/SelfAdsFixture.h"

namespace {

using namespace ZentuSDK::SelfAds;

class AdsTest : public test::SelfAdsTest {
 protected:
  AdsTest() {
    SetLocalCatalogue(test::Catalogue({{"Lu Car Racing", "com.torvane.car.lu", "10"}}));
    engine::GameObject* canvas = engine::GameObject::Create("MenuCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    screen = canvas->transform();
  }
  engine::Transform* screen = nullptr;
};

TEST_F(AdsTest, TheFacadeStartsSelfPromotionWhenItWakesAndItsCallsShowIt) {
  engine::GameObject::Create("Ads")->AddComponent<Ads>();
  SelfAdsMgr* manager = SelfAdsMgr::Existing();
  ASSERT_NE(manager, nullptr) << "the catalogues are read as the SDK starts";
  EXPECT_EQ(manager->SelfAdsList().size(), 1u);

  Ads::ShowSelfAdIcon(AnchorPresets::BottomLeft, {174, 186}, screen, engine::Vector3::One(), 10.0f);
  Ads::ShowSelfAdBanner(screen, BannerPosition::CENTER, BannerSize::MediumRectangle, {0.5f, 0.5f, 0.5f}, 10.0f);
  Frames(1);
  ASSERT_EQ(SdkSelfAds::Shown().size(), 2u);
  EXPECT_EQ(SdkSelfAds::Shown()[0]->kind(), SdkSelfAds::Kind::Icon);
  EXPECT_EQ(SdkSelfAds::Shown()[1]->bannerSize, BannerSize::MediumRectangle);
  for (const SdkSelfAds* widget : SdkSelfAds::Shown()) {
    EXPECT_EQ(widget->transform()->parent(), screen);
    EXPECT_EQ(Package(widget->selfAd()), "com.torvane.car.lu");
  }

  Ads::ShowMoreSelfAd(true, 10.0f);
  MoreSelfAdsPanel* panel = manager->moreSelfAdsPanel(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->shown());
  EXPECT_TRUE(Find(panel, "ImgBg/BtnExit")->activeInHierarchy());
  EXPECT_EQ(Events(), (std::vector<std::string>{"InitSDK_InitSelfAds", "InitSDK_InitSelfAds_Success",
                                                "SelfAds_ShowSelfAdIcon", "SelfAds_ShowSelfAdBanner", "SelfAds_ShowMoreSelfAd"}));
}

}  // namespace
