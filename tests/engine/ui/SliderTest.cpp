/*
 * Drives a slider through injected touches, arrow keys and the control directory, and checks that
 * each way lands on a step within its range. SetUp builds the scene and records each reported
 * change in a list. Input is only injected by the tests; a frame has to run before the slider
 * shows its effect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlDirectory.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::GameObject;
using engine::Vector2;

// A slider from 0.5 to 3 in tenths, 400 wide around x 640 (on a 1280×720 screen the canvas is the
// screen), with a button to its right.
class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas();
    GameObject* track = Box("sliderSensitivity", canvas, {640, 360}, {400, 72});
    fill = GameObject::Create("Fill", track->transform())->AddComponent<engine::Image>();
    slider = track->AddComponent<engine::Slider>();
    slider->minValue = 0.5f;
    slider->maxValue = 3.0f;
    slider->step = 0.1f;
    slider->fill = fill;
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    right = MakeButton("btnRight", canvas, {1000, 360});
    Frame();
  }
  // The screen point at a fraction of the track.
  static Vector2 Along(float t) { return {440.0f + 400.0f * t, 360.0f}; }

  GameObject* canvas = nullptr;
  engine::Slider* slider = nullptr;
  engine::Image* fill = nullptr;
  engine::Button* right = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, AFingerSetsTheValueWhereItPressesAndDragsOnTheStepsAndTheFillFollows) {
  // 0.4 of the track is x 600, and 0.5 + 0.4 * 2.5 gives 1.5, already on a step.
  engine::Input::InjectPointer(engine::TouchPhase::Began, Along(0.4f), 1);
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 1.5f);
  EXPECT_NEAR(fill->fillAmount, 0.4f, 1e-5f);
  engine::Input::InjectPointer(engine::TouchPhase::Moved, Along(0.83f), 1);
  Frame();
  EXPECT_NEAR(slider->value(), 2.6f, 1e-5f) << "2.575 lies nearest the step 2.6";
  // The finger is now at x 1120, well past the track's right end at 840, yet the drag goes on and
  // the value is held to the maximum.
  engine::Input::InjectPointer(engine::TouchPhase::Moved, Along(1.7f), 1);
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 3.0f) << "past the end: the end";
  engine::Input::InjectPointer(engine::TouchPhase::Ended, Along(1.7f), 1);
  Frame();
  // The press and the two moves each changed the value; lifting the finger where it already was
  // reports nothing more.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_FLOAT_EQ(changes.back(), 3.0f);
}

TEST_F(SliderTest, WithTheFocusLeftAndRightMoveItAStepAndNotTheFocus) {
  slider->SetValueWithoutNotify(1.0f);
  engine::FocusNavigator::SetFocus(slider);
  // The button to the right would be the natural target for this key, so the slider has to use the
  // arrow before focus navigation does.
  PressKey(engine::Key::RightArrow);
  EXPECT_NEAR(slider->value(), 1.1f, 1e-5f);
  EXPECT_TRUE(slider->focused()) << "the focus stays on the slider";
  PressKey(engine::Key::LeftArrow);
  PressKey(engine::Key::LeftArrow);
  EXPECT_NEAR(slider->value(), 0.9f, 1e-5f);
  PressKey(engine::Key::UpArrow);
  EXPECT_TRUE(slider->focused()) << "nothing above it";
}

TEST_F(SliderTest, AScriptSelectsAStepByNumber) {
  const engine::ControlActions* control = engine::ControlDirectory::FindVisible("sliderSensitivity");
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->select);
  // Steps count from the minimum: 0.5 + 10 * 0.1 = 1.5. The range holds only 25 steps, so 99 ends
  // at the maximum.
  control->select(10);
  EXPECT_FLOAT_EQ(slider->value(), 1.5f);
  control->select(99);
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

}  // namespace
}  // namespace uitest
