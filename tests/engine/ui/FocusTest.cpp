/*
 * Checks which control holds the keyboard and gamepad focus, and which button a key works. SetUp
 * lays out a fresh screen of buttons before each test; a test then changes controls or sends
 * input, lets frames run, and reads the outcome through Focused or through counters raised by
 * click listeners. A change to a control shows in the focus after the next frame, so Frame or
 * PressKey has to come between the change and the check.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::FocusNavigator;
using engine::GameObject;
using engine::Key;

// Tests the pointer before reading the name, since nothing may hold the focus; a failed comparison
// then prints control names instead of addresses.
std::string Focused() {
  const engine::Selectable* s = FocusNavigator::focus();
  return s ? s->gameObject()->name() : "";
}

// A garage-like screen: back top left, three buttons in a row, play bottom right.
class FocusTest : public UiTest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas();
    back = MakeButton("btnBack", canvas, {80, 640});
    back->cancel = true;
    // The first entry fixes the element type as a pair of const char* and float, and the plain
    // braces after it convert to that.
    for (const auto& [name, x] : {std::pair{"btnUpSpeed", 300.0f}, {"btnUpBrake", 500.0f}, {"btnUpFuel", 700.0f}})
      row.push_back(MakeButton(name, canvas, {x, 360}));
    play = MakeButton("btnNext", canvas, {1150, 80}, {200, 100});
    play->primary = true;
  }

  GameObject* canvas = nullptr;
  engine::Button* back = nullptr;
  std::vector<engine::Button*> row;
  engine::Button* play = nullptr;
};

TEST_F(FocusTest, TheScreensPrimaryActionHasTheFocusFirst) {
  Frame();
  EXPECT_EQ(Focused(), "btnNext");
  play->primary = false;
  // Drops the focus play still holds, so the next frame has to choose afresh with no primary
  // action on screen.
  FocusNavigator::SetFocus(nullptr);
  Frame();
  EXPECT_EQ(Focused(), "btnBack") << "without one, the first in reading order";
}

TEST_F(FocusTest, ArrowsMoveToTheNearestControlThatWay) {
  Frame();
  struct Step {
    Key key;
    const char* focused;
  };
  // The steps form one path, each starting where the last ended, so their order matters. Left from
  // btnUpSpeed at (300, 360) reaches btnBack at (80, 640): a control need not be level to count as
  // that way. Tab follows reading order, and the last Right finds nothing beyond btnNext and
  // stays.
  const Step steps[] = {
      {Key::UpArrow, "btnUpFuel"},    {Key::LeftArrow, "btnUpBrake"},  {Key::LeftArrow, "btnUpSpeed"},
      {Key::LeftArrow, "btnBack"},    {Key::DownArrow, "btnUpSpeed"},  {Key::RightArrow, "btnUpBrake"},
      {Key::Tab, "btnUpFuel"},        {Key::Tab, "btnNext"},           {Key::RightArrow, "btnNext"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string("after ") + engine::KeyName(s.key).data() + " expect " + s.focused);
    PressKey(s.key);
    EXPECT_EQ(Focused(), s.focused);
  }
}

TEST_F(FocusTest, EnterWorksTheFocusedControlAndEscapeGoesBack) {
  int plays = 0, backs = 0, unhandled = 0;
  play->onClick.AddListener([&plays] { ++plays; });
  back->onClick.AddListener([&backs] { ++backs; });
  ui.focus().onUnhandledCancel.AddListener([&unhandled] { ++unhandled; });
  Frame();
  PressKey(Key::Return);
  EXPECT_EQ(plays, 1);
  // The focus is on play here, yet back is worked: Escape looks for the button marked cancel, not
  // the focused one.
  PressKey(Key::Escape);
  EXPECT_EQ(backs, 1);
  back->gameObject()->SetActive(false);
  PressKey(Key::Escape);
  EXPECT_EQ(unhandled, 1) << "no way back on screen";
}

TEST_F(FocusTest, ControlsCoveredByAPanelInFrontTakeNoFocus) {
  // A sign-in panel over the middle of the screen, with its own close button.
  GameObject* panel = Box("imgSign", canvas, {640, 360}, {900, 500});
  // Placed from the panel's lower left corner at (190, 110), so its centre is (1040, 560) on the
  // canvas.
  engine::Button* close = MakeButton("btnSignClose", panel, {850, 450}, {80, 80});
  close->cancel = true;
  int closes = 0, backs = 0;
  close->onClick.AddListener([&closes] { ++closes; });
  back->onClick.AddListener([&backs] { ++backs; });
  Frame();
  const auto candidates = FocusNavigator::Candidates();
  std::vector<std::string> names;
  for (const engine::Selectable* s : candidates) names.push_back(s->gameObject()->name());
  // Sorted so that the comparison does not depend on the order of the candidates. The panel hides
  // the whole row but overlaps just a corner of btnNext, which stays a candidate.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"btnBack", "btnNext", "btnSignClose"}));
  PressKey(Key::Escape);
  EXPECT_EQ(closes, 1) << "Escape closes the panel in front, not the screen behind it";
  EXPECT_EQ(backs, 0);
}

TEST_F(FocusTest, TheFocusLeavesAControlOnceItIsCoveredOrHiddenAndComesBackToThePrimary) {
  Frame();
  ASSERT_EQ(Focused(), "btnNext");
  // A panel opens over the play button: the focus goes to the panel's primary action.
  GameObject* panel = Box("imgSign", canvas, {1000, 200}, {600, 400});
  MakeButton("btnSignClose", panel, {500, 300}, {80, 80})->primary = true;
  Frame();
  EXPECT_EQ(Focused(), "btnSignClose");
  panel->SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "btnNext") << "the screen's primary action again";
  // Still marked primary, but no longer eligible, so the choice falls to the first in reading
  // order.
  play->interactable = false;
  Frame();
  EXPECT_EQ(Focused(), "btnBack") << "a control that cannot be worked gives the focus up";
}

TEST_F(FocusTest, TheGamepadsBGoesBackOnlyWhereThereIsSomethingToNavigate) {
  int backs = 0;
  back->onClick.AddListener([&backs] { ++backs; });
  auto press = [this] {
    devices.state().QueueGamepadButton(engine::GamepadButton::B, true);
    devices.state().QueueGamepadButton(engine::GamepadButton::B, false);
    Frames(2);
  };
  press();
  EXPECT_EQ(backs, 1);
  // A driving screen: its controls are not navigated, and B is the brake there.
  for (engine::Button* b : row) b->navigable = false;
  // With the row already cleared, these two leave no navigable control, which is what turns B off;
  // one left navigable would spoil the case.
  play->navigable = false;
  back->navigable = false;
  press();
  EXPECT_EQ(backs, 1);
  PressKey(Key::Escape);
  EXPECT_EQ(backs, 2) << "Escape still pauses";
}

}  // namespace
}  // namespace uitest
