/*
 * Starts the whole SDK through SDKMgr as a game does and checks what follows from the packaged
 * configuration: the order of the start-up events, test or release ads, logging, the consent
 * dialog and the remote self-ads catalogue. A test writes appConfig.json with Package, calls Start
 * and then advances frames or taps. Settings that influence the start have to be in place before
 * Start. Results are read from the sent events, the captured log and the managers that the start
 * has created.
 */
#include "sdk/core/SDKMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AppFolders.h"
#include "engine/services/AnalyticsClient.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/ads/BannerManager.h"
#include "sdk/ads/InterstitialManager.h"
#include "sdk/ads/RewardManager.h"
#include "sdk/ads/SdkGDPRConsentDialog.h"
#include "sdk/core/SDKConfigImp.h"
#include "sdk/core/SDKImp.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "sdk/tools/SdkTools.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace ZentuSDK {
namespace {

using Names = std::vector<std::string>;

// The SDK started as the game starts it, with the packaged configuration of the test's choosing.
// The services become ready here, so the events are read from the analytics client's events file.
class SDKMgrTest : public Ad::test::AdsTest {
 protected:
  SDKMgrTest() {
    engine::Settings::Set("adnet.default.load", "never");
    // Outside the EEA: no consent dialog at the start.
    region.Get("/region", [](const LoopbackRequest&, LoopbackResponse& res) {
      res.body = R"({"is_request_in_eea_or_unknown": false})";
      res.contentType = "application/json";
    });
    region.Start();
    // Set in the constructor, and so ahead of any Start in a test body.
    engine::Settings::Set("consent.regionUrl", region.Url("/region"));
    RecordSentEvents();
  }
  // A test with LogEnable false turns the log off for the whole process; without this, later tests
  // would capture no lines.
  ~SDKMgrTest() override { engine::Log::SetEnabled(true); }

  // The packaged "appConfig.json"; none leaves it out.
  static void Package(const std::optional<std::string>& appConfig) {
    const std::filesystem::path assets = engine::AppFolders::StreamingAssetsPath();
    std::filesystem::create_directories(assets);
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before Start can read it. A second call replaces the contents.
    if (appConfig) std::ofstream(assets / "appConfig.json") << *appConfig;
  }
  SDKMgr& Start() {
    SDKMgr& sdk = SDKMgr::Instance();
    sdk.InitSDK(std::make_unique<SDKImp>(), std::make_shared<SDKConfigImp>());
    return sdk;
  }
  // To be called only after Start: until then Existing gives null, which would be dereferenced
  // here.
  static Ad::AdMgr& Ads() { return *Ad::AdMgr::Existing(); }

  LoopbackServer region;
};

TEST_F(SDKMgrTest, AFirstStartReportsEachStepInOrder) {
  Package(R"({"IsTestAd": false, "LogEnable": true})");
  Start();
  const Names events = SentEvents();
  // Guards the iterator range below. Later events depend on how the start goes on, so only the
  // first four are fixed.
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(Names(events.begin(), events.begin() + 4),
            (Names{"InitSDK", "InitSDK_InitSDKFirst", "InitSDK_InitAppConfig", "InitSDK_InitAppConfig_Success"}));
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("InitSDKFirst", -1), 0);
  EXPECT_FALSE(SDKMgr::Instance().IsInitSDKFirst());
  EXPECT_TRUE(AdsTest::Logged("ZentuSDK: 正在使用正式广告"));
  EXPECT_FALSE(Config::SDKConfig::Instance().IsTest());
}

TEST_F(SDKMgrTest, ASecondInitSDKSendsNothingAndChangesNothing) {
  Package(R"({"IsTestAd": false, "LogEnable": true})");
  SDKMgr& sdk = Start();
  const Names before = SentEvents();
  const Ad::AdMgr* ads = &Ads();
  const Ad::InterstitialManager* interstitials = ads->InterstitialManager();
  // The file now asks for test ads. A second InitSDK that read it again would turn IsTest on,
  // which the check below would catch.
  Package(R"({"IsTestAd": true, "LogEnable": true})");
  sdk.InitSDK(std::make_unique<SDKImp>(), std::make_shared<SDKConfigImp>());
  EXPECT_EQ(SentEvents(), before);
  // Addresses are compared, so a manager that was rebuilt with equal contents would fail as well.
  EXPECT_EQ(&Ads(), ads);
  EXPECT_EQ(Ads().InterstitialManager(), interstitials);
  EXPECT_FALSE(Config::SDKConfig::Instance().IsTest());
  const auto lines = log.Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& line) { return line.text == "InitSDK"; }), 1);
}

