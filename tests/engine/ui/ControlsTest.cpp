/*
 * Builds buttons, a drop-down and an animated object on a test canvas, works them, and checks the
 * state, values and callbacks that result. Input comes in two ways: taps at screen points, and
 * actions looked up by control name in ControlDirectory. Both need frames to pass before a press
 * or click shows, so the tests advance frames between acting and checking. The animation test
 * relies on the same stepping to know how much time has gone by.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlDirectory.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::ControlActions;
using engine::ControlDirectory;
using engine::GameObject;
using engine::Vector2;

class ControlsTest : public UiTest {
 protected:
  engine::Dropdown* MakeDropdown(GameObject* parent) {
    GameObject* go = Box("dropCamera", parent, {640, 400}, {300, 60});
    auto* drop = go->AddComponent<engine::Dropdown>();
    drop->options = {"In the car", "Behind", "High behind", "Far behind"};
    GameObject* label = GameObject::Create("Label", go->transform());
    label->AddComponent<engine::RectTransform>()->Stretch();
    drop->captionText = label->AddComponent<engine::Text>();
    drop->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    return drop;
  }
  // Where the list shows option i of a drop-down laid out as above (rows of its height, below it).
  static Vector2 Option(int i) { return {640, 370 - 60.0f * static_cast<float>(i) - 30.0f}; }

  // Every value the drop-down reported, in order, so a test sees missing and surplus notifications
  // alike.
  std::vector<int> changes;
};

TEST_F(ControlsTest, ADropDownOpensItsListAndReportsTheOptionChosen) {
  GameObject* canvas = MakeCanvas();
  engine::Dropdown* drop = MakeDropdown(canvas);
  Frame();
  EXPECT_EQ(drop->captionText->text, "In the car");

  Tap({640, 400});
  ASSERT_TRUE(drop->expanded());
  // Option(2) is y 370 - 120 - 30 = 220, the middle of the third row.
  Tap(Option(2));
  EXPECT_FALSE(drop->expanded());
  EXPECT_EQ(drop->value(), 2);
  EXPECT_EQ(drop->captionText->text, "High behind");

  Tap({640, 400});
  Tap({100, 650});
  EXPECT_FALSE(drop->expanded()) << "a tap beside the list closes it";
  Tap({640, 400});
  Tap(Option(2));
  // The silent set to 0 must leave no entry. The 9 then becomes 3, the last index of four options,
  // and is reported.
  drop->SetValueWithoutNotify(0);
  drop->SetValue(9);
  EXPECT_EQ(drop->value(), 3) << "clamped to the options";
  EXPECT_EQ(changes, (std::vector<int>{2, 3})) << "choosing the value it has is no change";
}

TEST_F(ControlsTest, AScriptReachesAControlByNameOnlyAsAFingerCould) {
  GameObject* canvas = MakeCanvas();
  engine::Button* play = MakeButton("btnPlay", canvas, {640, 360});
  int clicks = 0;
  play->onClick.AddListener([&clicks] { ++clicks; });
  Frame();

  const ControlActions* control = ControlDirectory::FindVisible("btnPlay");
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->interactable());
  EXPECT_EQ(control->blockedBy(), "");
  control->tap();
  Frames(2);
  EXPECT_EQ(clicks, 1) << "the tap travels the input path as a finger";

  // Added after the button and centred on it, so it lies on top; the directory answers without a
  // frame in between.
  GameObject* dialog = Box("imgQuit", canvas, {640, 360}, {600, 400});
  EXPECT_EQ(ControlDirectory::FindVisible("btnPlay")->blockedBy(), "\"imgQuit\" covers it");
  dialog->SetActive(false);
  play->interactable = false;
  EXPECT_FALSE(ControlDirectory::FindVisible("btnPlay")->interactable());
  // Only the canvas is switched off here; the button's own active flag is untouched.
  play->transform()->parent()->gameObject()->SetActive(false);
  EXPECT_EQ(ControlDirectory::FindVisible("btnPlay"), nullptr) << "hidden with its canvas";
}

TEST_F(ControlsTest, ScriptedPressesHoldLikeFingersAndSelectChoosesAnOption) {
  GameObject* canvas = MakeCanvas();
  engine::Button* throttle = MakeButton("btnThrottleA", canvas, {1100, 150});
  engine::Button* steer = MakeButton("btnSteerLeft", canvas, {150, 150});
  // Driving controls take no focus, so let go they look as they did.
  throttle->navigable = steer->navigable = false;
  engine::Dropdown* drop = MakeDropdown(canvas);
  Frame();
  // Two controls are held at once, so letting go of one must not end the other's press.
  ControlDirectory::FindVisible("btnThrottleA")->press();
  ControlDirectory::FindVisible("btnSteerLeft")->press();
  Frame();
  EXPECT_EQ(throttle->state(), engine::Selectable::State::Pressed);
  EXPECT_EQ(steer->state(), engine::Selectable::State::Pressed);
  ControlDirectory::FindVisible("btnSteerLeft")->release();
  Frames(2);
  EXPECT_EQ(steer->state(), engine::Selectable::State::Normal);
  EXPECT_EQ(throttle->state(), engine::Selectable::State::Pressed);

  // An action a control lacks is an empty function, so test it before calling it.
  EXPECT_FALSE(ControlDirectory::FindVisible("btnThrottleA")->select) << "a button has nothing to select";
  ControlDirectory::FindVisible("dropCamera")->select(1);
  EXPECT_EQ(drop->value(), 1);
  EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(ControlsTest, AnAnimationStartsOverWheneverItsObjectIsShown) {
  GameObject* canvas = MakeCanvas();
  GameObject* pop = GameObject::Create("txtPassScore", canvas->transform());
  Place(pop, {640, 600}, {200, 60});
  auto* anim = pop->AddComponent<engine::UIAnimation>();
  anim->duration = 0.5f;
  // Keys are time and value. The offset adds to the object's own place: 600 + 40 = 640 at the end.
  anim->offsetY = {{0.0f, 0.0f}, {0.5f, 40.0f}};
  anim->alpha = {{0.0f, 1.0f}, {0.5f, 0.0f}};
  // A frame is 1/60 s, so 30 frames make up the whole 0.5 s.
  Frames(30);
  EXPECT_TRUE(anim->finished());
  EXPECT_NEAR(pop->GetComponent<engine::RectTransform>()->anchoredPosition.y, 640.0f, 1e-3f);
  EXPECT_NEAR(pop->GetComponent<engine::CanvasGroup>()->alpha, 0.0f, 1e-4f);
  pop->GetComponent<engine::CanvasGroup>()->alpha = 0.5f;
  Frame();
  EXPECT_EQ(pop->GetComponent<engine::CanvasGroup>()->alpha, 0.5f) << "an animation that has ended lets go";

  // Showing it again applies the first keys at once, before any frame, and measures the offset
  // from 600, not from where it ended.
  pop->SetActive(false);
  pop->SetActive(true);
  EXPECT_EQ(anim->time(), 0.0f);
  EXPECT_NEAR(pop->GetComponent<engine::RectTransform>()->anchoredPosition.y, 600.0f, 1e-3f) << "from its own place again";
  EXPECT_NEAR(pop->GetComponent<engine::CanvasGroup>()->alpha, 1.0f, 1e-4f);

  // A spinner on real time turns while the game is paused.
  anim->unscaledTime = true;
  anim->loop = true;
  // A turn of -360 degrees in 0.5 s is -720 a second. Six frames are 0.1 s, so the angle is -72,
  // read back as 288.
  anim->rotation = {{0.0f, 0.0f, -720.0f, -720.0f}, {0.5f, -360.0f, -720.0f, -720.0f}};
  engine::Time::SetTimeScale(0.0f);
  Frames(6);
  EXPECT_NEAR(pop->transform()->localEulerAngles().z, 360.0f - 72.0f, 0.05f);
}

}  // namespace
}  // namespace uitest
