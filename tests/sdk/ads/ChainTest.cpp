/*
 * Builds the ad managers against a simulated ad network and checks how a request or a show travels
 * along the linked units of each one. A request starts at the head, a failure hands it to the next
 * link, and the last link is the studio's own unit. Time moves only when a test calls Advance or
 * Frames, so intermediate states can be checked between two steps. The managers read the shared
 * SDK configuration, which therefore has to be set before they are built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ads/BannerManager.h"
#include "sdk/ads/InterstitialManager.h"
#include "sdk/ads/RewardManager.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace ZentuSDK::Ad::test {
namespace {

using Chain = std::vector<std::pair<int32_t, std::string>>;

// Each unit's Id and unit id, in chain order, following the links from the head.
Chain Walk(const IAdManager& manager) {
  Chain chain;
  // An empty list gives an empty chain instead of a call to front() on nothing. The walk ends at
  // the first unit without a successor, so a chain linked in a circle would hang here.
  for (IAd* ad = manager.AdList().empty() ? nullptr : manager.AdList().front().get(); ad; ad = ad->NextAd()) {
    chain.emplace_back(ad->Id(), ad->AdUnitId());
  }
  return chain;
}

class ChainTest : public AdsTest {};

TEST_F(ChainTest, EveryChainHoldsItsConfiguredUnitsInOrderAndEndsInTheStudiosOwnUnit) {
  const std::string t = engine::AdTestUnit::kBanner, i = kInterstitialUnit, r = kRewardedUnit;
  // Ids count from 0 along the chain, so the studio's unit takes the number after the last network
  // unit: 3 behind three test units, 1 behind a single release unit, 0 when no network unit is
  // configured.
  const struct {
    const char* name;
    bool test;
    bool interstitialIds;
    Chain banner, banner2, interstitial, reward;
  } cases[] = {
      {"the app's release units", false, true, {{0, "SelfAd_Banner"}}, {{0, "SelfAd_Banner"}},
       {{0, i}, {1, "SelfAd_Inters"}}, {{0, r}, {1, "SelfAd_Reward"}}},
      {"test units", true, true, {{0, t}, {1, t}, {2, t}, {3, "SelfAd_Banner"}}, {{0, t}, {1, t}, {2, t}, {3, "SelfAd_Banner"}},
       {{0, i}, {1, i}, {2, i}, {3, "SelfAd_Inters"}}, {{0, r}, {1, r}, {2, r}, {3, "SelfAd_Reward"}}},
      {"no network interstitial", false, false, {{0, "SelfAd_Banner"}}, {{0, "SelfAd_Banner"}}, {{0, "SelfAd_Inters"}},
       {{0, r}, {1, "SelfAd_Reward"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, the test flag and the blanked interstitial id of one row would carry over
    // into the next.
    Config::SDKConfig::Reset();
    Config::SDKConfig& config = Config::SDKConfig::Instance();
    config.IsTest(c.test);
    if (!c.interstitialIds) config.r_InterstitialAdID1("");
    const BannerManager banner(true, engine::AdSize::Banner(), engine::AdPosition::Bottom, true, false);
    const BannerManager2 banner2(false, engine::AdSize::MediumRectangle(), engine::AdPosition::Top, true, false);
    const InterstitialManager interstitial(false, true, false);
    const RewardManager reward(false, false, false);
    EXPECT_EQ(Walk(banner), c.banner);
    EXPECT_EQ(Walk(banner2), c.banner2);
    EXPECT_EQ(Walk(interstitial), c.interstitial);
    EXPECT_EQ(Walk(reward), c.reward);
    // Walk sees linked units only, so comparing the list's size catches a unit that is owned but
    // was never linked.
    EXPECT_EQ(interstitial.AdList().size(), c.interstitial.size()) << "every unit is on the chain";
  }
  EXPECT_TRUE(Logged("AD: Interstitial, AdId:0, AdUnitId: " + i));
  EXPECT_TRUE(Logged("AD: Interstitial, AdId:1, AdUnitId: SelfAd_Inters"));
  // Banner id 3 exists only in the test-unit row; these checks run after the loop because they
  // draw on the rows together.
  EXPECT_TRUE(Logged("AD: Banner, AdId:3, AdUnitId: SelfAd_Banner"));
  EXPECT_TRUE(Logged("AD: Reward, AdId:0, AdUnitId: " + r));
}

TEST_F(ChainTest, AShowWhileTheHeadUnitIsLoadingTellsTheCallerNothingIsLoadedAndRequestsNothingMore) {
  InterstitialManager manager(false, true, false);
  manager.RequestAd();
  // Half a second leaves the head unit still loading; one more second below, 1.5 s in total, is
  // enough for it to finish.
  Advance(0.5);
  std::vector<std::pair<Ad::AdState, IAd*>> heard;
  manager.ShowAd([&](Ad::AdState state, IAd* ad) { heard.emplace_back(state, ad); }, "Over", true);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], std::make_pair(Ad::AdState::OnNoAdLoaded, static_cast<IAd*>(nullptr)));
  EXPECT_EQ(manager.CurShowedAd(), nullptr);
  EXPECT_TRUE(Logged("AD: Cur Show Ad is Null And Request Ad, ADType: Interstitial"));
  EXPECT_TRUE(Logged("AD: IsCanRequestAd: False，ADType: Interstitial"));
  EXPECT_TRUE(Sent("AD_Interstitial_CanRequestAd_False"));
  Advance(1.0);
  // The one load is the explicit request from the start: the show asked for an ad too, but was
  // turned down while the head was loading.
  EXPECT_EQ(Unit(kInterstitialUnit)["loads"], 1);
  EXPECT_EQ(manager.AdList()[0]->AdLoadState(), Ad::AdState::OnAdLoaded);
}

TEST_F(ChainTest, AFailedNetworkUnitPassesTheRequestOnAndTheCentreInterstitialFillsInTheNextFrame) {
  engine::Settings::Set("adnet.default.load", "fail:3:Internal error.");
  InterstitialManager manager(false, true, false);
  manager.RequestAd();
  // Stopping in the very frame of the failure event is what makes the centre unit's loading state
  // visible. A fixed, longer advance would run past it, since that unit fills one frame later.
  ASSERT_TRUE(AdvanceUntil([&] { return Sent("AD_I_FL"); }, 2.0));
  const IAd& centre = *manager.AdList()[1];
  EXPECT_TRUE(Logged("AD: RequestAd Next Ad, Next Ad Id: 1, ADType: Interstitial"));
  EXPECT_EQ(centre.AdLoadState(), Ad::AdState::OnAdLoading);
  Frames(1);
  EXPECT_EQ(centre.AdLoadState(), Ad::AdState::OnAdLoaded);
  EXPECT_TRUE(Logged("AD: Interstitial AdLoaded, Id:1"));
  EXPECT_TRUE(manager.IsLoaded());
  // The chain is exhausted only when its last unit fails too.
  EXPECT_TRUE(Lines("AD: + RequestAd Next Ad Is Null").empty());
}

TEST_F(ChainTest, AShownFullScreenUnitIsUsedUpSoTheManagerMayRequestAgain) {
  // Reloading after a close is off here, so the second load counted at the end can come only from
  // the explicit request.
  InterstitialManager manager(false, false, false);
  manager.RequestAd();
  Advance(1.1);
  // A loaded, unshown ad blocks further requests; showing it lifts the block at once, without
  // waiting for the close.
  EXPECT_FALSE(manager.IsCanRequestAd());
  manager.ShowAd(nullptr, "", false);
  EXPECT_EQ(manager.CurShowedAd(), manager.AdList()[0].get());
  EXPECT_TRUE(manager.IsCanRequestAd());
  manager.RequestAd();
  Frames(1);
  EXPECT_EQ(Unit(kInterstitialUnit)["loads"], 2);
}

}  // namespace
}  // namespace ZentuSDK::Ad::test
