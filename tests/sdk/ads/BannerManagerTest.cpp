/*
 * Runs a banner chain of two units, the network's banner first and the studio's own behind it. The
 * manager moves on to the next unit when one fails or times out, and a network banner that loads
 * late still replaces the studio's. Whether a loaded banner appears also depends on the last
 * ShowBanner or HideAd, so the tests compare the manager's current ad with the states of the units
 * and the network.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/ads/BannerManager.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace ZentuSDK::Ad::test {
namespace {

using Names = std::vector<std::string>;

// A first banner chain with one network banner ahead of the studio's, shown as soon as it loads.
class BannerManagerTest : public AdsTest {
 protected:
  // The unit id must be in the configuration before the manager is built, as the manager makes its
  // list then: the network's banner at index 0, the studio's at index 1.
  BannerManagerTest() {
    Config::SDKConfig::Instance().r_BannerID1(std::string(kBannerUnit));
    manager = std::make_unique<BannerManager>(true, engine::AdSize::Banner(), engine::AdPosition::Bottom, true, false);
  }

  IAd& Network() const { return *manager->AdList()[0]; }
  IAd& Studios() const { return *manager->AdList()[1]; }
  static bool StudiosBannerShown() {
    // Shown() can hold widgets of other kinds and inactive ones, so both the kind and the active
    // state are checked.
    const auto& shown = ZentuSDK::SelfAds::SdkSelfAds::Shown();
    return std::any_of(shown.begin(), shown.end(), [](const auto* widget) {
      return widget->kind() == ZentuSDK::SelfAds::SdkSelfAds::Kind::Banner && widget->gameObject()->activeInHierarchy();
    });
  }

  std::unique_ptr<BannerManager> manager;
};

TEST_F(BannerManagerTest, WhileTheStudiosBannerIsUpTheNetworkIsAskedAgainAtMostEveryThirtySeconds) {
  engine::Settings::Set("adnet.default.load", "fail:3:No fill");
  manager->RequestAd();
  Advance(1.2);
  ASSERT_EQ(manager->CurShowedAd(), &Studios());
  EXPECT_TRUE(StudiosBannerShown());

  size_t mark = Mark();
  manager->ShowBanner("Menu");
  Names sent = EventsSince(mark);
  EXPECT_NE(std::find(sent.begin(), sent.end(), "AD_Banner_RequestAd_ReasonSelfAds"), sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), "AD_Banner_RequestAd_ReasonSelfAds_Menu"), sent.end());
  EXPECT_TRUE(Logged("AD: Banner, RequestAd Reason Showed Banner Is Self Ad"));
  // The first request, 1.2 s earlier, does not hold this one back; the 30 s count from a retry
  // made while the studio's banner is up.
  EXPECT_EQ(Unit(kBannerUnit)["loads"], 2);

  Advance(10.0);
  mark = Mark();
  manager->ShowBanner("Menu");
  sent = EventsSince(mark);
  EXPECT_EQ(std::vector<std::string>(sent.end() - 2, sent.end()),
            (Names{"AD_Banner_RequestAd_AtCDtime_30", "AD_Banner_RequestAd_AtCDtime_30_Menu"}));
  EXPECT_TRUE(Logged("AD: Banner, LoadBanner at CD time 30"));
  EXPECT_EQ(Unit(kBannerUnit)["loads"], 2);

  // Makes 30.1 s since the second load, just over the limit, so the third may start.
  Advance(20.1);
  manager->ShowBanner("Menu");
  EXPECT_EQ(Unit(kBannerUnit)["loads"], 3) << "30 s after the last try";
  EXPECT_TRUE(StudiosBannerShown()) << "the failed network banner leaves the studio's up";
}

TEST_F(BannerManagerTest, ANetworkBannerThatLoadsAfterItsTimeOutTakesTheStudiosBannersPlace) {
  engine::Settings::Set("adnet.default.latencySeconds", "40");
  manager->RequestAd();
  // Past the 30 s time-out but short of the 40 s the answer takes; the 10 s added below bring that
  // answer in.
  Advance(30.2);
  ASSERT_EQ(Network().AdState(), Ad::AdState::OnAdHided) << "timed out, the next unit asked";
  EXPECT_EQ(manager->CurShowedAd(), &Studios());
  EXPECT_TRUE(StudiosBannerShown());
  Advance(10.0);
  EXPECT_EQ(manager->CurShowedAd(), &Network());
  EXPECT_EQ(Unit(kBannerUnit)["state"], "showing");
  EXPECT_FALSE(StudiosBannerShown());
  EXPECT_EQ(Studios().AdState(), Ad::AdState::OnAdHided);
}

TEST_F(BannerManagerTest, ABannerThatLoadsAfterTheGameHidBannersStaysHidden) {
  manager->RequestAd();
  // Hidden before the answer arrives: the manager has to remember the wish and apply it when the
  // load completes.
  manager->HideAd();
  EXPECT_EQ(manager->TriggerAdState(), Ad::TriggerAdState::Hide);
  Advance(1.2);
  EXPECT_EQ(Network().AdLoadState(), Ad::AdState::OnAdLoaded);
  EXPECT_EQ(Unit(kBannerUnit)["state"], "loaded");
  manager->ShowBanner("Garage");
  Frames(1);
  EXPECT_EQ(Unit(kBannerUnit)["state"], "showing");
  EXPECT_EQ(Network().AdLoadState(), Ad::AdState::OnAdLoaded) << "a banner can be shown again";
  manager->HideAd();
  Frames(1);
  // Hiding returns the unit to "loaded" and does not discard its ad, though the manager no longer
  // counts any banner as shown.
  EXPECT_EQ(Unit(kBannerUnit)["state"], "loaded");
  EXPECT_EQ(manager->CurShowedAd(), nullptr);
}

}  // namespace
}  // namespace ZentuSDK::Ad::test
