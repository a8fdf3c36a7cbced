#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/progress/Set.h"
#include "game/run/DesktopControls.h"
#include "game/run/TiltTuning.h"
#include "game/screens/PauseView.h"
#include "tests/game/run/RoadFixture.h"

namespace roadtest {
namespace {

// A device leaning sideways by `degrees`, held a little toward the player.
engine::Vector3 Leaning(float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  return {0.95f * std::sin(a), -0.3f, -0.95f * std::cos(a)};
}

class TiltTuningTest : public RoadTest {
 protected:
  void UseScheme(int scheme) {
    SetManager::Instance()->ControlType(scheme);
    PauseViewPresenter::Instance()->SetDefController();
  }
  // The steering a tilt held from the start gives in a run that starts with the tuning stored,
  // once the smoothing has settled.
  float TiltSteer(const TiltTuning& tuning, engine::Vector3 tilt) {
    tuning.Store();
    engine::Input::SetAcceleration(tilt);
    StartRun(0, Map::Type::No);
    UseScheme(0);
    Seconds(3.0);
    return Input().steerInput;
  }
  // The steering the gamepad's left stick gives, as the desktop controls pass it on, in the
  // buttons scheme (where tilt, which the stick also leans, steers nothing).
  float StickSteer(const TiltTuning& tuning, float stick) {
    tuning.Store();
    StartRun(0, Map::Type::No);
    UseScheme(1);
    engine::InputState& pad = engine::InputDevices::Active()->state();
    pad.SetGamepadConnected(true);
    pad.SetGamepadAxis(engine::GamepadAxis::LeftX, stick);
    Frame();
    Frame();
    const float steer = Input().steerInput;
    pad.SetGamepadConnected(false);
    return steer;
  }
};

TEST_F(TiltTuningTest, CalibratingAtALeanMakesThatLeanSteerStraight) {
  for (const float lean : {-25.0f, 8.0f, 40.0f}) {
    SCOPED_TRACE(lean);
    TiltTuning calibrated;
    calibrated.neutralDegrees = TiltTuning::LeanDegrees(Leaning(lean));
    EXPECT_NEAR(calibrated.neutralDegrees, lean, 1e-3f);
    EXPECT_NEAR(TiltSteer({}, Leaning(lean)), lean > 0 ? 1.0f : -1.0f, 0.01f) << "uncalibrated, that lean is a turn";
    EXPECT_NEAR(TiltSteer(calibrated, Leaning(lean)), 0.0f, 1e-4f);
    // From there, leaning further right steers right, as from level it would.
    EXPECT_NEAR(TiltSteer(calibrated, Leaning(lean + 3.0f)), TiltSteer({}, Leaning(3.0f)), 0.02f);
  }
}

TEST_F(TiltTuningTest, SensitivityMultipliesTheSteeringOfATilt) {
  const engine::Vector3 small{0.02f, 0.0f, -1.0f};
  const float plain = TiltSteer({}, small);
  EXPECT_NEAR(plain, 0.2f, 1e-4f);
  TiltTuning doubled;
  doubled.sensitivity = 2.0f;
  EXPECT_FLOAT_EQ(TiltSteer(doubled, small), 2.0f * plain);
  TiltTuning halved;
  halved.sensitivity = 0.5f;
  EXPECT_FLOAT_EQ(TiltSteer(halved, small), 0.5f * plain);
}

TEST_F(TiltTuningTest, TheDeadZoneSwallowsATiltInsideItAndSteersFromZeroBeyondIt) {
  TiltTuning dead;
  dead.deadZone = 0.3f;
  // 0.02 g steers 0.2 of full lock, inside the zone; 0.065 g steers 0.65, beyond it.
  EXPECT_FLOAT_EQ(TiltSteer(dead, {0.02f, 0.0f, -1.0f}), 0.0f);
  EXPECT_FLOAT_EQ(TiltSteer(dead, {-0.02f, 0.0f, -1.0f}), 0.0f);
  EXPECT_NEAR(TiltSteer(dead, {0.065f, 0.0f, -1.0f}), (0.65f - 0.3f) / 0.7f, 1e-3f);
  EXPECT_NEAR(TiltSteer(dead, {0.2f, 0.0f, -1.0f}), 1.0f, 1e-3f) << "full lock is still reached";
}

TEST_F(TiltTuningTest, TheGamepadStickIsTunedAsTiltIs) {
  const struct {
    const char* name;
    TiltTuning tuning;
    float stick;
    float steer;
  } cases[] = {
      {"untuned", {}, 0.4f, 0.4f},
      {"calibrated at a stick resting right", {.stickNeutral = 0.3f}, 0.3f, 0.0f},
      {"twice as sensitive", {.sensitivity = 2.0f}, 0.2f, 0.4f},
      {"inside the dead zone", {.deadZone = 0.3f}, 0.25f, 0.0f},
      {"beyond the dead zone", {.deadZone = 0.3f}, -0.65f, -0.5f},
  };
  // With no pad there is no stick, wherever it was calibrated to rest.
  TiltTuning calibrated;
  calibrated.stickNeutral = 0.3f;
  calibrated.Store();
  StartRun(0, Map::Type::No);
  UseScheme(1);
  Seconds(0.5);
  EXPECT_EQ(Input().steerInput, 0.0f);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(StickSteer(c.tuning, c.stick), c.steer, 1e-5f);
  }
}

TEST(TiltTuning, TheDefaultsLeaveEveryReadingAsItIs) {
  const TiltTuning none;
  for (const float v : {0.0f, 0.1f, -0.37f, 1.0f, -2.5f, 1e-7f}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(none.Steer(v), v);
    const engine::Vector3 a{v, -0.5f, -0.8f};
    EXPECT_EQ(none.Level(a), a);
    if (std::fabs(v) <= 1.0f) {
      EXPECT_EQ(none.Stick(v), v);
    }
  }
}

TEST(TiltTuning, StoredValuesOutOfTheirRangeAreBroughtIntoIt) {
  engine::PlayerPrefs::Close();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float neutral, stick, sensitivity, deadZone;
    TiltTuning loaded;
  } cases[] = {
      {90.0f, 3.0f, 10.0f, 0.9f, {60.0f, 1.0f, 3.0f, 0.5f}},
      {-90.0f, -3.0f, 0.0f, -1.0f, {-60.0f, -1.0f, 0.5f, 0.0f}},
      {nan, nan, nan, nan, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.neutral);
    engine::PlayerPrefs::SetFloat(TiltTuning::STR_TILTNEUTRAL, c.neutral);
    engine::PlayerPrefs::SetFloat(TiltTuning::STR_STICKNEUTRAL, c.stick);
    engine::PlayerPrefs::SetFloat(TiltTuning::STR_TILTSENSITIVITY, c.sensitivity);
    engine::PlayerPrefs::SetFloat(TiltTuning::STR_TILTDEADZONE, c.deadZone);
    EXPECT_EQ(TiltTuning::Load(), c.loaded);
  }
  engine::PlayerPrefs::Close();
}

}  // namespace
}  // namespace roadtest
