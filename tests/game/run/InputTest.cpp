/*
 * Checks how touch buttons, tilt and the on-screen wheel become steering and braking. The first
 * group plays a real run: a scheme is chosen, a control pressed or the acceleration set, and
 * frames are run before the input system and the car are read. The second builds a lone steering
 * wheel in a bare engine and calls its press, drag and release methods directly, so its angles can
 * be worked out by hand. Many expected values count frames of 1/60 second, so adding or dropping a
 * frame changes them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/Set.h"
#include "game/run/SteeringWheel.h"
#include "game/screens/PauseView.h"
#include "tests/game/run/RoadFixture.h"

namespace roadtest {
namespace {

// Road fixture with a way to switch the control scheme: the setting is stored, then
// SetDefController applies it.
class InputTest : public RoadTest {
 protected:
  void UseScheme(int scheme) {
    SetManager::Instance()->ControlType(scheme);
    PauseViewPresenter::Instance()->SetDefController();
  }
};

TEST_F(InputTest, TheStoredSchemeChoosesTheSteeringSourceTheHudGroupAndTheWheelFlag) {
  StartRun(0, Map::Type::One);
  const struct {
    int scheme;
    bool tilt, buttons, wheel;
  } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}};
  // The checks follow UseScheme with no frame between, so the switch has to be complete when it
  // returns. The car's wheelControl is on for both buttons and wheel, and off only for tilt.
  for (const auto& c : cases) {
    UseScheme(c.scheme);
    EXPECT_EQ(Input().accelInput, c.tilt) << c.scheme;
    EXPECT_EQ(Input().arrowInput, c.buttons) << c.scheme;
    EXPECT_EQ(Input().sWheelControl, c.wheel) << c.scheme;
    EXPECT_EQ(Input().gControll->activeSelf(), c.tilt) << c.scheme;
    EXPECT_EQ(Input().aControll->activeSelf(), c.buttons) << c.scheme;
    EXPECT_EQ(Input().wControll->activeSelf(), c.wheel) << c.scheme;
    EXPECT_EQ(Car().wheelControl, c.scheme != 0) << c.scheme;
  }
  EXPECT_EQ(Input().controllType, InputType::Mobile);
}

TEST_F(InputTest, SteeringButtonsRampToFullLockInAFifthOfASecondAndEaseBack) {
  StartRun(0, Map::Type::One);
  UseScheme(1);
  Press("btnSteerLeft");
  Seconds(0.1);
  // Six frames at 5/60 each give 0.5, so the frame that sees the press already ramps. Twelve more
  // would reach -1.5, and the limit holds it at -1.
  EXPECT_NEAR(Input().steerInput, -0.5f, 1e-4f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(Input().steerInput, -1.0f);
  // The other button first snaps the steer back to straight, then ramps it.
  Press("btnSteerRight");
  // The right press and the left release both act in the next frame, so the steer never gets a
  // frame of easing between them.
  Release("btnSteerLeft");
  Frame();
  EXPECT_FLOAT_EQ(Input().steerInput, 0.0f);
  Frame();
  EXPECT_NEAR(Input().steerInput, 5.0f / 60.0f, 1e-5f);
  Release("btnSteerRight");
  const float before = Input().steerInput;
  Frame();
  // Easing takes 5/60 of what is left per frame, not a fixed step: 0.0833 becomes about 0.0764.
  EXPECT_NEAR(Input().steerInput, before * (1.0f - 5.0f / 60.0f), 1e-6f);
}

TEST_F(InputTest, TiltSteersThroughItsSmoothingAndStopsWhenAnotherSchemeIsChosen) {
  StartRun(0, Map::Type::One);
  UseScheme(0);
  const float x = Car().transform()->position().x;
  engine::Input::SetAcceleration({0.1f, 0.0f, -0.99f});
  Seconds(0.5);
  // Half a second of smoothing toward 0.1 g, which is full steer.
  EXPECT_NEAR(Input().steerInput, 1.0f - std::pow(1.0f - 1.0f / 30.0f, 30.0f), 1e-3f);
  EXPECT_GT(Car().transform()->position().x, x);
  Seconds(2.5);
  // After 180 frames in all, about 0.002 of the gap is left, well inside the tolerance.
  EXPECT_NEAR(Input().steerInput, 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(Input().GetAxisH, Input().steerInput);

  UseScheme(2);
  // Tilted the other way and harder, so a scheme that still listened to tilt would show a negative
  // steer.
  engine::Input::SetAcceleration({-0.2f, 0.0f, -0.98f});
  Seconds(0.5);
  EXPECT_FLOAT_EQ(Input().steerInput, 0.0f);  // the wheel at rest
}

TEST_F(InputTest, BrakeButtonsBrakeAndLightTheRearLight) {
  StartRun(0, Map::Type::One);
  // No scheme is chosen here, so the pedals ending in G, those of tilt steering, rely on tilt
  // being the scheme a fresh store gives.
  Press("btnThrottleG");
  Seconds(2.0);
  Release("btnThrottleG");
  Press("btnBrakeG");
  Frame();
  EXPECT_EQ(Input().handBrake, 1);
  EXPECT_TRUE(Car().rearLight->activeSelf());
  const float speed = Car().speed;
  Steps(10);
  // Ten physics steps take off Brake * 0.2, or 0.02 of Brake a step. Steps counts physics steps
  // because frames do not match them one to one.
  EXPECT_NEAR(Car().speed, speed - Car().Brake * 0.2f, 1e-3f);
  Release("btnBrakeG");
  Frame();
  EXPECT_EQ(Input().handBrake, 0);
  EXPECT_FALSE(Car().rearLight->activeSelf());
}

// The wheel on its own, an image centred at (100, 100) of a 1280×720 screen, driven by a finger's
// press, drags and release.
class SteeringWheelTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(1280, 720);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* image = engine::GameObject::Create("Wheel", canvas->transform());
    auto* rect = image->AddComponent<engine::RectTransform>();
    // With both anchors at zero, anchoredPosition counts from the canvas corner, which puts the
    // centre at (100, 100) for the angles below.
    rect->SetAnchors(engine::Vector2::Zero(), engine::Vector2::Zero());
    rect->anchoredPosition = {100.0f, 100.0f};
    rect->sizeDelta = {200.0f, 200.0f};
    wheel = image->AddComponent<SteeringWheel>();
    wheel->UI_Element = image->AddComponent<engine::Image>();
    engine.Frame(1.0 / 60.0);
  }
  engine::Engine engine;
  // Owned by its game object in the engine; the fixture only points to it.
  SteeringWheel* wheel = nullptr;
};

TEST_F(SteeringWheelTest, AFingerTurnsTheWheelByItsAngleAroundTheCentre) {
  wheel->PressEvent({100.0f, 200.0f});  // straight up
  wheel->DragEvent({200.0f, 100.0f});   // a quarter turn clockwise
  EXPECT_NEAR(wheel->GetAngle(), 90.0f, 1e-3f);
  // The value is the angle as a share of the 200 degree lock: 90 / 200 = 0.45.
  EXPECT_NEAR(wheel->GetClampedValue(), 90.0f / 200.0f, 1e-5f);
  // Within 20 pixels of the centre a drag turns nothing but takes the finger's new angle.
  wheel->DragEvent({110.0f, 95.0f});
  // The finger is at offset (10, -5), about 11 pixels out and 116.565 degrees clockwise from the
  // top. That becomes the start of the next drag.
  EXPECT_NEAR(wheel->GetAngle(), 90.0f, 1e-3f);
  wheel->DragEvent({200.0f, 0.0f});  // from 116.6 degrees to 135
  EXPECT_NEAR(wheel->GetAngle(), 90.0f + (135.0f - 116.565f), 1e-2f);
  // On the left of the centre a growing angle turns it back the other way.
  wheel->PressEvent({100.0f, 200.0f});
  wheel->DragEvent({0.0f, 100.0f});
  EXPECT_NEAR(wheel->GetAngle(), 108.435f - 90.0f, 1e-2f);
  // The lock holds it at 200 degrees.
  wheel->wheelAngle = 195.0f;
  // From 195 degrees a quarter turn would give 285.
  wheel->PressEvent({100.0f, 200.0f});
  wheel->DragEvent({200.0f, 100.0f});
  EXPECT_FLOAT_EQ(wheel->GetAngle(), 200.0f);
}

TEST_F(SteeringWheelTest, LetGoAtOneHundredFiftyDegreesItIsBackAtTheCentreInThreeQuarterSeconds) {
  wheel->wheelAngle = 150.0f;
  // Press and release at the same point turn nothing, so the return starts from exactly 150
  // degrees.
  wheel->PressEvent({100.0f, 200.0f});
  wheel->ReleaseEvent({100.0f, 200.0f});
  EXPECT_FALSE(wheel->wheelBeingHeld);
  // 150 degrees in 45 frames is 200 degrees a second, or 3.33 a frame. After 44 frames about 3.33
  // degrees remain, and the next frame lands on the centre.
  for (int frame = 0; frame < 44; ++frame) engine.Frame(1.0 / 60.0);
  EXPECT_GT(wheel->GetAngle(), 0.0f);
  engine.Frame(1.0 / 60.0);
  EXPECT_NEAR(wheel->GetAngle(), 0.0f, 1e-3f);
  EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace roadtest
