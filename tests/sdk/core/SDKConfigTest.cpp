/*
 * Checks which ad units, links and flags the configuration record gives in its release set and in
 * its test set, and how the settings feed both. The tests read the process-wide record through
 * Instance, switch it with IsTest and replace it with Reset; the fixture resets it around each
 * test, since changes would otherwise carry over. A separate table test covers the reading of the
 * two flags of the packaged JSON.
 */
#include "sdk/core/SDKConfig.h"

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/SDKConfigImp.h"

namespace ZentuSDK::Config {
namespace {

class SDKConfigTest : public ::testing::Test {
 protected:
  // An earlier test in the same process may have left a changed record behind.
  SDKConfigTest() { SDKConfig::Reset(); }
  ~SDKConfigTest() override {
    // The settings are cleared before the reset, so the record left for later tests cannot pick up
    // this test's links and ids.
    engine::Settings::Clear();
    SDKConfig::Reset();
  }
};

TEST_F(SDKConfigTest, TheAppsReleaseSetHasNoNetworkBannersAndOneUnitOfEachFullScreenKind) {
  const SDKConfig& c = SDKConfig::Instance();
  // Everything below describes the release set, so the test stops here if the record starts in the
  // other one.
  ASSERT_FALSE(c.IsTest());
  for (const AdUnitId& banner : {c.BannerID1(), c.BannerID2(), c.BannerID3(), c.BannerID2_1(), c.BannerID2_2(), c.BannerID2_3()}) {
    EXPECT_EQ(banner, std::nullopt);
  }
  // An absent id is expected, not an empty string: the app has one unit of each full-screen kind,
  // and slots 2 and 3 have none.
  for (const AdUnitId& further : {c.InterstitialAdID2(), c.InterstitialAdID3(), c.RewardedAdID2(), c.RewardedAdID3()}) {
    EXPECT_EQ(further, std::nullopt);
  }
  // Without the app's own units in the settings, the network's test units stand in.
  EXPECT_EQ(c.InterstitialAdID1(), kTestInterstitialUnit);
  EXPECT_EQ(c.RewardedAdID1(), kTestRewardedUnit);
  EXPECT_EQ(c.PackageName(), "com.torvane.lu");
  EXPECT_EQ(c.SelfAds_BannerID(), "SelfAd_Banner");
  EXPECT_EQ(c.SelfAds_InterstitialAdID(), "SelfAd_Inters");
  EXPECT_EQ(c.SelfAds_RewardedAdID(), "SelfAd_Reward");
  EXPECT_FALSE(c.IsLoadReward_AtStartGame());
  EXPECT_FALSE(c.IsLoadReward_AtClose());
  EXPECT_FALSE(c.IsLoadBanner_AtStartGame());
  // The names ending in _2 belong to a second banner with its own flags, size and position; here
  // they are the opposite of the first banner's.
  EXPECT_TRUE(c.IsLoadBanner_AtStartGame_2());
  EXPECT_TRUE(c.IsLoadInterstitial_AtStartGame());
  EXPECT_TRUE(c.IsLoadInterstitial_AtClose());
  EXPECT_TRUE(c.IsBannerLoadedShow());
  EXPECT_FALSE(c.IsBannerLoadedShow_2());
  EXPECT_EQ(c.BannerSize(), engine::AdSize::Banner());
  EXPECT_EQ(c.BannerSize_2(), engine::AdSize::MediumRectangle());
  EXPECT_EQ(c.BannerAdPosition(), engine::AdPosition::Bottom);
  EXPECT_EQ(c.BannerAdPosition_2(), engine::AdPosition::Top);
}

TEST_F(SDKConfigTest, TheTestSetGivesTheNetworksTestUnitsEverywhere) {
  SDKConfig& c = SDKConfig::Instance();
  // The same object answers from its other set from now on; no new record is made.
  c.IsTest(true);
  for (const AdUnitId& banner : {c.BannerID1(), c.BannerID2(), c.BannerID3(), c.BannerID2_1(), c.BannerID2_2(), c.BannerID2_3()}) {
    EXPECT_EQ(banner, kTestBannerUnit);
  }
  for (const AdUnitId& unit : {c.InterstitialAdID1(), c.InterstitialAdID2(), c.InterstitialAdID3()}) {
    EXPECT_EQ(unit, kTestInterstitialUnit);
  }
  for (const AdUnitId& unit : {c.RewardedAdID1(), c.RewardedAdID2(), c.RewardedAdID3()}) EXPECT_EQ(unit, kTestRewardedUnit);
  EXPECT_EQ(c.PackageName(), "com.test.sdktools.test");
  // The self-ad ids are the same in both sets.
  EXPECT_EQ(c.SelfAds_InterstitialAdID(), "SelfAd_Inters");
}

TEST_F(SDKConfigTest, ResetGivesAFreshAppRecord) {
  SDKConfig::Instance().IsTest(true);
  // Changes the release value itself, so that a reset which only switched back to the release set
  // would still give "changed".
  SDKConfig::Instance().r_PackageName("changed");
  SDKConfig::Reset();
  const SDKConfig& fresh = SDKConfig::Instance();
  EXPECT_FALSE(fresh.IsTest());
  EXPECT_EQ(fresh.PackageName(), "com.torvane.lu");
  // The fresh record must be the app's own subclass, since a plain SDKConfig would give other
  // values.
  EXPECT_NE(dynamic_cast<const SDKConfigImp*>(&fresh), nullptr);
}

TEST_F(SDKConfigTest, LinksAndTheAppsOwnIdsComeFromTheSettings) {
  // The sdk.* values feed the base record and the app.* values the app's own. Each pair differs,
  // so a value taken from the wrong group is noticed.
  engine::Settings::Set("sdk.privacyUrl", "https://sdk.example/privacy");
  engine::Settings::Set("sdk.termsUrl", "https://network.example/terms");
  engine::Settings::Set("sdk.appId", "ca-app-pub-0000000000000000~0000000000");
  engine::Settings::Set("app.privacyUrl", "https://app.example/privacy");
  engine::Settings::Set("app.appId", "ca-app-pub-1111111111111111~1111111111");
  engine::Settings::Set("app.interstitialAdId", "ca-app-pub-1111111111111111/2222222222");
  engine::Settings::Set("app.rewardedAdId", "ca-app-pub-1111111111111111/3333333333");

  // A plain base record, made directly and not through Instance. It gives the test banner unit
  // without a call to IsTest, where the app's release set gives none.
  const SDKConfig base;
  EXPECT_EQ(base.Url_Privacy(), "https://sdk.example/privacy");
  EXPECT_EQ(base.ServiceLink(), "https://network.example/terms");
  EXPECT_EQ(base.r_Appid(), "ca-app-pub-0000000000000000~0000000000");
  EXPECT_EQ(base.t_Appid(), base.r_Appid());
  EXPECT_EQ(base.BannerID1(), kTestBannerUnit);
  EXPECT_EQ(base.PackageName(), "com.galdorstrike.as");
  EXPECT_TRUE(base.IsLoadReward_AtStartGame());

  // Has the app's record made anew after the settings above, so the outcome does not depend on
  // when it reads them.
  SDKConfig::Reset();
  SDKConfig& app = SDKConfig::Instance();
  EXPECT_EQ(app.Url_Privacy(), "https://app.example/privacy");
  // The app's record answers with its privacy page here too, and not with sdk.termsUrl.
  EXPECT_EQ(app.ServiceLink(), "https://app.example/privacy");
  EXPECT_EQ(app.AppID(), "ca-app-pub-1111111111111111~1111111111");
  EXPECT_EQ(app.InterstitialAdID1(), "ca-app-pub-1111111111111111/2222222222");
  EXPECT_EQ(app.RewardedAdID1(), "ca-app-pub-1111111111111111/3333333333");
  app.IsTest(true);
  // The app's own ids apply to the release set alone; the test set goes back to sdk.appId and the
  // test units.
  EXPECT_EQ(app.AppID(), "ca-app-pub-0000000000000000~0000000000");
  EXPECT_EQ(app.InterstitialAdID1(), kTestInterstitialUnit);
}

TEST(AppConfigTest, ReadsTheTwoFlagsAndRejectsAnythingElse) {
  // An empty optional marks text that FromJson must reject. A missing flag counts as false and an
  // unknown key is ignored, so "{}" is accepted. Empty text, null, an array, a flag of the wrong
  // type and broken JSON give no configuration at all.
  const struct {
    const char* text;
    std::optional<std::pair<bool, bool>> flags;  // IsTestAd, LogEnable
  } cases[] = {{R"({"IsTestAd": true, "LogEnable": true})", std::pair{true, true}},
               {R"({"IsTestAd": true})", std::pair{true, false}},
               {R"({"LogEnable": true, "Other": 3})", std::pair{false, true}},
               {"{}", std::pair{false, false}},
               {"", std::nullopt},
               {"null", std::nullopt},
               {"[true]", std::nullopt},
               {R"({"IsTestAd": "yes"})", std::nullopt},
               {R"({"IsTestAd": tru)", std::nullopt}};
  for (const auto& c : cases) {
    // Names the JSON text in a failure message, as the checks are the same for each row.
    SCOPED_TRACE(c.text);
    const std::optional<AppConfig> config = AppConfig::FromJson(c.text);
    ASSERT_EQ(config.has_value(), c.flags.has_value());
    // A rejected text has no flags to compare.
    if (!config) continue;
    EXPECT_EQ(config->IsTestAd, c.flags->first);
    EXPECT_EQ(config->LogEnable, c.flags->second);
  }
}

}  // namespace
}  // namespace ZentuSDK::Config
