/*
 * Runs the ad manager's start from the consent question to the first loads, against a loopback
 * region service and the simulated ad network. Init uses a stored answer or asks for the region;
 * inside the EEA the network waits until the dialog is closed. Once initialisation ends or times
 * out, a single load sequence begins. Settings and stored preferences steer all this, so they have
 * to be in place before Start(); the results are read from events, log lines, the consent report
 * and the network's own report.
 */
#include "sdk/ads/AdMgr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/StateReport.h"
#include "engine/core/Time.h"
#include "sdk/ads/BannerManager.h"
#include "sdk/ads/InterstitialManager.h"
#include "sdk/ads/RewardManager.h"
#include "sdk/ads/SdkGDPRConsentDialog.h"
#include "sdk/ads/TermsOfServiceDialog.h"
#include "sdk/core/SDKConfigImp.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace ZentuSDK::Ad::test {
namespace {

// A test enters the start in one of two ways: with Answered, as a player who has already decided,
// or with ServeRegion, as one who still has to be asked.
class AdMgrTest : public AdsTest {
 protected:
  // The consent-region service on loopback.
  void ServeRegion(bool inEea) {
    server.Get("/region", [this, inEea](const LoopbackRequest&, LoopbackResponse& res) {
      ++regionQueries;
      res.body = std::string(R"({"is_request_in_eea_or_unknown": )") + (inEea ? "true" : "false") + "}";
      res.contentType = "application/json";
    });
    server.Start();
    // The address is taken from the running server, and must be in the settings before Init, which
    // asks for the region during the call itself.
    engine::Settings::Set("consent.regionUrl", server.Url("/region"));
  }
  // As an earlier run left the answers.
  static void Answered(bool personalised) {
    // SureEU marks the question as settled; the second key holds the answer. Without the first,
    // the start would ask again.
    engine::PlayerPrefs::SetInt("SureEU", 1);
    engine::PlayerPrefs::SetInt("EU_AcceptPersonalizedAds", personalised ? 1 : 0);
  }
  AdMgr& Start() {
    AdMgr& ads = AdMgr::Instance();
    ads.Init(std::make_shared<SDKConfigImp>());
    return ads;
  }
  // The real time at which an event was first sent, frame by frame from now; none within `seconds`.
  std::optional<double> WhenSent(const std::string& name, double seconds) {
    // The time is that of the frame in which the event is noticed, so it can be up to one frame
    // late. An event sent before the call yields the present time, which is why events must be
    // awaited in the order they occur.
    if (AdvanceUntil([&] { return Sent(name); }, seconds)) return engine::Time::RealtimeSinceStartup();
    return std::nullopt;
  }
  static nlohmann::json Consent() { return engine::StateReport::Build()["consent"]; }