TEST_F(SDKMgrTest, TestAdsSwitchEveryUnitToItsTestIdAndLiftTheInterstitialCoolDown) {
  Package(R"({"IsTestAd": true, "LogEnable": true})");
  Start();
  EXPECT_TRUE(AdsTest::Logged("ZentuSDK: 正在使用测试广告"));
  // Collects the unit ids in the order of the manager's list, so the checks cover position as well
  // as content.
  const auto units = [](const Ad::IAdManager& manager) {
    Names ids;
    for (const auto& ad : manager.AdList()) ids.push_back(ad->AdUnitId());
    return ids;
  };
  const std::string i = Ad::test::kInterstitialUnit, r = Ad::test::kRewardedUnit, b = Ad::test::kBannerUnit;
  // The three network units come first and the self-ad last. In the test set the three share one
  // id.
  EXPECT_EQ(units(*Ads().InterstitialManager()), (Names{i, i, i, "SelfAd_Inters"}));
  EXPECT_EQ(units(*Ads().RewardManager()), (Names{r, r, r, "SelfAd_Reward"}));
  EXPECT_EQ(units(*Ads().BannerManager()), (Names{b, b, b, "SelfAd_Banner"}));

  int continued = 0;
  SDKMgr::ShowInterstitial("", [&] { ++continued; }, true);
  Frames(2);
  Tap("BtnClose");  // the centre interstitial: nothing loaded yet
  SDKMgr::ShowInterstitial("", [&] { ++continued; }, true);
  // The second panel is still open at this point, so its continuation has run without waiting for
  // the close.
  EXPECT_EQ(continued, 2);
  EXPECT_TRUE(CentrePanelShown()) << "shown again within 10 s";
  // This event would mean that the second request was refused because of the cool-down.
  EXPECT_FALSE(Sent("AD_Interstitial_Show_AtCDtime_10"));
}

TEST_F(SDKMgrTest, LogEnableFalseSilencesEveryLineForTheRestOfTheRun) {
  Package(R"({"IsTestAd": false, "LogEnable": false})");
  Start();
  // Gives the running SDK five seconds in which it could log something.
  Advance(5.0);
  EXPECT_TRUE(AdsTest::Logged("ZentuSDK: 正在使用正式广告")) << "said before the switch";
  const auto lines = log.Lines();
  EXPECT_EQ(lines.back().text, "ZentuSDK: 正在使用正式广告") << "nothing after it";
  EXPECT_TRUE(Lines("AD: ").empty());
  // Events do not depend on the log switch, so they prove that the SDK went on working in silence.
  const Names events = SentEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "AD_LoadAds"), events.end()) << "the SDK itself goes on";
}

TEST_F(SDKMgrTest, WithoutTheAppConfigurationReleaseAdsAndTheLogStay) {
  Package(std::nullopt);
  Start();
  const Names events = SentEvents();
  ASSERT_GE(events.size(), 6u);
  // The first two events are those of any first start and are skipped. The failed read is reported
  // by name and again with the kind of error, both ahead of the failure of the step that needed
  // the file.
  EXPECT_EQ(Names(events.begin() + 2, events.begin() + 6),
            (Names{"InitSDK_InitAppConfig", "FireMgr_ReadFile_Failed", "FireMgr_ReadFile_Failed_FileNotFoundExc",
                   "InitSDK_InitAppConfig_Failed_ConfigFile"}));  // "…IsNull" cut to the service's 39
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "ZentuSDK: AppConfig is null"), 1);
  EXPECT_FALSE(Config::SDKConfig::Instance().IsTest());
  EXPECT_TRUE(engine::Log::Enabled());
}

TEST_F(SDKMgrTest, BeforeTheSDKStartsARewardIsPaidAndAnInterstitialsContinuationRunsAtOnce) {
  int rewarded = 0, continued = 0;
  // Start is deliberately not called. The player gets the reward and the game goes on although no
  // ad can be shown.
  SDKMgr::ShowReward([&] { ++rewarded; }, "", nullptr, "Network Error");
  SDKMgr::ShowInterstitial("", [&] { ++continued; }, true);
  SDKMgr::ShowBanner("");
  SDKMgr::HideBanner_2();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(continued, 1);
  // None of the four calls may create the ad manager as a side effect.
  EXPECT_EQ(Ad::AdMgr::Existing(), nullptr);
}

