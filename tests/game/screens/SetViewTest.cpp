/*
 * Drives the settings window through its on-screen controls and checks that choices reach the
 * places that depend on them: the text shown, the manager or tuning the game reads, the stored
 * preferences and, for the sliders, the database file. The tests open the window with btnSet and
 * look up the view and the manager through their singletons. Fixtures that need another starting
 * state seed preferences through SeedPrefs. Several tests depend on order, because a value has to
 * be in place before the window opens or a button is tapped.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/input/Input.h"
#include "engine/ui/ControlDirectory.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "game/progress/PrefStore.h"
#include "game/progress/Set.h"
#include "game/replay/GhostCar.h"
#include "game/run/TiltTuning.h"
#include "game/run/SoundManager.h"
#include "game/screens/SetView.h"
#include "sdk/core/SDKConfig.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/screens/GarageFixture.h"

namespace garagetest {
namespace {

// Settings() gives what the window shows and Stored() what the game keeps, so a test can change
// one and look at the other.
class SetViewTest : public GarageTest {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it.
  void OpenSettings() {
    Frame();
    TapNow("btnSet");
    ASSERT_TRUE(Settings().PanelShown());
  }
  static SetView& Settings() { return *SetViewPresenter::Instance()->view(); }
  static SetManager& Stored() { return *SetManager::Instance(); }
};

// Each switch is tried from both states, because the text on opening and the text after a tap
// differ in case as well as in meaning.
TEST_F(SetViewTest, OpeningWritesCapitalsAndTogglingWritesLowerCase) {
  const struct {
    const char* button;
    const char* text;
    bool startOn;  // sound on (not muted), or mirrors on
    const char* opened;
    const char* toggled;
  } cases[] = {
      {"btnSound", "txtSound", true, "On", "off"},    {"btnSound", "txtSound", false, "Off", "on"},
      {"btnMirrors", "txtMirrors", true, "On", "off"}, {"btnMirrors", "txtMirrors", false, "Off", "on"},
  };
  Frame();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.startOn ? " on" : " off"));
    // The manager stores mute, the opposite of startOn: a sound row with startOn true stores
    // SoundMute(false). Mirror rows leave the sound unmuted and sound rows leave the mirrors off.
    // Both are written while the window is shut, so the text checked next is the one set on
    // opening.
    Stored().SoundMute(std::string(c.button) == "btnSound" ? !c.startOn : false);
    Stored().UseMirrors(std::string(c.button) == "btnMirrors" && c.startOn);
    TapNow("btnSet");
    EXPECT_EQ(Text(Settings(), c.text), c.opened);
    TapNow(c.button);
    EXPECT_EQ(Text(Settings(), c.text), c.toggled);
    // Mute is turned back into "on" here, so that both switches compare with startOn in the same
    // way.
    const bool nowOn = std::string(c.button) == "btnSound" ? !Stored().SoundMute() : Stored().UseMirrors();
    EXPECT_EQ(nowOn, !c.startOn);
    TapNow("btnClose");
    EXPECT_FALSE(Settings().PanelShown());
  }
  // The last row starts with the mirrors off and taps once, so they end up on. The preference
  // holds a word, not a number.
  EXPECT_EQ(engine::PlayerPrefs::GetString("STR_MIRRORS"), "true");
}

// The stored 1 and 0 differ from each other and from the picks 2 and 3, so neither swapped
// dropdowns nor an ignored pick can pass.
TEST_F(SetViewTest, TheCameraAndControlChoicesAreStoredForTheNextRun) {
  Stored().CameraType(1);
  Stored().ControlType(0);
  OpenSettings();
  EXPECT_EQ(Settings().dropCamera->value(), 1);
  EXPECT_EQ(Settings().dropControl->value(), 0);
  engine::ControlDirectory::FindVisible("dropControl")->select(2);
  engine::ControlDirectory::FindVisible("dropCamera")->select(3);
  Frame();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("STR_CONTROL"), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("STR_CAMERA"), 3);
  EXPECT_EQ(Stored().ControlType(), 2);
  EXPECT_EQ(Stored().CameraType(), 3);
}

// A launch with the sound switched off.
class MutedSetViewTest : public SetViewTest {
 protected:
  void SeedPrefs() override { PrefStore::SetBool("Mute", true); }
};

// The check before the window opens shows that the muted launch left the music silent, so what
// plays after the first tap was started by the switch.
TEST_F(MutedSetViewTest, SoundSwitchedOnInTheWindowBringsTheMusicBack) {
  Frame();
  ASSERT_FALSE(SoundManager::Instance()->isBGMPlaying());
  OpenSettings();
  TapNow("btnSound");
  EXPECT_TRUE(SoundManager::Instance()->isBGMPlaying());
  TapNow("btnSound");
  EXPECT_FALSE(SoundManager::Instance()->isBGMPlaying());
}

TEST_F(SetViewTest, ThePrivacyButtonOpensTheConfiguredAddressOrSaysThereIsNone) {
  OpenSettings();
  TapNow("btnPrivate");
  EXPECT_EQ(Count("Privacy policy requested: no address is set (app.privacyUrl)"), 1);
  engine::Settings::Set("app.privacyUrl", "https://lu.example/privacy");
  ZentuSDK::Config::SDKConfig::Reset();  // the SDK reads its pages when its configuration is made
  TapNow("btnPrivate");
  EXPECT_EQ(Count("OpenURL: https://lu.example/privacy"), 1);
}

// A player the consent-region service placed in the EEA, who accepted personalised ads then.
class SetViewInTheEeaTest : public SetViewTest {
 protected:
  void SeedPrefs() override { engine::PlayerPrefs::SetInt("EU", 1); }
};

TEST_F(SetViewInTheEeaTest, ThePrivacyButtonAsksForConsentAgainAndTheNewAnswerCountsAtOnce) {
  OpenSettings();
  TapNow("btnPrivate");
  EXPECT_EQ(Count("OpenURL: "), 0);
  TapNow("btnAdsPersonalization");
  TapNow("btnGDPRClose");
  EXPECT_TRUE(Logged("GDPRAccpet Result: False"));
  // The default of -1 tells a missing key from a stored refusal, which is 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("EU_AcceptPersonalizedAds", -1), 0);
  EXPECT_TRUE(Settings().PanelShown()) << "back on the settings window";
}

}  // namespace
}  // namespace garagetest

namespace garagetest {
namespace {

// Adds nothing to the fixture; it gives the driving options a suite name of their own.
class DrivingSettingsTest : public SetViewTest {};

// Unlike the sound and mirror texts, this one keeps its capital after a tap.
TEST_F(DrivingSettingsTest, TheGhostSwitchIsOffUntilTurnedOnAndIsStored) {
  OpenSettings();
  EXPECT_EQ(Text(Settings(), "txtGhost"), "Off");
  TapNow("btnGhost");
  EXPECT_EQ(Text(Settings(), "txtGhost"), "On");
  EXPECT_EQ(engine::PlayerPrefs::GetString(GhostCar::STR_GHOST), "true");
  TapNow("btnGhost");
  EXPECT_EQ(Text(Settings(), "txtGhost"), "Off");
  EXPECT_FALSE(GhostCar::Enabled());
}

TEST_F(DrivingSettingsTest, CalibrateTakesTheWayTheDeviceIsHeldNowAsStraightAhead) {
  OpenSettings();
  EXPECT_EQ(Text(Settings(), "txtTiltNeutral"), "0\u00b0");
  // Leaning 20 degrees right: sin 20° and cos 20° of a g.
  engine::Input::SetAcceleration({0.342f, 0.0f, -0.9397f});
  // The acceleration has to be set before this tap, which takes the current lean as neutral.
  TapNow("btnCalibrate");
  // The angle comes from the ratio of the two components: atan(0.342 / 0.9397) is 20 degrees, with
  // the tolerance covering the rounded inputs.
  EXPECT_NEAR(TiltTuning::Load().neutralDegrees, 20.0f, 0.01f);
  EXPECT_EQ(Text(Settings(), "txtTiltNeutral"), "20\u00b0");
  EXPECT_EQ(TiltTuning::Load().stickNeutral, 0.0f) << "no gamepad, no stick to calibrate";
}

TEST_F(DrivingSettingsTest, TheSlidersStoreSensitivityAndDeadZoneAndShowThem) {
  OpenSettings();
  EXPECT_EQ(Text(Settings(), "txtSensitivity"), "1.0\u00d7") << "the defaults";
  EXPECT_EQ(Text(Settings(), "txtDeadZone"), "0%");
  const struct {
    const char* slider;
    int step;
    const char* text;
    const char* shows;
  } cases[] = {{"sliderSensitivity", 15, "txtSensitivity", "2.0\u00d7"}, {"sliderDeadZone", 3, "txtDeadZone", "15%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider);
    const engine::ControlActions* slider = engine::ControlDirectory::FindVisible(c.slider);
    ASSERT_NE(slider, nullptr);
    // select takes a step number, not a value: step 3 of the dead zone is stored as 0.15, so one
    // step is 0.05.
    slider->select(c.step);
    EXPECT_EQ(Text(Settings(), c.text), c.shows);
  }
  const TiltTuning stored = TiltTuning::Load();
  EXPECT_NEAR(stored.sensitivity, 2.0f, 1e-5f);
  EXPECT_NEAR(stored.deadZone, 0.15f, 1e-5f);
  // Opened again, the window shows what is stored.
  TapNow("btnClose");
  TapNow("btnSet");
  EXPECT_NEAR(Settings().sliderSensitivity->value(), 2.0f, 1e-5f);
  EXPECT_EQ(Text(Settings(), "txtDeadZone"), "15%");
}

TEST_F(DrivingSettingsTest, ASliderIsWrittenToDiskWhenLetGoOrWhenTheWindowCloses) {
  const std::string file = folder.file("prefs.db");
  // Reads the row straight from the database file, past the values held in memory, and gives an
  // empty text while the key has no row.
  const auto onDisk = [&file](const char* key) {
    return engine::test::RawDatabase(file).Text(std::string("SELECT value FROM prefs WHERE key = '") + key + "'");
  };
  OpenSettings();
  ASSERT_EQ(onDisk(TiltTuning::STR_TILTSENSITIVITY), "") << "nothing stored yet";

  // A finger drags the sensitivity from the middle of the track to its right end.
  const engine::Slider& sensitivity = *Settings().sliderSensitivity;
  const engine::Vector2 middle = sensitivity.rectTransform()->screenCenter();
  engine::Input::InjectPointer(engine::TouchPhase::Began, middle, 1);
  Frame();
  // The finger goes 1000 to the right, past the end of the track, and the value stops at
  // kMaxSensitivity.
  engine::Input::InjectPointer(engine::TouchPhase::Moved, middle + engine::Vector2{1000.0f, 0.0f}, 1);
  Frame();
  EXPECT_NEAR(TiltTuning::Load().sensitivity, TiltTuning::kMaxSensitivity, 1e-5f) << "the game sees it at once";
  EXPECT_EQ(onDisk(TiltTuning::STR_TILTSENSITIVITY), "") << "not while the finger moves";
  // The finger lifts where it already was, so the value stays the same and only the release can
  // cause the write.
  engine::Input::InjectPointer(engine::TouchPhase::Ended, middle + engine::Vector2{1000.0f, 0.0f}, 1);
  Frame();
  // std::stof throws on an empty text, so a value that never reached the file fails the test here
  // too.
  EXPECT_NEAR(std::stof(onDisk(TiltTuning::STR_TILTSENSITIVITY)), TiltTuning::kMaxSensitivity, 1e-5f);

  // Steps that no finger lets go of (a script, or the keys with the focus) go when the window closes.
  engine::ControlDirectory::FindVisible("sliderDeadZone")->select(2);
  Frame();
  EXPECT_NEAR(TiltTuning::Load().deadZone, 0.1f, 1e-5f);
  TapNow("btnClose");
  EXPECT_NEAR(std::stof(onDisk(TiltTuning::STR_TILTDEADZONE)), 0.1f, 1e-5f);
}

}  // namespace
}  // namespace garagetest
