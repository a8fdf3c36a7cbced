/*
 * Plays fingers on a canvas and checks which controls hear them, in what order, and when a touch
 * counts as a click or a hold. Tests either use Tap for a whole touch or inject Began, Moved and
 * Ended themselves with a finger number, running frames between them because the events are
 * delivered as frames run. Listen writes what a control hears into the shared events list, which
 * keeps growing through a test, so comparisons cover everything since its start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/EventButtonOnPress.h"
#include "engine/ui/EventTriggerListener.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::EventTriggerListener;
using engine::GameObject;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

class PointerTest : public UiTest {
 protected:
  // Every event of the listeners, as "name:event".
  void Listen(GameObject* go) {
    auto* l = EventTriggerListener::Get(go);
    // Builds a handler for one event name. The handler outlives this call, which is fine for the
    // captured pointer because it refers to a string literal.
    auto log = [this](const char* what) { return [this, what](GameObject* o) { events.push_back(o->name() + ":" + what); }; };
    l->onDown = log("down");
    l->onUp = log("up");
    l->onClick = log("click");
    l->onEnter = log("enter");
    l->onExit = log("exit");
  }

  std::vector<std::string> events;
};

TEST_F(PointerTest, AFingerLiftedWhereItWentDownClicksOnce) {
  GameObject* canvas = MakeCanvas();
  engine::Button* play = MakeButton("btnPlay", canvas, {640, 360});
  int clicks = 0;
  play->onClick.AddListener([&clicks] { ++clicks; });
  Listen(play->gameObject());

  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"btnPlay:enter", "btnPlay:down", "btnPlay:up", "btnPlay:click", "btnPlay:exit"}));
  EXPECT_EQ(EventTriggerListener::Get(play->gameObject()), play->GetComponent<EventTriggerListener>())
      << "Get finds the listener already there";

  Tap({100, 100});
  EXPECT_EQ(clicks, 1) << "a tap beside the button";
  // The finger still lands on the button, so this shows that the button itself withholds the
  // click.
  play->interactable = false;
  Tap({640, 360});
  EXPECT_EQ(clicks, 1) << "a button that is not interactable";
}

TEST_F(PointerTest, SlidingOffBeforeLiftingIsNoClick) {
  GameObject* canvas = MakeCanvas();
  engine::Button* a = MakeButton("btnA", canvas, {300, 360});
  engine::Button* b = MakeButton("btnB", canvas, {600, 360});
  int clicks = 0;
  a->onClick.AddListener([&clicks] { ++clicks; });
  b->onClick.AddListener([&clicks] { ++clicks; });
  Listen(a->gameObject());
  Listen(b->gameObject());

  // The phases get a frame apiece, so that the finger is seen over btnA, then over btnB, before it
  // lifts.
  Input::InjectPointer(TouchPhase::Began, {300, 360}, 1);
  Frame();
  Input::InjectPointer(TouchPhase::Moved, {600, 360}, 1);
  Frame();
  Input::InjectPointer(TouchPhase::Ended, {600, 360}, 1);
  Frames(2);
  // Both buttons raise the same counter, so a click on either would show. btnB hears no up, since
  // the press did not begin on it.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"btnA:enter", "btnA:down", "btnA:exit", "btnB:enter", "btnA:up", "btnB:exit"}))
      << "the button pressed hears the finger lifted, wherever it is";
}

TEST_F(PointerTest, TwoFingersHoldTwoControlsAtOnce) {
  GameObject* canvas = MakeCanvas();
  engine::Button* steer = MakeButton("btnSteerLeft", canvas, {150, 150}, {160, 160});
  engine::Button* throttle = MakeButton("btnThrottleA", canvas, {1130, 150}, {160, 160});
  Listen(steer->gameObject());
  Listen(throttle->gameObject());

  Input::InjectPointer(TouchPhase::Began, {150, 150}, 1);
  Frame();
  // A second finger number keeps this press apart from the first. Coming a frame later, it also
  // fixes the order of the events compared below.
  Input::InjectPointer(TouchPhase::Began, {1130, 150}, 2);
  Frame();
  EXPECT_EQ(steer->state(), engine::Selectable::State::Pressed);
  EXPECT_EQ(throttle->state(), engine::Selectable::State::Pressed);
  Input::InjectPointer(TouchPhase::Ended, {150, 150}, 1);
  Frames(2);
  EXPECT_EQ(steer->state(), engine::Selectable::State::Normal);
  EXPECT_EQ(throttle->state(), engine::Selectable::State::Pressed) << "the other thumb still holds the throttle";
  Input::InjectPointer(TouchPhase::Ended, {1130, 150}, 2);
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"btnSteerLeft:enter", "btnSteerLeft:down", "btnThrottleA:enter",
                                              "btnThrottleA:down", "btnSteerLeft:up", "btnSteerLeft:click",
                                              "btnSteerLeft:exit", "btnThrottleA:up", "btnThrottleA:click",
                                              "btnThrottleA:exit"}));
}

TEST_F(PointerTest, EventsGoToTheNearestHandlerAboveTheGraphicHit) {
  GameObject* canvas = MakeCanvas();
  engine::Button* button = MakeButton("btnBuyCar", canvas, {640, 360}, {300, 100});
  // An icon inside the button catches the finger; the button above it handles the click.
  Box("imgCoin", button->gameObject(), {40, 50}, {60, 60});
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  // The button's lower left is (490, 310), which puts the icon's centre at (530, 360): the tap
  // lands on the icon, which has no handler of its own.
  Tap({530, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, PressAndHoldFiresAfterItsIntervalAndReleasesOnLiftOrSlideOff) {
  GameObject* canvas = MakeCanvas();
  GameObject* pedal = Box("btnBrakeW", canvas, {200, 200}, {150, 150});
  // Added to a plain box, as the hold needs no Button beside it.
  auto* hold = pedal->AddComponent<engine::EventButtonOnPress>();
  hold->interval = 0.26f;  // clear of frame boundaries: fires from the 17th frame held
  int presses = 0, releases = 0;
  hold->onPress.AddListener([&presses] { ++presses; });
  hold->onRelease.AddListener([&releases] { ++releases; });

  Input::InjectPointer(TouchPhase::Began, {200, 200}, 1);
  Frames(16);
  EXPECT_EQ(presses, 0);
  // Frames 17, 18 and 19 of the hold, one press in each.
  Frames(3);
  EXPECT_EQ(presses, 3) << "every frame once held long enough";
  Input::InjectPointer(TouchPhase::Ended, {200, 200}, 1);
  Frames(2);
  EXPECT_FALSE(hold->isPointerDown);
  EXPECT_EQ(releases, 2) << "the lift and the finger leaving the control";

  // Set before the next touch begins. Twenty frames held would otherwise give four presses, from
  // frames 17 to 20.
  hold->invokeOnce = true;
  // Starts the count again, so that the three presses of the first hold do not mix with this one.
  presses = 0;
  Input::InjectPointer(TouchPhase::Began, {200, 200}, 1);
  Frames(20);
  EXPECT_EQ(presses, 1);
  Input::InjectPointer(TouchPhase::Moved, {600, 600}, 1);
  Frame();
  EXPECT_FALSE(hold->isPointerDown) << "sliding off lets go";
  // Sliding off also clears the mark that the single press has been spent, without waiting for the
  // finger to lift.
  EXPECT_FALSE(hold->hadInvoke);
}

}  // namespace
}  // namespace uitest