  LoopbackServer server;
  // Written by the server's handler and read by the test, hence atomic in case the two run on
  // different threads.
  std::atomic<int> regionQueries{0};
};

// Tolerance for times that are only sampled once a frame; the 1e-9 added to it absorbs rounding.
constexpr double kFrame = 1.0 / 60.0;

TEST_F(AdMgrTest, TheAppsLoadSequenceAsksForTheSecondBannerAfterOneAndAHalfSecondsTheInterstitialAfterTwoAndNoVideo) {
  Answered(true);
  Start();
  const std::optional<double> loads = WhenSent("AD_LoadAds", 2.0);
  ASSERT_TRUE(loads);
  // The banner has to be awaited first. It comes 1.5 s after the loads begin and the interstitial
  // 2 s after; in the reverse order the banner would already have been sent and would be timed
  // half a second late.
  const std::optional<double> banner = WhenSent("AD_Banner_Should_RequestAd", 3.0);
  const std::optional<double> interstitial = WhenSent("AD_Interstitial_Should_RequestAd", 3.0);
  ASSERT_TRUE(banner && interstitial);
  EXPECT_NEAR(*banner - *loads, 1.5, kFrame + 1e-9) << "the first banner chain is not loaded at start";
  EXPECT_NEAR(*interstitial - *loads, 2.0, kFrame + 1e-9);
  EXPECT_EQ(Count("AD_Banner_Should_RequestAd"), 1);
  Advance(5.0);
  EXPECT_FALSE(Sent("AD_Reward_Should_RequestAd"));
  const AdMgr& ads = *AdMgr::Existing();
  // The two banner chains are separate: the first has not been asked for anything, while the
  // second has its ad.
  EXPECT_EQ(ads.BannerManager()->AdList()[0]->AdLoadState(), Ad::AdState::None);
  EXPECT_EQ(ads.BannerManager_2()->AdList()[0]->AdLoadState(), Ad::AdState::OnAdLoaded);
}

TEST_F(AdMgrTest, AnInitialisationDoneAfterTenSecondsStopsTheTimeOutAndStartsTheLoadsOnce) {
  Answered(true);
  engine::Settings::Set("adnet.initSeconds", "10");
  Start();
  Advance(9.9);
  EXPECT_FALSE(Sent("AD_LoadAds"));
  Advance(0.2);
  EXPECT_TRUE(Logged("AD: Initialize Complete"));
  EXPECT_TRUE(Sent("InitSDK_InitADMgr_Success"));
  // Brings the clock to about 40 s, well past the 30 s limit, so a time-out left running would
  // show up here, as would a second load sequence.
  Advance(30.0);
  EXPECT_EQ(Count("AD_LoadAds"), 1);
  EXPECT_FALSE(Sent("InitSDK_InitADMgr_TimeOut"));
  EXPECT_EQ(Count("AD_Interstitial_Should_RequestAd"), 1) << "one load sequence";
}

TEST_F(AdMgrTest, AnInitialisationThatNeverEndsTimesOutAfterThirtyRealSecondsEvenWithTheGamePaused) {
  engine::Settings::Set("adnet.initSeconds", "never");
  ServeRegion(false);
  // With a time scale of 0 the game's scaled clock stands still, so only a limit counted in real
  // time can still run out.
  engine::Time::SetTimeScale(0.0f);
  Start();
  // The region has been answered by now, yet the question is not recorded as settled until the
  // start has got past the network's initialisation.
  EXPECT_FALSE(Consent()["SureEU"]);
  Advance(29.9);
  EXPECT_FALSE(Sent("InitSDK_InitADMgr_TimeOut"));
  Advance(0.2);
  EXPECT_TRUE(Logged("AD: Initialize Time Out"));
  EXPECT_EQ(Count("InitSDK_InitADMgr_TimeOut"), 1);
  EXPECT_EQ(Count("AD_LoadAds"), 1);
  EXPECT_TRUE(Consent()["SureEU"]) << "settled: the next run asks no more";
  Advance(3.0);
  EXPECT_EQ(Count("AD_Interstitial_Should_RequestAd"), 1) << "the loads go on although the network is not ready";
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(AdMgrTest, AFirstRunInTheEeaWaitsForTheDialogAndADeclineMakesEveryNextRequestNonPersonalised) {
  ServeRegion(true);
  // No load is ever answered, so the requests stay pending while their extras are read.
  engine::Settings::Set("adnet.default.load", "never");
  AdMgr& ads = Start();
  EXPECT_TRUE(Logged("AD: Is user possibly located in the EEA: True"));
  EXPECT_TRUE(Sent("AD_LocateGDPR_True"));
  EXPECT_EQ(Consent()["dialog"], "GDPRConsentDialogCanvasWidth");
  EXPECT_TRUE(Consent()["EU"]);
  Advance(2.0);
  EXPECT_FALSE(network.Report()["initialised"]) << "the network waits for the answer";

  // Personalisation is on when the dialog opens, so one tap declines it. The answer takes effect
  // when the dialog is closed, and only then does the network start.
  Tap("btnAdsPersonalization");
  Tap("btnGDPRClose");
  EXPECT_TRUE(Sent("AD_IsEUAccpetPAds_False"));
  EXPECT_TRUE(Logged("AD: Set Npa: True"));
  EXPECT_TRUE(Logged("False")) << "the answer, as the dialog's caller logs it";
  EXPECT_FALSE(Consent()["EU_AcceptPersonalizedAds"]);
  ASSERT_TRUE(AdvanceUntil([this] { return Sent("AD_Interstitial_Should_RequestAd"); }, 5.0));
  Frames(1);
  EXPECT_EQ(Unit(kInterstitialUnit)["extras"], (nlohmann::json{{"npa", "1"}}));
  // The load sequence leaves rewarded ads out, so asking to show one is what causes its first
  // request; that request must carry the declined consent too.
  ads.RewardManager()->ShowReward([] {}, "", nullptr, "Network Error");
  Frames(1);
  EXPECT_EQ(Unit(kRewardedUnit)["extras"], (nlohmann::json{{"npa", "1"}}));
  EXPECT_TRUE(Consent()["SureEU"]);
  EXPECT_EQ(regionQueries, 1);
}

TEST_F(AdMgrTest, OutsideTheEeaNoDialogIsShownAndAdsArePersonalised) {
  ServeRegion(false);
  Start();
  EXPECT_TRUE(Sent("AD_LocateGDPR_False"));
  EXPECT_TRUE(Consent()["dialog"].is_null());
  ASSERT_TRUE(AdvanceUntil([this] { return Sent("AD_Interstitial_Should_RequestAd"); }, 5.0));
  Frames(1);
  // A personalised request carries no npa key at all, rather than one with the value 0.
  EXPECT_EQ(Unit(kInterstitialUnit)["extras"], nlohmann::json::object());
  EXPECT_EQ(Consent(), (nlohmann::json{{"EU", false}, {"SureEU", true}, {"EU_AcceptPersonalizedAds", true}, {"dialog", nullptr}}));
}

TEST_F(AdMgrTest, AStoredAnswerSkipsTheQuestionAndTheManagersStartWithIt) {
  // The service would say "in the EEA" if asked, so a needless question would show both in the
  // query count and in the AD_LocateGDPR_True event.
  ServeRegion(true);
  Answered(false);
  Start();
  EXPECT_TRUE(Logged("AD: Create Ad Manager, isNpa: True"));
  ASSERT_TRUE(AdvanceUntil([this] { return Sent("AD_Interstitial_Should_RequestAd"); }, 5.0));
  Frames(1);
  EXPECT_EQ(Unit(kInterstitialUnit)["extras"], (nlohmann::json{{"npa", "1"}}));
  EXPECT_EQ(regionQueries, 0);
  EXPECT_FALSE(Sent("AD_LocateGDPR_True"));
}

TEST_F(AdMgrTest, ADialogNeverAnsweredLeavesTheNetworkDownAndTheQuestionOpen) {
  ServeRegion(true);
  Start();
  // Longer than the 30 s limit on purpose: the time-out does not run while the dialog is open, or
  // the loads would have begun without an answer.
  Advance(40.0);
  EXPECT_FALSE(Sent("AD_LoadAds"));
  EXPECT_FALSE(network.Report()["initialised"]);
  EXPECT_FALSE(Consent()["SureEU"]);
}

TEST_F(AdMgrTest, TheConsentDialogListsTheThreePrivacyPagesThatAreSetInOrder) {
  engine::Settings::Set("consent.adNetworkPrivacyUrl", "https://ads.example/privacy");
  engine::Settings::Set("app.privacyUrl", "https://torvane.example/privacy");
  Config::SDKConfig::Reset();  // reads the app's page
  // Opens the dialog directly, without Init; the test only follows the links and never closes it,
  // so no callback is given.
  AdMgr::Instance().ShowGDPRConsentDialogAndWait(nullptr);
  Frames(1);
  Tap("btnPrivacyPolicy1");
  Tap("btnPrivacyPolicy2");
  EXPECT_TRUE(Logged("OpenURL: https://ads.example/privacy"));
  EXPECT_TRUE(Logged("OpenURL: https://torvane.example/privacy"));
  // Pages that are set fill the buttons from the first one on, and the buttons left over are
  // hidden.
  EXPECT_FALSE(Visible("btnPrivacyPolicy3")) << "the engine's page is not set";
}

TEST_F(AdMgrTest, TheTermsNoticeLinksTheTermsAndThePrivacyPageAndItsCloseGoesOnWithTheRegionQuestion) {
  engine::Settings::Set("app.privacyUrl", "https://torvane.example/privacy");
  Config::SDKConfig::Reset();
  ServeRegion(false);
  AdMgr& ads = AdMgr::Instance();
  ads.Init(std::make_shared<SDKConfigImp>());
  // Taken after Init has asked, so the comparison below shows that closing the notice adds no
  // further query.
  const int queries = regionQueries;
  ads.ShowTermsService();
  Frames(1);
  Tap("btnTermsOfService");
  EXPECT_TRUE(Logged("OpenURL: https://torvane.example/privacy")) << "the app's terms are its privacy page";
  Tap("btnTermsClose");
  EXPECT_TRUE(TermsOfServiceDialog::IsTermsOfServiceAccepted());
  Advance(1.0);
  EXPECT_EQ(regionQueries, queries) << "settled already, and asked once a run";
  // Closing the notice leads back into the start, which must not run the load sequence a second
  // time.
  EXPECT_EQ(Count("AD_LoadAds"), 1);
}

}  // namespace
}  // namespace ZentuSDK::Ad::test
