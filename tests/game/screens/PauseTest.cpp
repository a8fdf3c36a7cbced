/*
 * Follows the pause screen from opening to leaving: the game stops, the HUD gives way, settings
 * act on the running game at once and are stored, and restarting or quitting ends the run. Tests
 * start a run, open the pause and then compare several places that must agree: the texts on the
 * screen, live objects such as the car and the input, and PlayerPrefs. The time scale is 0 while
 * the pause is up, so its buttons and the loading delay have to work without game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Dropdown.h"
#include "game/progress/Player.h"
#include "game/progress/PrefStore.h"
#include "game/run/LineCarAudio.h"
#include "game/run/SoundManager.h"
#include "game/screens/LoadingView.h"
#include "game/screens/OverView.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screenstest {
namespace {

using engine::Time;

class PauseTest : public ScreensTest {
 protected:
  // A failed ASSERT leaves only this helper; the calling test carries on.
  void OpenPause() {
    TapNow("btnPause");
    ASSERT_TRUE(Pause().PanelShown());
  }
  // Selects nothing when the control is out of reach, so the checks after the call are what reveal
  // a choice that never arrived.
  void Select(const std::string& drop, int index) {
    if (const engine::ControlActions* actions = Reach(drop)) actions->select(index);
  }
  // Gives an empty name while there is no source or no clip yet, which simply fails a comparison.
  // The SoundManager itself must exist.
  static std::string LastSound() {
    const SoundManager* sound = SoundManager::Instance();
    return sound->btnAudioSource && sound->btnAudioSource->clip() ? sound->btnAudioSource->clip()->name() : "";
  }
};

TEST_F(PauseTest, PauseStopsTheGameAndResumeStartsItAgain) {
  StartRun(0, Map::Type::No);
  // Time scale and state are noted together before, during and after the pause, then compared as
  // one sequence, so neither may change without the other.
  std::vector<std::pair<float, GameState>> seen;
  auto note = [&] { seen.emplace_back(Time::TimeScale(), Run().GameState()); };
  note();
  TapNow("btnPause");
  note();
  EXPECT_TRUE(Pause().PanelShown());
  EXPECT_FALSE(Hud().PanelShown()) << "the driving controls hide behind the pause screen";
  const float z = Car().transform()->position().z;
  Seconds(1.0);
  // Compared exactly, because with the clock stopped the car may not move at all.
  EXPECT_EQ(Car().transform()->position().z, z);
  TapNow("btnResume");
  note();
  EXPECT_FALSE(Pause().PanelShown());
  EXPECT_TRUE(Hud().PanelShown());
  EXPECT_EQ(seen, (std::vector<std::pair<float, GameState>>{
                      {1.0f, GameState::PLAY}, {0.0f, GameState::PAUSE}, {1.0f, GameState::PLAY}}));
  Seconds(0.5);
  EXPECT_GT(Car().transform()->position().z, z);
}

TEST_F(PauseTest, AControlHeldWhenThePauseOpensIsLetGo) {
  StartRun(0, Map::Type::No);
  UseScheme(1);
  // The test never releases these two, so only the opening of the pause can let them go.
  Press("btnThrottleA");
  Press("btnSteerRight");
  Frame();
  ASSERT_EQ(Input().motorInput, 1.0f);
  TapNow("btnPause");
  EXPECT_EQ(Input().motorInput, 0.0f);
  EXPECT_FALSE(Input().right);
  TapNow("btnResume");
  EXPECT_EQ(Input().motorInput, 0.0f) << "no finger holds it any more";
}

TEST_F(PauseTest, ThePauseScreenShowsTheRunSoFar) {
  StartRun(0, Map::Type::One);
  // The values show rounding, not cutting off: 12.345 gives "12.3", 0.04 gives "0.0" and 3.456
  // gives "3.5".
  const struct {
    int score, miss;
    float distance, highSpeed;
    const char *shownDistance, *shownHighSpeed;
  } cases[] = {{35, 7, 12.345f, 7.0f, "12.3KM", "7.0SEC"}, {0, 0, 0.04f, 3.456f, "0.0KM", "3.5SEC"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shownDistance);
    Run().score = c.score;
    Run().miss = c.miss;
    Run().distance = c.distance;
    Run().highSpeedAll = c.highSpeed;
    // The second round calls this with the panel already open, so the texts must be filled on
    // every call and not just on the first opening.
    PauseViewPresenter::Instance()->ShowPanel();
    EXPECT_EQ(Text(Pause(), "txtScore"), std::to_string(c.score));
    EXPECT_EQ(Text(Pause(), "txtDistance"), c.shownDistance);
    EXPECT_EQ(Text(Pause(), "txtMiss"), std::to_string(c.miss));
    EXPECT_EQ(Text(Pause(), "txtHightSpeed"), c.shownHighSpeed);
  }
}

TEST_F(PauseTest, SoundAndMirrorsToggleAtOnceAndEachChoiceClicks) {
  StartRun(0, Map::Type::No);
  OpenPause();
  EXPECT_EQ(Text(Pause(), "txtSound"), "On");
  EXPECT_EQ(Text(Pause(), "txtMirrors"), "Off");
  TapNow("btnShowSet");
  ASSERT_TRUE(On(Pause(), "imgSet"));

  TapNow("btnSound");
  EXPECT_EQ(Text(Pause(), "txtSound"), "Off");
  EXPECT_TRUE(SetManager::Instance()->SoundMute());
  // The switch is stored as the text "true", not as a number.
  EXPECT_EQ(engine::PlayerPrefs::GetString(Set::STR_MUTE, ""), "true");
  EXPECT_TRUE(Car().lineCarAudio->source->mute()) << "the engine falls silent at once";
  TapNow("btnSound");
  EXPECT_EQ(Text(Pause(), "txtSound"), "On");
  EXPECT_FALSE(Car().lineCarAudio->source->mute());
  // Read once the sound is back on: the clip last given to the button source is the click.
  EXPECT_EQ(LastSound(), "click");

  TapNow("btnMirrors");
  EXPECT_EQ(Text(Pause(), "txtMirrors"), "On");
  EXPECT_TRUE(Car().backCamera->activeSelf()) << "the mirror shows at once";
  EXPECT_EQ(engine::PlayerPrefs::GetString(Set::STR_MIRRORS, ""), "true");
  TapNow("btnMirrors");
  EXPECT_EQ(Text(Pause(), "txtMirrors"), "Off");
  EXPECT_FALSE(Car().backCamera->activeSelf());
}

TEST_F(PauseTest, ChoosingASchemeOrACameraTakesEffectAtOnceAndIsStored) {
  StartRun(0, Map::Type::No);
  OpenPause();
  TapNow("btnShowSet");
  EXPECT_EQ(Pause().dropControl->value(), 0);
  // Index 2 is the wheel. The checks cover both sides of the change: the wheel's flag and controls
  // come on, and those of the tilt scheme go off.
  Select("dropControl", 2);
  Frame();
  EXPECT_TRUE(Input().sWheelControl);
  EXPECT_FALSE(Input().accelInput);
  EXPECT_TRUE(Input().wControll->activeSelf());
  EXPECT_FALSE(Input().gControll->activeSelf());
  EXPECT_TRUE(Car().wheelControl);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Set::STR_CONTROL, -1), 2);

  Select("dropCamera", 3);
  Frame();
  EXPECT_EQ(Run().currentCameraParentIndex, 3);
  // The index and the parent in use are checked separately, since the number alone would not show
  // that the camera has changed places.
  EXPECT_EQ(Run().tran, Run().cameraParent[3]);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Set::STR_CAMERA, -1), 3);

  TapNow("btnCloseSet");
  TapNow("btnResume");
  // The HUD is hidden during the pause, so the new scheme's buttons can be reached only after
  // resuming.
  EXPECT_TRUE(Reach("btnThrottleW")) << "the wheel's controls are up";
  // Opened again, the screen shows the choices as they stand.
  OpenPause();
  EXPECT_EQ(Pause().dropControl->value(), 2);
  EXPECT_EQ(Pause().dropCamera->value(), 3);
}

TEST_F(PauseTest, OpeningThePauseShowsTheStoredChoicesWithoutChangingThem) {
  // Both choices are stored before the run starts, so the run begins with them.
  SetManager::Instance()->ControlType(1);
  SetManager::Instance()->CameraType(2);
  StartRun(0, Map::Type::No);
  // One press moves the camera on by one, from the stored 2 to 3, and the pause screen must then
  // show 3.
  Press("btnCamera");
  Frame();
  Release("btnCamera");
  Frame();
  ASSERT_EQ(Run().currentCameraParentIndex, 3);
  OpenPause();
  EXPECT_EQ(Pause().dropControl->value(), 1);
  EXPECT_EQ(Pause().dropCamera->value(), 3);
  // Filling the dropdowns on opening must not count as a choice by the player: the camera stays at
  // 3 and the button scheme stays on.
  EXPECT_EQ(Run().currentCameraParentIndex, 3);
  EXPECT_TRUE(Input().arrowInput);
}

TEST_F(PauseTest, EscapeClosesAnOpenSubPanelBeforeItResumes) {
  StartRun(0, Map::Type::No);
  OpenPause();
  // Both rounds use the same pause. If Escape resumed the game in the first, the second button
  // could not be tapped.
  for (const char* open : {"btnShowSet", "btnShowRestart"}) {
    SCOPED_TRACE(open);
    TapNow(open);
    // Press and release each get a frame of their own, so the next round's Escape counts as a new
    // press.
    engine::Input::InjectKey(engine::Key::Escape, true);
    Frame();
    engine::Input::InjectKey(engine::Key::Escape, false);
    Frame();
    EXPECT_FALSE(On(Pause(), "imgSet"));
    EXPECT_FALSE(On(Pause(), "imgRestart"));
    EXPECT_TRUE(Pause().PanelShown());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
  }
}

TEST_F(PauseTest, RestartAsksFirstThenReloadsTheRunScene) {
  StartRun(1, Map::Type::One);
  Run().score = 40;
  const int before = GamePlay::Instance()->instanceId();
  OpenPause();
  TapNow("btnShowRestart");
  EXPECT_TRUE(On(Pause(), "imgRestart"));
  TapNow("btnNoRestart");
  EXPECT_FALSE(On(Pause(), "imgRestart"));
  EXPECT_TRUE(Pause().PanelShown());
  TapNow("btnShowRestart");
  TapNow("btnYesRestart");
  // There may be no instance while the scene changes, hence the test before the id. The scene name
  // is no help, as it is the same before and after.
  ASSERT_TRUE(RunUntil([&] { return GamePlay::Instance() && GamePlay::Instance()->instanceId() != before; }, 1.0));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Play1");
  EXPECT_EQ(Run().score, 0);
  ASSERT_TRUE(RunUntil([] { return Run().start; }, 4.0)) << "the countdown runs again";
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Logged("Ads: interstitial requested"));
}

TEST_F(PauseTest, QuittingThroughTheConfirmationLoadsTheGarageWithoutAnAdvertisement) {
  StartRun(0, Map::Type::One);
  OpenPause();
  // Nothing of the flow opens this confirmation; it works once it is shown.
  Pause().SetImageState("imgQuit", true);
  Frame();
  TapNow("btnNoQuit");
  EXPECT_FALSE(On(Pause(), "imgQuit"));
  Pause().SetImageState("imgQuit", true);
  Frame();
  TapNow("btnYesQuit");
  Frame();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Garage");
  EXPECT_FALSE(Logged("Ads: interstitial requested"));
  EXPECT_TRUE(Logged("Maro++ExitMenu"));
}

TEST_F(PauseTest, QuitAsksForAnInterstitialThenLoadsTheGarageAfterOneAndAHalfSecondsOfLoading) {
  PlayerManager::Instance()->player.Coins(1000);
  StartRun(0, Map::Type::One);
  Run().coins = 70;
  Run().score = 25;
  OpenPause();
  const double tapped = Time::RealtimeSinceStartup();
  // This button opens no confirmation: the interstitial is asked for and the loading screen is up
  // as soon as it is tapped.
  TapNow("btnShowQuit");
  EXPECT_EQ(Count("Ads: interstitial requested"), 1);
  ASSERT_NE(LoadingView::Instance(), nullptr);
  EXPECT_TRUE(LoadingView::Instance()->LoadingViewObj->activeSelf());
  EXPECT_EQ(Time::TimeScale(), 0.0f) << "the wait is in real time";
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == "Garage"; }, 3.0));
  // The time scale is 0 here, so a delay counted in game time would never end. The 0.1 s allowed
  // below leaves room for the frames around the load.
  EXPECT_GE(Time::RealtimeSinceStartup() - tapped, LoadingView::kLoadDelay);
  EXPECT_LT(Time::RealtimeSinceStartup() - tapped, LoadingView::kLoadDelay + 0.1);
  EXPECT_TRUE(Logged("Maro++ExitMenu"));
  // The run held 70 coins and a score of 25, yet the balance stays at 1000 and the best score at
  // 0.
  EXPECT_EQ(PlayerManager::Instance()->player.Coins(), 1000) << "nothing of the run is paid";
  EXPECT_EQ(PlayerManager::Instance()->player.Score0(), 0);
}

class BestScoresTest : public PauseTest {
 protected:
  void SeedPrefs() override {
    // Each mode gets a best of its own, 100, 101 and 102, so a figure taken from the wrong mode is
    // noticed.
    for (int mode : {0, 1, 2}) engine::PlayerPrefs::SetInt(PrefStore::Key(Player::STR_TYPESCORE, mode), 100 + mode);
  }
};

TEST_F(BestScoresTest, TheLeaderboardGetsTheModesBestAndTheFreeDriveSubmitsMinusOne) {
  // The free drive has no best score of its own and reports -1 instead.
  const struct {
    Map::Type type;
    int best;
  } cases[] = {{Map::Type::One, 100}, {Map::Type::Two, 101}, {Map::Type::Timer, 102}, {Map::Type::No, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.best);
    StartRun(0, c.type);
    EXPECT_EQ(OverViewPresenter::Score(), c.best);
    OpenPause();
    TapNow("btnRank");
    TapNow("btnLevel");
    const std::string best = std::to_string(c.best);
    // The best differs in each round, so a line logged earlier cannot satisfy a later check.
    EXPECT_TRUE(Logged("Leaderboards requested: best " + best + ", type 1 (no leaderboard service on this platform)"));
    EXPECT_TRUE(Logged("Achievements requested: best " + best + " (no achievements service on this platform)"));
    TapNow("btnResume");
  }
}

}  // namespace
}  // namespace screenstest
