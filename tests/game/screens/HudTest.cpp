/*
 * Checks the driving screen in a loaded run: which controls each steering scheme shows, what they
 * drive, where they lie on several screen sizes, and what the read-outs say. Input tests inject a
 * finger, let a frame pass so that it takes effect, and then read the run, the car or the wheel.
 * Read-out tests call the view or its presenter directly and read the label back at once. Layout
 * tests change the scheme or the screen size within one run and measure the rectangles anew.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIAnimation.h"
#include "game/run/SteeringWheel.h"
#include "game/screens/GameInfoView.h"
#include "game/screens/NumberText.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screenstest {
namespace {

using engine::Vector2;

class HudTest : public ScreensTest {};

// Each control is pressed, held for half a second and released. The value is read through a
// function because it must be fetched afresh at each stage; a plain number in the table would be
// frozen when the table is built.
TEST_F(HudTest, ADrivingControlActsFromItsPressToItsRelease) {
  StartRun(0, Map::Type::No);
  UseScheme(1);
  const struct {
    const char* control;
    std::function<float()> value;  // what the control drives
    float pressed, released;
  } cases[] = {
      {"btnThrottleA", [] { return Input().motorInput; }, 1.0f, 0.0f},
      {"btnBrakeA", [] { return static_cast<float>(Input().handBrake); }, 1.0f, 0.0f},
      {"btnSteerLeft", [] { return Input().left ? 1.0f : 0.0f; }, 1.0f, 0.0f},
      {"btnSteerRight", [] { return Input().right ? 1.0f : 0.0f; }, 1.0f, 0.0f},
      {"btnFull", [] { return Run().useFull ? 1.0f : 0.0f; }, 1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    Press(c.control);
    Frame();
    EXPECT_EQ(c.value(), c.pressed);
    Seconds(0.5);
    EXPECT_EQ(c.value(), c.pressed) << "held";
    Release(c.control);
    Frame();
    EXPECT_EQ(c.value(), c.released);
  }
}

TEST_F(HudTest, TwoFingersOnOneControlHoldItUntilTheLastIsLifted) {
  StartRun(0, Map::Type::No);
  // A reserve of at least 1 keeps the boost from running dry while the fingers are down.
  Car().Fuel = Car().Fuel > 1.0f ? Car().Fuel : 1.0f;
  // Read before the press, because the boost is added to MaxSpeed itself and the last lift must
  // bring back exactly this value.
  const float top = Car().MaxSpeed;
  const Vector2 nitro = CentreOf(Hud(), "btnFull");
  engine::Input::InjectPointer(engine::TouchPhase::Began, nitro, 1);
  engine::Input::InjectPointer(engine::TouchPhase::Began, nitro + Vector2{10.0f, 0.0f}, 2);
  Frame();
  EXPECT_TRUE(Run().useFull);
  EXPECT_FLOAT_EQ(Car().MaxSpeed, top + GameMgr::kNitroBoost) << "one boost for two fingers";
  engine::Input::InjectPointer(engine::TouchPhase::Ended, nitro, 1);
  Frame();
  EXPECT_TRUE(Run().useFull) << "the other finger still holds it";
  engine::Input::InjectPointer(engine::TouchPhase::Ended, nitro + Vector2{10.0f, 0.0f}, 2);
  Frame();
  EXPECT_FALSE(Run().useFull);
  EXPECT_FLOAT_EQ(Car().MaxSpeed, top);
}

TEST_F(HudTest, EachSchemeShowsItsOwnControlsAndAFingerReachesEachAtItsCentre) {
  StartRun(0, Map::Type::No);
  const std::vector<std::string> shared = {"btnFull", "btnHorn", "btnCamera", "btnPause"};
  const struct {
    int scheme;
    std::vector<std::string> own;
  } cases[] = {{0, {"btnThrottleG", "btnBrakeG"}},
               {1, {"btnThrottleA", "btnBrakeA", "btnSteerLeft", "btnSteerRight"}},
               {2, {"btnThrottleW", "btnBrakeW"}}};
  const std::vector<std::string> all = {"btnThrottleG", "btnBrakeG",    "btnThrottleA", "btnBrakeA", "btnSteerLeft",
                                        "btnSteerRight", "btnThrottleW", "btnBrakeW"};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scheme " << c.scheme);
    UseScheme(c.scheme);
    for (const std::string& name : all) {
      const bool own = std::find(c.own.begin(), c.own.end(), name) != c.own.end();
      // Visibility must equal ownership both ways, so a control left over from the scheme before
      // fails just as a missing one does.
      EXPECT_EQ(engine::ControlDirectory::FindVisible(name) != nullptr, own) << name;
    }
    for (const std::string& name : shared) Reach(name);
    for (const std::string& name : c.own) Reach(name);
    EXPECT_EQ(Input().steeringWheel->gameObject()->activeInHierarchy(), c.scheme == 2);
  }
}

// Two rectangles are apart when the gap separates them along at least one axis. With a running
// from 100 to 220 and a gap of 16, b passes if it starts at 236, while at 230 it needs a vertical
// gap instead. Touching edges pass with gap 0, and 0.01 absorbs rounding.
bool Apart(const engine::Rect& a, const engine::Rect& b, float gap) {
  return a.x >= b.x + b.width + gap - 0.01f || b.x >= a.x + a.width + gap - 0.01f || a.y >= b.y + b.height + gap - 0.01f ||
         b.y >= a.y + a.height + gap - 0.01f;
}

// Big enough for a thumb, apart, inside the safe margin, clear of the road ahead and of the
// read-outs, on the reference screen, a full-HD one, a squarer tablet and a long phone.
TEST_F(HudTest, TheDrivingControlsAreThumbSizedApartAndLeaveTheRoadAheadClear) {
  StartRun(0, Map::Type::Timer);
  // The badge and the score pop-up stay hidden until they are called for, so they are brought up
  // here; the timed mode adds the clock, and the layout is checked at its fullest.
  Info().ShowOrHideHighSpeed(true);
  Info().Score(5);
  const std::vector<std::string> readOuts = {"Speed", "NitroGauge", "Score", "imgTime", "imgHighSpeed", "txtPassScore"};
  for (const Vector2 size : {Vector2{1280, 720}, Vector2{1920, 1080}, Vector2{1024, 768}, Vector2{2400, 1080}}) {
    engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    std::vector<std::pair<std::string, engine::Rect>> panels;
    for (const std::string& name : readOuts) {
      const engine::GameObject* panel = nullptr;
      for (const engine::GameObject* o : engine::Engine::Current().Objects()) {
        // Only an object with a RectTransform has a rectangle to measure; if several share the
        // name, the last one is used.
        if (o->name() == name && o->GetComponent<engine::RectTransform>()) panel = o;
      }
      ASSERT_NE(panel, nullptr) << name;
      panels.emplace_back(name, panel->GetComponent<engine::RectTransform>()->screenRect());
    }
    for (size_t i = 0; i < panels.size(); ++i) {
      for (size_t k = i + 1; k < panels.size(); ++k) {
        EXPECT_TRUE(Apart(panels[i].second, panels[k].second, 0.0f)) << panels[i].first << " and " << panels[k].first;
      }
    }
    for (int scheme : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << ", scheme " << scheme);
      // The read-outs are measured once per screen size, which holds as long as a scheme does not
      // move them.
      UseScheme(scheme);
      std::vector<engine::Rect> targets;
      for (const auto& [name, button] : Hud().ButtonDict) {
        // Controls of the other schemes stay in ButtonDict while inactive, and their places are
        // free to overlap those shown.
        if (!button->gameObject()->activeInHierarchy()) continue;
        const float scale = button->rectTransform()->canvas()->scaleFactor();
        const engine::Rect r = button->rectTransform()->screenRect();
        // Limits are given in canvas units while screenRect is in pixels: at a scale of 1.5 the
        // smallest side of 72 becomes 108 pixels, and the 120 for a driving control becomes 180.
        EXPECT_GE(std::min(r.width, r.height), 72.0f * scale - 0.01f) << name;
        const bool drive = name != "btnPause" && name != "btnHorn" && name != "btnCamera";
        if (drive) {
          EXPECT_GE(std::min(r.width, r.height), 120.0f * scale - 0.01f) << name;
        }
        EXPECT_GE(r.x, 24.0f * scale - 0.01f) << name;
        EXPECT_GE(r.y, 24.0f * scale - 0.01f) << name;
        EXPECT_LE(r.x + r.width, size.x - 24.0f * scale + 0.01f) << name;
        EXPECT_LE(r.y + r.height, size.y - 24.0f * scale + 0.01f) << name;
        // The road ahead: the middle third across, the lower half up.
        const bool overRoad = r.x < size.x * 2.0f / 3.0f && r.x + r.width > size.x / 3.0f && r.y < size.y * 0.5f;
        // At 1280 by 720 the area kept free runs from x 427 to 853 below y 360; a control may
        // touch its edge but not reach into it.
        EXPECT_FALSE(overRoad) << name;
        // The list holds the controls visited so far, so a pair is compared once, when its second
        // member comes up.
        for (const engine::Rect& other : targets) EXPECT_TRUE(Apart(r, other, 16.0f * scale)) << name;
        for (const auto& [panel, rect] : panels) EXPECT_TRUE(Apart(r, rect, 0.0f)) << name << " and " << panel;
        targets.push_back(r);
      }
      if (scheme == 2) {
        // The wheel is not one of the buttons in ButtonDict, so its distance to them needs a check
        // of its own.
        const engine::Rect wheel = Input().steeringWheel->rectT->screenRect();
        for (const engine::Rect& other : targets) EXPECT_TRUE(Apart(wheel, other, 16.0f)) << "the wheel";
      }
    }
  }
}

TEST_F(HudTest, NoDrivingControlTakesTheKeyboardFocusAndEscapeFindsThePauseButton) {
  StartRun(0, Map::Type::No);
  Frame();
  // The candidates are empty although buttons are on screen; the lookup for cancel is separate and
  // still gives the pause button.
  EXPECT_TRUE(engine::FocusNavigator::Candidates().empty());
  EXPECT_EQ(engine::FocusNavigator::FrontmostCancel(), Hud().GetButton("btnPause"));
}

TEST_F(HudTest, TheGaugeFillsWithTheNitroReserveTenSecondsBeingFull) {
  LoadRun(0, Map::Type::No);
  // The fill is the reserve divided by 10 and stops at 1: 7.5 gives 0.75, and 12 looks no fuller
  // than 10.
  const struct {
    float fuel, fill;
  } cases[] = {{0.0f, 0.0f}, {7.5f, 0.75f}, {10.0f, 1.0f}, {12.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fuel);
    GameViewPresenter::Instance()->UpdateFull(c.fuel);
    EXPECT_FLOAT_EQ(Hud().imgFull->fillAmount, c.fill);
  }
  EXPECT_EQ(Hud().imgFull->type, engine::Image::Type::Filled);
}

TEST_F(HudTest, TheReadOutsShowSpeedCutGearFromOneAndTimesToOneDecimal) {
  LoadRun(0, Map::Type::Timer);
  GameInfoView& info = Info();
  // Speed is cut, so 99.9 reads 99; gears are passed from 0 and shown from 1; streak seconds are
  // rounded, so 3.456 reads 3.5, and a whole 7 keeps its decimal.
  const struct {
    std::function<void()> write;
    const char* text;
    const char* shown;
  } cases[] = {
      {[&] { info.CurrentSpeed(99.9f); }, "txtCurrentSpeed", "99"},
      {[&] { info.CurrentSpeed(0.4f); }, "txtCurrentSpeed", "0"},
      {[&] { info.CurrentSpeed(215.0f); }, "txtCurrentSpeed", "215"},
      {[&] { info.Gear(0); }, "txtCurrentGear", "1"},
      {[&] { info.Gear(4); }, "txtCurrentGear", "5"},
      {[&] { info.HighSpeedOnce(3.456f); }, "txtHighSpeed", "3.5"},
      {[&] { info.HighSpeedOnce(7.0f); }, "txtHighSpeed", "7.0"},
      {[&] { GameInfoViewPresenter::Instance()->UpdateTime(42); }, "txtTime", "42"},
      {[&] { info.Score(125); }, "txtScore", "125"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    c.write();
    EXPECT_EQ(Text(info, c.text), c.shown);
  }
}

TEST_F(HudTest, EveryScoreReplaysThePopUpFromItsStart) {
  LoadRun(0, Map::Type::One);
  engine::GameObject* popUp = Info().GetText("txtPassScore")->gameObject();
  EXPECT_FALSE(popUp->activeSelf()) << "nothing to show before the first pass";
  Info().Score(5);
  EXPECT_TRUE(popUp->activeSelf());
  const engine::UIAnimation* rise = popUp->GetComponent<engine::UIAnimation>();
  Seconds(0.5);
  EXPECT_NEAR(rise->time(), 0.5f, 0.02f);
  Info().Score(10);
  EXPECT_TRUE(popUp->activeSelf());
  // No frame passes between the call and this check, so the time can be compared with 0 exactly.
  EXPECT_EQ(rise->time(), 0.0f) << "the second pass plays it again";
}

TEST_F(HudTest, TheHighSpeedBadgeShowsTheStreakFromEightyKilometresAnHour) {
  StartRun(0, Map::Type::No);
  EmptyRoad();
  EXPECT_FALSE(On(Info(), "imgHighSpeed"));
  Cruise(85.0f);
  Seconds(1.0);
  EXPECT_TRUE(On(Info(), "imgHighSpeed"));
  EXPECT_EQ(Text(Info(), "txtHighSpeed"), number_text::OneDecimal(Run().highSpeedOnce));
  // This is more than the second just waited, since the streak began while the car was still
  // getting up to 85.
  EXPECT_GT(Run().highSpeedOnce, 1.0f);
  Release(Pedal("btnThrottle"));
  Press(Pedal("btnBrake"));
  ASSERT_TRUE(RunUntil([] { return Run().currentSpeed < GameMgr::kHighSpeed; }, 5.0));
  // The speed has only just dropped below the limit; one more step lets the badge follow.
  Steps(1);
  EXPECT_FALSE(On(Info(), "imgHighSpeed"));
}

TEST_F(HudTest, TheClockShowsInTheTimedModeOnly) {
  for (Map::Type type : {Map::Type::One, Map::Type::Two, Map::Type::Timer, Map::Type::No}) {
    SCOPED_TRACE(static_cast<int>(type));
    LoadRun(0, type);
    EXPECT_EQ(On(Info(), "imgTime"), type == Map::Type::Timer);
    // The label reads 60 in the other modes as well; what differs is whether imgTime is shown.
    EXPECT_EQ(Text(Info(), "txtTime"), "60");
  }
}

TEST_F(HudTest, AFingerOnTheWheelTurnsItAndTheImageTurnsWithIt) {
  StartRun(0, Map::Type::No);
  UseScheme(2);
  Frame();
  SteeringWheel& wheel = *Input().steeringWheel;
  const Vector2 centre = wheel.rectT->screenCenter();
  // From the top of the rim a quarter of the way round, clockwise.
  engine::Input::InjectPointer(engine::TouchPhase::Began, centre + Vector2{0.0f, 110.0f}, 1);
  Frame();
  EXPECT_TRUE(wheel.wheelBeingHeld);
  // The quarter turn comes in two moves of 45 degrees; (78, 78) is about 110 from the centre, so
  // the finger stays on one circle.
  engine::Input::InjectPointer(engine::TouchPhase::Moved, centre + Vector2{78.0f, 78.0f}, 1);
  Frame();
  engine::Input::InjectPointer(engine::TouchPhase::Moved, centre + Vector2{110.0f, 0.0f}, 1);
  Frame();
  EXPECT_NEAR(wheel.wheelAngle, 90.0f, 0.5f);
  // Steering is the turned share of the largest angle times f, so half the largest angle would
  // give half of f.
  EXPECT_NEAR(Input().steerInput, 90.0f / wheel.maximumSteeringAngle * wheel.f, 0.01f);
  // A clockwise turn is negative about z; adding 360 and taking the remainder makes -90 and 270
  // both read 270.
  const float turned = std::fmod(wheel.transform()->localEulerAngles().z + 360.0f, 360.0f);
  EXPECT_NEAR(turned, 270.0f, 0.5f) << "the image turns clockwise";
  EXPECT_NEAR(wheel.rectT->screenCenter().x, centre.x, 0.01f) << "about its centre";
  engine::Input::InjectPointer(engine::TouchPhase::Ended, centre + Vector2{110.0f, 0.0f}, 1);
  Frame();
  EXPECT_FALSE(wheel.wheelBeingHeld);
  Seconds(1.0);
  EXPECT_EQ(wheel.wheelAngle, 0.0f) << "back at the centre";
}

}  // namespace
}  // namespace screenstest
