/*
 * Brings runs to their end, by a crash or by the clock, and checks what the end screen shows and
 * where its buttons lead. A crash shows the broken panel, waits, asks for an interstitial and then
 * offers to continue, while a time-out goes straight to the results. From the offer, the rewarded
 * video resumes the run and declining opens the results, which restart the run or leave for the
 * garage. The game clock stands still once the offer or the results are up, so delays are measured
 * in real time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/progress/Player.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/OverView.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screenstest {
namespace {

using engine::Time;

class OverTest : public ScreensTest {
 protected:
  // A crash into a traffic car ahead, as the player car reports one.
  void Crash() {
    CarAI& hit = PlaceTraffic(2, 60.0f, 10.0f);
    // The report is made with the flag already up; continuing the run is what takes it down again.
    Run().over = true;
    Run().CarCollisionOver(hit.gameObject());
  }
};

TEST_F(OverTest, TheCrashPanelComesOnlyAfterOneAndAHalfRealSecondsAndTheInterstitial) {
  StartRun(0, Map::Type::Two);
  EmptyRoad();
  // What the screen showed when the interstitial was asked for, and when.
  double askedAt = -1.0;
  // Starts as true, and the time above as -1, so that the checks below fail if the request is
  // never logged.
  bool crashPanelWhenAsked = true;
  // The sink runs while the line is being logged, so it sees the panel exactly as it stood at the
  // request. Reading it afterwards could not show which came first.
  const int watch = engine::Log::AddSink([&](engine::LogLevel, std::string_view text) {
    if (text != "Ads: interstitial requested") return;
    askedAt = Time::RealtimeSinceStartup();
    crashPanelWhenAsked = On(Over(), "imgCrashed");
  });
  const double crashed = Time::RealtimeSinceStartup();
  Crash();
  EXPECT_TRUE(Over().PanelShown());
  EXPECT_TRUE(On(Over(), "imgBroken"));
  EXPECT_FALSE(On(Over(), "imgCrashed"));
  EXPECT_FALSE(On(Over(), "imgOver"));
  // A slower game clock does not slow the wait.
  Time::SetTimeScale(0.25f);
  ASSERT_TRUE(RunUntil([] { return On(Over(), "imgCrashed"); }, 3.0));
  engine::Log::RemoveSink(watch);
  EXPECT_GE(askedAt - crashed, OverView::kCrashDelay - 1e-6);
  // At a quarter of the speed, a delay of 1.5 s counted in game time would last 6 real seconds and
  // break this bound.
  EXPECT_LT(askedAt - crashed, OverView::kCrashDelay + 0.05);
  EXPECT_FALSE(crashPanelWhenAsked) << "the offer to continue waits for the interstitial";
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(Count("Ads: interstitial requested"), 1);
  // The other apps' icon sits on the panel, pinned to its lower left corner.
  ASSERT_EQ(ZentuSDK::SelfAds::SdkSelfAds::Shown().size(), 1u);
  const ZentuSDK::SelfAds::SdkSelfAds& icon = *ZentuSDK::SelfAds::SdkSelfAds::Shown().front();
  EXPECT_EQ(icon.kind(), ZentuSDK::SelfAds::SdkSelfAds::Kind::Icon);
  EXPECT_EQ(icon.transform()->parent(), Over().ViewObject->transform());
  EXPECT_EQ(icon.GetComponent<engine::RectTransform>()->anchorMin, engine::Vector2::Zero());
  EXPECT_EQ(icon.GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vector2{174.0f, 186.0f}));
}

TEST_F(OverTest, TheEndedRunsHudIsOutOfReach) {
  StartRun(0, Map::Type::One);
  EmptyRoad();
  Crash();
  Frame();
  // The button is still visible behind the panel, so being out of reach shows only in blockedBy,
  // which is not empty.
  const engine::ControlActions* pause = engine::ControlDirectory::FindVisible("btnPause");
  ASSERT_NE(pause, nullptr);
  EXPECT_NE(pause->blockedBy(), "");
  engine::Input::InjectKey(engine::Key::Escape, true);
  Frame();
  engine::Input::InjectKey(engine::Key::Escape, false);
  Frame();
  EXPECT_FALSE(Pause().PanelShown()) << "Escape does not pause a crashed run";
}

TEST_F(OverTest, ContinuingThroughTheRewardedVideoDrivesOnAndPaysNoCoins) {
  StartRun(0, Map::Type::Two);
  EmptyRoad();
  Run().coins = 28;
  Run().score = 10;
  Crash();
  // Taken after the crash, so the comparison covers only what the video brings. The 28 coins of
  // the run would show if they were paid.
  const int coins = PlayerManager::Instance()->player.Coins();
  ASSERT_TRUE(RunUntil([] { return On(Over(), "imgCrashed"); }, 3.0));
  TapNow("btnFree");
  EXPECT_TRUE(Logged("Maro++GetFreeCoint"));
  ASSERT_TRUE(RunUntil([] { return !Over().PanelShown(); }, 1.0)) << "once the video has played";
  EXPECT_FALSE(Run().over);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(PlayerManager::Instance()->player.Coins(), coins) << "the reward continues the run instead";
  EXPECT_EQ(Run().score, 10);
  // The time scale alone does not prove that the car drives again, so its position is compared
  // over a second.
  const float z = Car().transform()->position().z;
  Seconds(1.0);
  EXPECT_GT(Car().transform()->position().z, z + 5.0f);
  EXPECT_TRUE(Reach("btnPause")) << "the HUD answers again";
}

TEST_F(OverTest, DecliningShowsTheResultsWithTheRunsFigures) {
  StartRun(0, Map::Type::One);
  EmptyRoad();
  Run().score = 15;
  Run().coins = 42;
  Run().miss = 3;
  Run().distance = 12.34f;
  Run().highSpeedAll = 7.0f;
  Crash();
  ASSERT_TRUE(RunUntil([] { return On(Over(), "imgCrashed"); }, 3.0));
  TapNow("btnCancel");
  EXPECT_FALSE(On(Over(), "imgCrashed"));
  EXPECT_TRUE(On(Over(), "imgOver"));
  // No higher score is stored, so the run's 15 appears as the best one too. Distance and high
  // speed get one decimal, 12.34 becoming "12.3", without the units the pause screen adds.
  const struct {
    const char* text;
    const char* shown;
  } figures[] = {{"txtScore", "15"}, {"txtCoins", "42"},     {"txtHightScore", "15"},
                 {"txtDistance", "12.3"}, {"txtMiss", "3"}, {"txtHighSpeed", "7.0"}};
  for (const auto& f : figures) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(Text(Over(), f.text), f.shown);
  }
  EXPECT_EQ(Time::TimeScale(), 0.0f) << "the results keep the game stopped";
}

TEST_F(OverTest, TheResultsRestartTheRunOrLeaveForTheGarage) {
  const struct {
    const char* button;
    const char* scene;
  } cases[] = {{"btnRestart", "Play1"}, {"btnMenu", "Garage"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    StartRun(1, Map::Type::Timer);
    // A restart loads a scene of the same name, so only a different instance id tells the new run
    // from the old one.
    const int before = GamePlay::Instance()->instanceId();
    Run().CarTimeOver();
    TapNow(c.button);
    Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, c.scene);
    // The garage may have no GamePlay at all, so the instance is tested before its id is read.
    EXPECT_TRUE(!GamePlay::Instance() || GamePlay::Instance()->instanceId() != before) << "a new scene";
    if (std::string(c.scene) == "Play1") {
      EXPECT_EQ(Time::TimeScale(), 1.0f);
      EXPECT_EQ(Run().time, 60);
    }
  }
}

TEST_F(OverTest, ATimeOutShowsTheResultsAtOnceWithoutTheCrashPanelOrAnInterstitial) {
  StartRun(0, Map::Type::Timer);
  EmptyRoad();
  // The clock has a single step left, so the run ends through its own countdown and not through a
  // direct call to CarTimeOver.
  Run().time = 1;
  Run().timer = 0.05f;
  ASSERT_TRUE(RunUntil([] { return Run().time == 0; }, 1.0));
  EXPECT_TRUE(Over().PanelShown());
  EXPECT_TRUE(Over().TimeOutShown());
  EXPECT_TRUE(On(Over(), "imgOver"));
  EXPECT_FALSE(On(Over(), "imgBroken"));
  EXPECT_FALSE(On(Over(), "imgCrashed"));
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  // Twice the crash delay, long enough for a crash panel or an interstitial that was merely late
  // to appear.
  Seconds(3.0);
  EXPECT_FALSE(On(Over(), "imgCrashed"));
  EXPECT_FALSE(Logged("Ads: interstitial requested"));
}

TEST_F(OverTest, TheResultsButtonsReachThePlatform) {
  StartRun(0, Map::Type::Two);
  Run().CarTimeOver();
  Frame();
  // The buttons are tapped one after another on the same results panel, so none of them may close
  // it. The best score asked for is 0 because nothing was scored.
  const struct {
    const char* button;
    const char* line;
  } cases[] = {{"btnRate", "Rate: com.torvane.lu"},
               {"btnShare", "ShareOther:com.torvane.lu"},
               {"btnTG", "Download: com.torvane.car.lu"},
               {"btnRank", "Leaderboards requested: best 0, type 1 (no leaderboard service on this platform)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    TapNow(c.button);
    EXPECT_TRUE(Logged(c.line));
  }
}

}  // namespace
}  // namespace screenstest
