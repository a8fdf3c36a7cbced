/*
 * Follows single ad units from request through answer, show and close: the interstitial, the
 * reward, the banner and the studio's own interstitial. Each test picks an outcome through the
 * adnet settings before it makes a request, lets frames pass so that the answer can arrive, and
 * then compares. The recorded states show what the unit tells its handler, which can differ from
 * the load state it keeps for itself, and the events and log lines show what it reports outside.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/Banner.h"
#include "sdk/ads/Interstitial.h"
#include "sdk/ads/Reward.h"
#include "sdk/ads/SelfAdsInterstitial.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace ZentuSDK::Ad::test {
namespace {

using States = std::vector<Ad::AdState>;
using Names = std::vector<std::string>;

class AdUnitTest : public AdsTest {
 protected:
  // A handler that writes down every state it hears.
  AdStateHandler Recorder() {
    // All recorders write to the one list of the fixture, so a test that wants only the states of
    // its latest request clears the list first.
    return [this](Ad::AdState state, IAd*) { states.push_back(state); };
  }
  // The events from the first one named `first` on, `count` of them.
  Names EventsFrom(const std::string& first, size_t count) const {
    // A missing event gives a marker such as "<no AD_I_FL>", which makes the failed comparison
    // readable. The count is limited to what is left: asked for 4 with 2 remaining, it returns 2
    // and does not run past the end.
    const auto at = std::find(Events().begin(), Events().end(), first);
    if (at == Events().end()) return {"<no " + first + ">"};
    return {at, at + static_cast<std::ptrdiff_t>(std::min<size_t>(count, static_cast<size_t>(Events().end() - at)))};
  }

  States states;
};

TEST_F(AdUnitTest, AnErrorMessageIsCutToNineteenCharactersAndItsDotsBecomeUnderscores) {
  // The boundary lies at twenty: a message of 20 characters is kept whole, while one of 21 is cut
  // to 19, so "twenty-one chars long" ends in "lo". An empty message stays empty, and an absent
  // one stays absent.
  const struct {
    std::optional<std::string> message;
    std::optional<std::string> part;
  } cases[] = {
      {"Internal error.", "Internal error_"},
      {"Request error: 25 chars.", "Request error: 25 c"},
      {"exactly twenty chars", "exactly twenty chars"},
      {"twenty-one chars long", "twenty-one chars lo"},
      {"a.b.c", "a_b_c"},
      {"", ""},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.value_or("<none>"));
    EXPECT_EQ(AdBase::EventString(c.message), c.part);
  }
}

TEST_F(AdUnitTest, AFailedLoadNamesTheKindByItsLetterAndCarriesTheCodeAndTheShortenedMessage) {
  // Each failure sends four events, from general to specific: kind, unit index, error code,
  // message. For "fail:3:Internal error." they end in AD_I_FL_Id_0_3_Internal error_. Only the
  // event shortens the message; the log line keeps its full text.
  const struct {
    std::function<std::unique_ptr<IAd>()> make;
    std::string unitId;
    std::string failure;
    Names events;
    std::string line;
  } cases[] = {
      {[] { return std::make_unique<Interstitial>(0, kInterstitialUnit, false); }, kInterstitialUnit,
       "fail:3:Internal error.",
       {"AD_I_FL", "AD_I_FL_Id_0", "AD_I_FL_Id_0_3", "AD_I_FL_Id_0_3_Internal error_"},
       "AD: Interstitial AdFailedToLoad with message: Internal error. Id:0"},
      {[] { return std::make_unique<Reward>(0, kRewardedUnit, false); }, kRewardedUnit,
       "fail:2:Network error: timeout after 25s",
       {"AD_R_FL", "AD_R_FL_Id_0", "AD_R_FL_Id_0_2", "AD_R_FL_Id_0_2_Network error: time"},
       "AD: Reward AdFailedToLoad with message: Network error: timeout after 25s Id:0"},
      {[] { return std::make_unique<Banner>(0, kBannerUnit, engine::AdSize::Banner(), engine::AdPosition::Bottom, false); },
       kBannerUnit, "fail:9:No fill",
       {"AD_B_FL", "AD_B_FL_Id_0", "AD_B_FL_Id_0_9", "AD_B_FL_Id_0_9_No fill"},
       "AD: Banner AdFailedToLoad with message: No fillId:0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unitId);
    // The setting is made for this unit id alone, as "fail:code:message", and before the request
    // that is to meet it.
    engine::Settings::Set("adnet.unit." + c.unitId + ".load", c.failure);
    std::unique_ptr<IAd> unit = c.make();
    states.clear();
    unit->RequestAd(Recorder());
    Advance(1.1);
    // Events pile up over the cases, but each kind has its own letter, so the search for the first
    // name finds the events of the present case.
    EXPECT_EQ(EventsFrom(c.events.front(), 4), c.events);
    EXPECT_TRUE(Logged(c.line));
    EXPECT_EQ(states, (States{Ad::AdState::OnAdLoading, Ad::AdState::OnAdFailedToLoad}));
    EXPECT_EQ(unit->AdLoadState(), Ad::AdState::OnAdFailedToLoad);
  }
}

TEST_F(AdUnitTest, AFilledInterstitialGoesThroughEveryStateAndIsUsedUpOnceShown) {
  Interstitial unit(0, kInterstitialUnit, false);
  unit.RequestAd(Recorder());
  Advance(1.1);
  EXPECT_EQ(unit.AdLoadState(), Ad::AdState::OnAdLoaded);
  EXPECT_TRUE(unit.IsLoaded());
  EXPECT_TRUE(Logged("AD: Interstitial Check IsLoaded : True , Id:0"));

  unit.Show("Over");
  EXPECT_EQ(unit.AdPos(), "Over");
  EXPECT_EQ(unit.AdLoadState(), Ad::AdState::OnAdShow);
  Advance(7.0);  // it opens, counts its impression after 1 s and closes by itself after 6 s
  // OnAdShow comes from the call to Show itself; the states after it arrive from the network as
  // frames pass.
  EXPECT_EQ(states, (States{Ad::AdState::OnAdLoading, Ad::AdState::OnAdLoaded, Ad::AdState::OnAdShow,
                            Ad::AdState::OnAdOpening, Ad::AdState::OnAdDidRecordImpression, Ad::AdState::OnPaidEvent,
                            Ad::AdState::OnAdClosed}));
  EXPECT_EQ(EventsFrom("AD_Interstitial_Show", 3), (Names{"AD_Interstitial_Show", "AD_Interstitial_Show_Id_0", "AD_Interstitial_Show_Id_0_Over"}));
  EXPECT_TRUE(Logged("AD: Interstitial AdDidRecordImpression, Id:0"));
  EXPECT_TRUE(Logged("AD: Interstitial AdClosed, Id:0"));
  // Shown once, it loads anew for the next show.
  EXPECT_EQ(unit.AdLoadState(), Ad::AdState::OnAdShow);
  // The load state still reads OnAdShow although the handler last heard OnAdClosed, so closing
  // does not make the unit available again.
  EXPECT_FALSE(unit.IsLoaded());
}

TEST_F(AdUnitTest, ARequestForAnAdStillHeldReportsItLoadedAtOnceWithoutALoad) {
  Interstitial unit(0, kInterstitialUnit, false);
  unit.RequestAd(Recorder());
  Advance(1.1);
  states.clear();
  unit.RequestAd(Recorder());
  // No frame has passed since the request, so the handler was called from within RequestAd. The
  // load count of 1 confirms that the network was not asked again.
  EXPECT_EQ(states, (States{Ad::AdState::OnAdLoaded}));
  EXPECT_EQ(Unit(kInterstitialUnit)["loads"], 1);
}

TEST_F(AdUnitTest, WithNpaARequestCarriesTheNonPersonalisedExtraAndAChangeCountsFromTheNextRequest) {
  engine::Settings::Set("adnet.default.load", "never");
  Reward unit(0, kRewardedUnit, true);
  unit.RequestAd(nullptr);
  Frames(1);
  EXPECT_EQ(Unit(kRewardedUnit)["extras"], (nlohmann::json{{"npa", "1"}}));
  EXPECT_TRUE(Logged("Ad Request Npa True"));

  // Changes only the unit's flag. The extras are put together when a request is made, so the
  // pending one keeps its npa entry.
  unit.IsNpa(false);
  EXPECT_EQ(Unit(kRewardedUnit)["extras"], (nlohmann::json{{"npa", "1"}})) << "the request made stays as it was";
  unit.RequestAd(nullptr);
  Frames(1);
  EXPECT_EQ(Unit(kRewardedUnit)["extras"], nlohmann::json::object());
  EXPECT_TRUE(Logged("Ad Request Npa false"));
}

TEST_F(AdUnitTest, AUnitWithNoAnswerTimesOutAtThirtySecondsAndStillTakesALateLoad) {
  // An answer after 40 s falls behind the 30 s limit, so the time-out and the later load can both
  // be seen.
  engine::Settings::Set("adnet.default.latencySeconds", "40");
  Interstitial unit(0, kInterstitialUnit, false);
  unit.RequestAd(Recorder());
  Advance(29.9);
  EXPECT_EQ(states, (States{Ad::AdState::OnAdLoading}));
  Advance(0.2);
  // The time-out is told to the handler, which lets a manager move on, but the unit does not give
  // up its load.
  EXPECT_EQ(states, (States{Ad::AdState::OnAdLoading, Ad::AdState::OnAdTimeOutLoad}));
  EXPECT_EQ(unit.AdLoadState(), Ad::AdState::OnAdLoading) << "the load goes on";
  EXPECT_TRUE(Logged("AD: Request Time Out, ADType: Interstitial"));
  EXPECT_EQ(EventsFrom("AD_Interstitial_RequestAdTimeOut", 3),
            (Names{"AD_Interstitial_RequestAdTimeOut", "AD_Interstitial_RequestAdTimeOut_Id_0",
                   "AD_Interstitial_RequestAdTimeOut_Id_0_N"}));  // cut to the 39 the service takes
  Advance(10.0);
  EXPECT_EQ(states.back(), Ad::AdState::OnAdLoaded);
  EXPECT_EQ(unit.AdLoadState(), Ad::AdState::OnAdLoaded);
}

TEST_F(AdUnitTest, ASecondRequestReplacesTheFirstOnesTimeOut) {
  engine::Settings::Set("adnet.default.load", "never");
  Interstitial unit(0, kInterstitialUnit, false);
  unit.RequestAd(Recorder());
  Advance(20.0);
  // The first request's limit would end at 30 s; this one, made at 20 s, moves it to 50 s. The
  // checks at 35 s and about 50 s lie just beyond each of the two.
  unit.RequestAd(Recorder());
  Advance(15.0);  // 35 s after the first request
  EXPECT_EQ(std::count(states.begin(), states.end(), Ad::AdState::OnAdTimeOutLoad), 0);
  Advance(15.1);  // 30 s after the second
  EXPECT_EQ(std::count(states.begin(), states.end(), Ad::AdState::OnAdTimeOutLoad), 1);
  // A further 30 s shows that the time-out is reported once for a request and does not repeat.
  Advance(30.0);
  EXPECT_EQ(Count("AD_Interstitial_RequestAdTimeOut"), 1);
}

TEST_F(AdUnitTest, AnAnswerThatComesAfterItsUnitIsGoneIsDropped) {
  auto unit = std::make_unique<Interstitial>(0, kInterstitialUnit, false);
  unit->RequestAd(Recorder());
  Advance(0.5);
  // At this point both the answer and the time-out are still outstanding. The 31 s that follow
  // pass the due time of each, and neither may reach the destroyed unit or its handler.
  unit.reset();
  Advance(31.0);
  EXPECT_EQ(states, (States{Ad::AdState::OnAdLoading}));
  EXPECT_FALSE(Sent("AD_Interstitial_OnAdLoaded"));
  EXPECT_FALSE(Sent("AD_Interstitial_RequestAdTimeOut"));
}

TEST_F(AdUnitTest, TheStudiosInterstitialRefusesOneRequestAfterEachFillAndShowsItsFullScreenPanel) {
  SelfAds::Interstitial unit(0, "SelfAd_Inters", false);
  // One unit serves the whole loop, because each outcome depends on the requests before it:
  // refused, filled, refused, filled. Ending on a fill leaves an ad in hand for Show below.
  for (const Ad::AdState expected : {Ad::AdState::OnAdFailedToLoad, Ad::AdState::OnAdLoaded, Ad::AdState::OnAdFailedToLoad,
                                     Ad::AdState::OnAdLoaded}) {
    SCOPED_TRACE(std::string(Name(expected)));
    states.clear();
    unit.RequestAd(Recorder());
    Frames(1);  // every outcome is queued to the next frame
    EXPECT_EQ(states, (States{Ad::AdState::OnAdLoading, expected}));
  }
  EXPECT_EQ(Count("AD_I_FL"), 2);
  EXPECT_EQ(Count("AD_I_FL_Id_0"), 2) << "the short event of a unit without a network error";
  unit.Show("");
  EXPECT_TRUE(FullPanelShown());
  // The panel has to open as a plain interstitial, without the reward mode it also has.
  EXPECT_FALSE(FullPanel()->rewarded());
}

}  // namespace
}  // namespace ZentuSDK::Ad::test
