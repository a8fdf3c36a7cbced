/*
 * Checks that a rewarded video ends in either one reward or one cancel, whichever way it gets on
 * screen. ShowReward shows a loaded unit at once; otherwise it puts up the loading overlay,
 * requests the chain and shows the first unit that loads. If the network stays silent, the overlay
 * shows a tip after 5 s and gives way to the studio's full panel at 7 s, or earlier when the
 * player taps it after the tip. Simulated time is advanced to just before and just after these
 * moments.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "sdk/ads/RewardManager.h"
#include "sdk/ads/SdkLoading.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace ZentuSDK::Ad::test {
namespace {

class RewardManagerTest : public AdsTest {
 protected:
  void Show() {
    manager.ShowReward([this] { ++rewarded; }, "", [this] { ++cancelled; }, "Network Error");
  }
  // Usable only after a show has created the overlay, since the instance is dereferenced
  // unchecked.
  static const SdkLoading& Overlay() { return *SdkLoading::Instance(); }
  // Waits out the studio's rewarded countdown (15, 20 or 30 s) and closes the panel.
  void WatchThePanelToTheEnd() {
    // A failed ASSERT leaves only this helper, not the calling test, so the caller's own checks on
    // the counters still run afterwards.
    ASSERT_TRUE(FullPanelShown());
    ASSERT_TRUE(FullPanel()->rewarded());
    // The limit of 31 s lies just above the longest countdown of 30 s, so the wait works for each
    // of the three lengths.
    ASSERT_TRUE(AdvanceUntil([] { return FullPanel()->countDown() <= 0.0f; }, 31.0));
    Tap("BtnClose");
  }

  // The app's rewarded chain: no reload after a close.
  RewardManager manager{false, false, false};
  int rewarded = 0;
  int cancelled = 0;
};

TEST_F(RewardManagerTest, WithNothingLoadedTheFirstUnitThatLoadsIsShownAndPaysOnce) {
  Show();
  EXPECT_TRUE(Overlay().visible());
  EXPECT_EQ(Overlay().text(), "Loading...");
  EXPECT_EQ(Unit(kRewardedUnit)["loads"], 1) << "the chain head is requested";
  // Long enough for the load and for the show that follows it without another call from the test.
  Advance(1.2);
  EXPECT_EQ(Unit(kRewardedUnit)["state"], "showing");
  EXPECT_FALSE(Overlay().visible()) << "hidden when the ad opened";
  Advance(6.0);  // the reward after 5 s, the close after 6
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_TRUE(Logged("AD: Reward UserEarnedReward, Id:0"));
}

TEST_F(RewardManagerTest, WhenTheNetworkUnitFailsTheStudiosUnitLoadsInTheNextFrameAndIsShownAtOnce) {
  engine::Settings::Set("adnet.default.load", "fail:3:Internal error.");
  Show();
  // Stops in the frame of the failure, where the studio's unit has the request but has not loaded,
  // so the panel is still absent.
  ASSERT_TRUE(AdvanceUntil([&] { return Sent("AD_R_FL"); }, 2.0));
  EXPECT_FALSE(FullPanelShown());
  Frames(1);
  EXPECT_TRUE(FullPanelShown());
  EXPECT_EQ(manager.CurShowedAd(), manager.AdList()[1].get());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the panel stops the game while it counts";
  WatchThePanelToTheEnd();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(cancelled, 0);
  // The time scale has to return to 1 with the close, or the game would stay frozen after the
  // reward.
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(RewardManagerTest, WhenTheNetworkNeverAnswersTheTipComesAfterFiveSecondsAndTheStudiosPanelAtSeven) {
  engine::Settings::Set("adnet.default.load", "never");
  Show();
  // The steps add up to 4.9, 5.1, 6.9 and 7.1 s, one on each side of the tip at 5 s and the
  // time-out at 7 s.
  Advance(4.9);
  EXPECT_EQ(Overlay().text(), "Loading...");
  Advance(0.2);
  EXPECT_EQ(Overlay().text(), "Network Error");
  Advance(1.8);  // 6.9 s
  EXPECT_TRUE(Overlay().visible());
  EXPECT_FALSE(FullPanelShown());
  Advance(0.2);
  EXPECT_FALSE(Overlay().visible());
  EXPECT_TRUE(Overlay().IsTimeOut());
  EXPECT_TRUE(FullPanelShown());
  WatchThePanelToTheEnd();
  EXPECT_EQ(rewarded, 1);
  // The network unit's time-out at 30 s asks the studio's unit, which loads and waits.
  Advance(30.0);
  // The show request was already served by the panel, so this late load must not open a second one
  // or pay again.
  EXPECT_EQ(manager.AdList()[1]->AdLoadState(), Ad::AdState::OnAdLoaded);
  EXPECT_FALSE(FullPanelShown());
  EXPECT_EQ(rewarded, 1);
}

TEST_F(RewardManagerTest, ATapOnTheOverlayOnceTheTipShowsOpensTheStudiosPanelAtOnce) {
  engine::Settings::Set("adnet.default.load", "never");
  Show();
  // The first tap comes at 3 s, before the tip; the second at 6 s, after the tip but before the
  // overlay would close by itself at 7 s.
  Advance(3.0);
  Tap("btnSdkLoading");
  EXPECT_TRUE(Overlay().visible()) << "too early";
  Advance(3.0);
  Tap("btnSdkLoading");
  EXPECT_FALSE(Overlay().visible());
  // False here although the panel opened: the flag marks an overlay that ran out, not one the
  // player tapped away.
  EXPECT_FALSE(Overlay().IsTimeOut());
  EXPECT_TRUE(FullPanelShown());
}

TEST_F(RewardManagerTest, TheStudiosUnitStillLoadedFromAnEarlierRequestIsShownByTheChainWalk) {
  engine::Settings::Set("adnet.default.load", "fail:3:Internal error.");
  manager.RequestAd();
  Advance(1.2);
  ASSERT_EQ(manager.AdList()[1]->AdLoadState(), Ad::AdState::OnAdLoaded);
  Show();
  EXPECT_TRUE(FullPanelShown()) << "at once";
  // The single load is the one from RequestAd; the show found the studio's unit ready and did not
  // start the chain again.
  EXPECT_EQ(Unit(kRewardedUnit)["loads"], 1) << "no new request";
}

TEST_F(RewardManagerTest, ACloseBeforeTheRewardCancelsAndTheReloadWaitsForTheNextRequest) {
  // The SDK's own default: rewarded videos load again after each close.
  RewardManager reloading(false, true, false);
  // Keeps the ad from closing by itself, so the tap below is what ends it. At 2 s the ad is open
  // but the reward, due after 5 s of showing, has not been paid.
  engine::Settings::Set("adnet.default.closeSeconds", "never");
  reloading.ShowReward([this] { ++rewarded; }, "", [this] { ++cancelled; }, "Network Error");
  Advance(2.0);
  ASSERT_EQ(Unit(kRewardedUnit)["state"], "showing");
  Tap("btnTestAdClose");
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(cancelled, 1);
  Advance(1.2);
  EXPECT_EQ(reloading.AdList()[0]->AdLoadState(), Ad::AdState::OnAdLoaded) << "loaded again after the close";
  // The close used up the show request, so the reloaded ad waits until ShowReward is called again.
  EXPECT_EQ(Unit(kRewardedUnit)["state"], "loaded") << "and not shown unasked";
  EXPECT_EQ(Unit(kRewardedUnit)["shows"], 1);
  reloading.ShowReward([this] { ++rewarded; }, "", [this] { ++cancelled; }, "Network Error");
  Frames(2);
  EXPECT_EQ(Unit(kRewardedUnit)["state"], "showing");
}

}  // namespace
}  // namespace ZentuSDK::Ad::test