TEST_F(SDKMgrTest, ThePrivacyButtonOpensThePageOutsideTheEeaAndTheConsentDialogInsideWhoseAnswerCountsAtOnce) {
  engine::Settings::Set("app.privacyUrl", "https://torvane.example/privacy");
  Config::SDKConfig::Reset();
  Package(R"({"IsTestAd": false, "LogEnable": true})");
  Start();
  // Lets the start-up run on before the button is pressed, so that the answer from the region
  // server can arrive.
  Advance(3.0);
  SDKMgr::ShowPrivacy();
  EXPECT_TRUE(AdsTest::Logged("OpenURL: https://torvane.example/privacy"));
  EXPECT_EQ(Ad::SdkGDPRConsentDialog::Current(), nullptr);

  // Moves the running manager into the EEA without a restart; the same button now has to open the
  // dialog instead of the page.
  Ads().IsEU(true);
  SDKMgr::ShowPrivacy();
  ASSERT_NE(Ad::SdkGDPRConsentDialog::Current(), nullptr);
  // The tap turns personalised ads off, and closing the dialog is what delivers the answer.
  Tap("btnAdsPersonalization");
  Tap("btnGDPRClose");
  EXPECT_TRUE(AdsTest::Logged("GDPRAccpet Result: False"));
  EXPECT_FALSE(Ads().IsEUAccpetPersonalizedAds());
  // The answer is also stored: 0 is a refusal, while -1 would mean that nothing was written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("EU_AcceptPersonalizedAds", -1), 0);
  SDKMgr::ShowReward([] {}, "", nullptr, "Network Error");
  Frames(1);
  // The next request already carries the refusal as npa "1", with no restart in between.
  EXPECT_EQ(Unit(Ad::test::kRewardedUnit)["extras"], (nlohmann::json{{"npa", "1"}}));
}

TEST_F(SDKMgrTest, TheSelfAdsCatalogueOfTheRemoteConfigurationIsTakenOnceItIsFetched) {
  // The tag Pacakge is spelled as the catalogue format has it, and the field read below has the
  // same spelling; both must change together.
  const std::string catalogue =
      "<GamesConfig><Version>7</Version><Games><Game><Name>R</Name><Pacakge>pkg.remote</Pacakge><Weight>5</Weight>"
      "</Game></Games></GamesConfig>";
  LoopbackServer config;
  config.Get("/config", [&](const LoopbackRequest&, LoopbackResponse& res) {
    // The XML travels as one string value inside the JSON; dump escapes what needs escaping.
    res.body = nlohmann::json{{"SelfGamesConfig", catalogue}}.dump();
    res.contentType = "application/json";
  });
  config.Start();
  engine::Settings::Set("remoteConfig.url", config.Url("/config"));
  Package(R"({"IsTestAd": false, "LogEnable": true})");
  Start();
  const SelfAds::SelfAdsMgr& selfAds = SelfAds::SelfAdsMgr::Instance();
  // InitSDK returns without waiting for the fetch, so the list is still empty.
  EXPECT_TRUE(selfAds.RemoteSelfAdsList().empty()) << "not before the fetch";
  ASSERT_TRUE(RunFramesUntil([&] { return !selfAds.RemoteSelfAdsList().empty(); }));
  ASSERT_EQ(selfAds.RemoteSelfAdsList().size(), 1u);
  EXPECT_EQ(selfAds.RemoteSelfAdsList()[0]->Pacakge, "pkg.remote");
  EXPECT_TRUE(AdsTest::Logged("Firebase: RemoteSelfGamesConfig:" + catalogue));
  Frames(1);  // the event goes out in the frame after
  const Names events = SentEvents();
  // The name ends with the catalogue's Version, here 7.
  EXPECT_NE(std::find(events.begin(), events.end(), "SelfAds_UpdateRemoteSelfAdsXMLData_7"), events.end());
  std::ifstream cached(Tools::SdkTools::PathForFile(SelfAds::SelfAdsMgr::RemoteSelfAdsXMLData));
  // The cached file must equal the fetched text exactly.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cached), {}), catalogue) << "the next run starts with it";
}

}  // namespace
}  // namespace ZentuSDK
