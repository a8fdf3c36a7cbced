/*
 * Follows an interstitial from the show request to the moment the game goes on, with the loading
 * overlay in between. ShowInterstitial takes a continuation, which runs when the ad opens, or at
 * once when there is nothing to wait for. The last argument says whether the studio's own centre
 * panel may stand in for a network ad. Showing an ad starts a cool-down of ten seconds that later
 * requests meet outside test mode. The tests count continuations, because running one twice would
 * be as wrong as never running it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/ads/InterstitialManager.h"
#include "sdk/ads/RewardManager.h"
#include "sdk/ads/SdkLoading.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace ZentuSDK::Ad::test {
namespace {

class InterstitialManagerTest : public AdsTest {
 protected:
  // An interstitial manager of the app (reload at close) whose network interstitial has loaded.
  InterstitialManager& Loaded() {
    manager.RequestAd();
    // The simulated load is finished after 1.1 s; the check below stops a test from going on with
    // an ad that is not ready.
    Advance(1.1);
    EXPECT_EQ(manager.AdList()[0]->AdLoadState(), Ad::AdState::OnAdLoaded);
    return manager;
  }
  std::function<void()> Continuation() {
    return [this] { ++continued; };
  }
  // The overlay object may not exist yet, and that counts as hidden.
  static bool OverlayShown() { return SdkLoading::Instance() && SdkLoading::Instance()->visible(); }

  InterstitialManager manager{false, true, false};
  int continued = 0;
};

TEST_F(InterstitialManagerTest, TheContinuationOfAShownAdRunsWhenItOpensBeforeThePlayerClosesIt) {
  Loaded().ShowInterstitial("", Continuation(), true);
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(SdkLoading::Instance()->text(), "Loading...");
  EXPECT_EQ(continued, 0);
  Frames(2);  // the network opens it
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(Unit(kInterstitialUnit)["state"], "showing");
  Advance(7.0);  // impression, then the close the network makes by itself
  EXPECT_EQ(continued, 1) << "once per show request";
}

TEST_F(InterstitialManagerTest, ASecondShowWithinTenSecondsRunsItsContinuationAndShowsNothingButInTestMode) {
  for (const bool test : {false, true}) {
    SCOPED_TRACE(test ? "test mode" : "release");
    Config::SDKConfig::Instance().IsTest(test);
    // A manager for each pass, built after the flag is set, so that its chain matches the mode.
    InterstitialManager interstitials(false, true, false);
    interstitials.RequestAd();
    Advance(1.1);
    // The unit's show counter runs on from one pass to the next, so shows are counted relative to
    // this value.
    const int showsBefore = Unit(kInterstitialUnit)["shows"].get<int>();
    interstitials.ShowInterstitial("", Continuation(), true);
    // Eight seconds cover the ad's 6 s and the reload after it, yet stay inside the ten-second
    // cool-down. About 2 s are left, which is why the release branch expects more than 1.
    Advance(8.0);  // shown, closed after 6 s and loaded again
    ASSERT_EQ(interstitials.AdList()[0]->AdLoadState(), Ad::AdState::OnAdLoaded);
    // Taken just before the second show, so the event list compared below holds nothing from the
    // first one.
    const size_t mark = Mark();
    continued = 0;
    interstitials.ShowInterstitial("", Continuation(), true);
    if (test) {
      // In test mode the cool-down does not apply: the continuation waits for the ad to open, as
      // with a first show.
      EXPECT_EQ(continued, 0);
      Frames(2);
      EXPECT_EQ(continued, 1);
      EXPECT_EQ(Unit(kInterstitialUnit)["shows"], showsBefore + 2);
      EXPECT_EQ(interstitials.CoolDownLeft(), 0.0f);
    } else {
      EXPECT_EQ(continued, 1) << "at once";
      EXPECT_EQ(EventsSince(mark), (std::vector<std::string>{"AD_Interstitial_TriggerShow", "AD_Interstitial_TriggerShow_",
                                                             "AD_Interstitial_Show_AtCDtime_10",
                                                             "AD_Interstitial_Show_AtCDtime_10_"}));
      EXPECT_TRUE(Logged("AD: ShowInterstitial at CD time 10"));
      EXPECT_EQ(Unit(kInterstitialUnit)["shows"], showsBefore + 1);
      EXPECT_FALSE(OverlayShown());
      EXPECT_GT(interstitials.CoolDownLeft(), 1.0f);
      // The extra tenth of a second steps just past the end of the cool-down instead of landing on
      // it.
      Advance(interstitials.CoolDownLeft() + 0.1);
      interstitials.ShowInterstitial("", Continuation(), true);
      Frames(2);
      EXPECT_EQ(Unit(kInterstitialUnit)["shows"], showsBefore + 2) << "after the cool-down";
    }
    // Lets the ad still on screen close before the next pass begins or the test ends.
    Advance(7.0);
  }
}

TEST_F(InterstitialManagerTest, WithoutTheStudiosStandInOnlyTheCentreInterstitialLoadedShowsNothing) {
  engine::Settings::Set("adnet.default.load", "fail:3:Internal error.");
  manager.RequestAd();
  Advance(1.2);
  ASSERT_EQ(manager.AdList()[1]->AdLoadState(), Ad::AdState::OnAdLoaded);
  manager.ShowInterstitial("", Continuation(), false);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(manager.CurShowedAd(), nullptr);
  Frames(2);
  EXPECT_FALSE(CentrePanelShown());
  EXPECT_EQ(manager.AdList()[1]->AdLoadState(), Ad::AdState::OnAdLoaded);
}

TEST_F(InterstitialManagerTest, WithNothingLoadedTheCentrePanelOpensAtOnceOverWhatTheContinuationShows) {
  // Loads that never answer leave the chain without any loaded unit, so the centre panel has to be
  // opened directly instead of through a unit that is ready.
  engine::Settings::Set("adnet.default.load", "never");
  manager.ShowInterstitial("", Continuation(), true);
  EXPECT_EQ(continued, 1) << "nothing is loaded: the game goes on at once";
  EXPECT_FALSE(OverlayShown());
  EXPECT_TRUE(CentrePanelShown()) << "although the centre interstitial never loaded";
  EXPECT_EQ(manager.AdList()[1]->AdLoadState(), Ad::AdState::OnAdShow);
  // Just under the full ten seconds are left, so the cool-down started with this panel.
  EXPECT_GT(manager.CoolDownLeft(), 9.0f) << "the stand-in counts as a shown interstitial";
  Frames(2);
  Tap("BtnClose");
  EXPECT_FALSE(CentrePanelShown());
  Frames(1);  // the panel's close, queued
  EXPECT_TRUE(Logged("AD: Interstitial AdClosed, Id:1"));
  EXPECT_TRUE(Logged("AD: AdClosed and Request First Ad, Ad Id: 1, ADType: Interstitial"));
  EXPECT_EQ(continued, 1);
}

TEST_F(InterstitialManagerTest, TheCentrePanelsImpressionHidesTheOverlayAndRunsTheContinuation) {
  // The failure hands the request to the centre unit, which is loaded by the time of the show. It
  // is therefore shown as a regular unit of the chain, and the continuation waits for its
  // impression, unlike in the case where nothing is loaded.
  engine::Settings::Set("adnet.default.load", "fail:3:Internal error.");
  manager.RequestAd();
  Advance(1.2);
  manager.ShowInterstitial("", Continuation(), true);
  EXPECT_EQ(manager.CurShowedAd(), manager.AdList()[1].get());
  EXPECT_TRUE(CentrePanelShown());
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(continued, 0);
  Frames(1);  // the panel's impression, queued to this frame
  EXPECT_TRUE(Logged("AD: Interstitial AdDidRecordImpression, Id:1"));
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(continued, 1);
}

TEST_F(InterstitialManagerTest, AReloadThatFailsLaterLeavesTheOverlayOfAnotherAdAlone) {
  // With both units silent at first, neither the interstitial request nor the rewarded one can end
  // early and hide the overlay by itself.
  engine::Settings::Set("adnet.unit." + std::string(kInterstitialUnit) + ".load", "never");
  engine::Settings::Set("adnet.unit." + std::string(kRewardedUnit) + ".load", "never");
  manager.ShowInterstitial("", Continuation(), true);  // nothing loaded: the centre panel, the chain requested
  Tap("BtnClose");
  // Changed only after the first request has gone out, so the failure belongs to the reload
  // further down.
  engine::Settings::Set("adnet.unit." + std::string(kInterstitialUnit) + ".load", "fail:3:Internal error.");
  RewardManager rewards(false, false, false);
  rewards.ShowReward([] {}, "", nullptr, "Network Error");
  ASSERT_TRUE(OverlayShown());
  // A reload of the interstitial chain fails while the rewarded video is being fetched.
  manager.RequestAd(manager.FirstAd());
  Advance(1.2);
  // Proves that the failure really happened; without it the overlay check would pass even if the
  // reload were still pending.
  ASSERT_TRUE(Sent("AD_I_FL"));
  EXPECT_TRUE(OverlayShown()) << "the rewarded video is still being fetched";
}

}  // namespace
}  // namespace ZentuSDK::Ad::test
