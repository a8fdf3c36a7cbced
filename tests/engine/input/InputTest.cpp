/*
 * Drives input from both ends, by injected events and by real SDL events, and reads the result
 * through the static Input calls. Key and pointer events wait in a queue until the next engine
 * frame, so a test sends them, steps and then reads; acceleration and gamepad axes can be read at
 * once. One fixture turns platform events off to keep SDL's queue out of the way, the other leaves
 * them on. Further tests cover reading with no devices at all, key names, and a headless setup
 * that must not consume SDL's events.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Screen.h"

using namespace engine;

namespace {

class InjectedInputTest : public testing::Test {
 protected:
  void Step() { engine.Frame(1.0 / 60); }

  Engine engine;
  // Depends on the engine declared above it, as members are initialised in order of declaration.
  InputDevices& devices = engine.AddSystem<InputDevices>(InputDevices::Options{.platformEvents = false});
};

// What one key shows in a single frame; down and up are edges, set only in the frame where the key
// changes.
struct KeyFrame {
  bool held, down, up;
};

void ExpectKey(Key key, KeyFrame expected, int frame) {
  EXPECT_EQ(Input::GetKey(key), expected.held) << "frame " << frame;
  EXPECT_EQ(Input::GetKeyDown(key), expected.down) << "frame " << frame;
  EXPECT_EQ(Input::GetKeyUp(key), expected.up) << "frame " << frame;
}

TEST_F(InjectedInputTest, KeyEdgesLastOneFrame) {
  EXPECT_FALSE(Input::GetKey(Key::Space));
  Input::InjectKey(Key::Space, true);
  EXPECT_FALSE(Input::GetKey(Key::Space)) << "injection waits for the next frame";
  // The press shows as held and down at first; a frame later only held is left.
  const std::vector<KeyFrame> frames = {{true, true, false}, {true, false, false}};
  for (size_t i = 0; i < frames.size(); ++i) {
    Step();
    ExpectKey(Key::Space, frames[i], static_cast<int>(i));
  }
  Input::InjectKey(Key::Space, true);  // a repeat changes nothing
  Input::InjectKey(Key::Space, false);
  // The repeated press makes no edge of its own, so it does not push the release back to a later
  // frame.
  Step();
  ExpectKey(Key::Space, {false, false, true}, 2);
  Step();
  ExpectKey(Key::Space, {false, false, false}, 3);
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InjectedInputTest, PressAndReleaseInOneFrameShowBothEdgesInOrder) {
  Input::InjectKey(Key::A, true);
  Input::InjectKey(Key::A, false);
  Input::InjectKey(Key::A, true);
  // A key shows one change per frame, and the rest wait their turn: press in frame 0, release in
  // 1, second press in 2. Frame 3 has nothing new and only holds.
  const std::vector<KeyFrame> frames = {
      {true, true, false}, {false, false, true}, {true, true, false}, {true, false, false}};
  for (size_t i = 0; i < frames.size(); ++i) {
    Step();
    ExpectKey(Key::A, frames[i], static_cast<int>(i));
  }
  ExpectKey(Key::B, {false, false, false}, 4);
}

TEST_F(InjectedInputTest, PointerIsFingerZeroAndTheMouse) {
  Input::InjectPointer(TouchPhase::Began, {100, 200});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
  EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));

  // With no event the finger stays listed as stationary, and the button stays held without its
  // down edge.
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_TRUE(Input::GetMouseButton(MouseButton::Left));
  EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Left));

  // Moves within a frame merge: the last position counts, and the delta runs from the previous
  // frame's position, (130, 190) - (100, 200) = (30, -10).
  Input::InjectPointer(TouchPhase::Moved, {110, 200});
  Input::InjectPointer(TouchPhase::Moved, {130, 190});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(130, 190));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));

  Input::InjectPointer(TouchPhase::Ended, {130, 190});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
  // A lifted finger is still listed in the frame that reports its end, and is gone one frame
  // later.
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "out of range reads as an empty touch";
}

TEST_F(InjectedInputTest, TapWithinOneFrameIsNotLost) {
  Input::InjectPointer(TouchPhase::Began, {10, 10});
  Input::InjectPointer(TouchPhase::Moved, {12, 10});
  Input::InjectPointer(TouchPhase::Ended, {12, 10});
  Input::InjectPointer(TouchPhase::Began, {50, 50}, 3);
  // The press and the move merge, so finger 0 reads as Began, but already at (12, 10). Its end is
  // held back one frame so that the tap can be seen, and this does not delay finger 3.
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // Finger 3 has moved from index 1 to index 0: an index is only a place in this frame's list, and
  // the finger id is what identifies a touch.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
}

TEST_F(InjectedInputTest, AccelerationIsInjectedPlusArrowKeyTilt) {
  Input::SetAcceleration({0.05f, -0.5f, -0.8f});
  EXPECT_EQ(Input::acceleration(), Vector3(0.05f, -0.5f, -0.8f));
  Input::InjectKey(Key::LeftArrow, true);
  Step();
  // The left arrow adds -0.2 to x on top of the injected reading, so 0.05 becomes -0.15.
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.05f - 0.2f);
  Input::InjectKey(Key::RightArrow, true);
  Step();
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.05f) << "both arrows cancel";
}

// Readings no device could report, whether from the device itself or injected by a script: not a
// finite number, the reading is dropped and the last good one holds; beyond the range, it is
// clamped. Only the first bad reading of each kind reaches the log.
TEST_F(InjectedInputTest, ReadingsOutsideTheDeviceRangeAreClampedOrDroppedAndLoggedOncePerKind) {
  std::vector<std::string> log;
  const int sink = Log::AddSink([&](LogLevel, std::string_view line) { log.emplace_back(line); });
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();

  // The rows build on one another, so their order matters: a dropped reading must leave the value
  // of the row before. The infinite row shows that one bad component drops the whole reading, as
  // its good z of -1 arrives with x and y still at 16 and -16.
  const struct {
    const char* what;
    bool sensor;
    Vector3 given;
    Vector3 read;  // the acceleration afterwards
  } accelerations[] = {
      {"a likely tilt", false, {0.1f, 0.0f, -0.99f}, {0.1f, 0.0f, -0.99f}},
      {"far beyond the sensor", false, {40.0f, -1e30f, -1.0f}, {16.0f, -16.0f, -1.0f}},
      {"infinite", false, {inf, 0.0f, -1.0f}, {16.0f, -16.0f, -1.0f}},
      {"no number", false, {0.0f, nan, -1.0f}, {16.0f, -16.0f, -1.0f}},
      {"back to a likely tilt", false, {-0.2f, 0.0f, -0.98f}, {-0.2f, 0.0f, -0.98f}},
      {"from the sensor, no number", true, {nan, nan, nan}, {-0.2f, 0.0f, -0.98f}},
      {"from the sensor, too strong", true, {0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, -16.0f}},
  };
  for (const auto& c : accelerations) {
    SCOPED_TRACE(c.what);
    // Sensor and script readings enter by different calls but meet the same checks, and whichever
    // good reading came last is the one that holds.
    if (c.sensor) {
      devices.state().SetSensorAcceleration(c.given);
    } else {
      Input::SetAcceleration(c.given);
    }
    Step();
    EXPECT_EQ(Input::acceleration(), c.read);
  }

  // The range depends on the axis: -0.5 becomes 0 on a trigger but passes unchanged on a stick.
  // RightY has no earlier reading, so dropping -inf leaves it at 0, while LeftX keeps its clamped
  // 1 when given nan.
  const struct {
    GamepadAxis axis;
    float given;
    float read;
  } axes[] = {{GamepadAxis::LeftX, 3.0f, 1.0f},
              {GamepadAxis::LeftX, nan, 1.0f},
              {GamepadAxis::LeftTrigger, -0.5f, 0.0f},
              {GamepadAxis::RightY, -inf, 0.0f},
              {GamepadAxis::RightY, -0.5f, -0.5f}};
  for (const auto& c : axes) {
    SCOPED_TRACE(testing::Message() << "axis " << static_cast<int>(c.axis) << " given " << c.given);
    devices.state().SetGamepadAxis(c.axis, c.given);
    EXPECT_EQ(Input::GetAxis(c.axis), c.read);
  }

  // These are the limits of the clamps below: x -50 is raised to 0 and y 9999 is cut to 720.
  ASSERT_EQ(Screen::width(), 1280);
  ASSERT_EQ(Screen::height(), 720);
  Input::InjectPointer(TouchPhase::Began, {-50.0f, 9999.0f});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(0.0f, 720.0f));
  // One coordinate that is not a number drops the whole move, its good y of 10 included.
  Input::InjectPointer(TouchPhase::Moved, {nan, 10.0f});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "no move";
  // Unlike a move, an end cannot be ignored as a whole, or the finger would stay down; only its
  // position is dropped.
  Input::InjectPointer(TouchPhase::Ended, {inf, inf});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "it still lifts, where it was";
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(0.0f, 720.0f));
  EXPECT_EQ(Input::mousePosition(), Vector2(0.0f, 720.0f));
  EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
  // Finger 0 is gone after the next step, so a count of 0 shows that finger 2 was not added.
  Input::InjectPointer(TouchPhase::Began, {nan, 5.0f}, 2);
  Step();
  EXPECT_EQ(Input::touchCount(), 0) << "a finger that cannot say where it is never goes down";
  // The argument is a position, not an offset: added to the current (0, 720), -5 would give y 715,
  // whereas the clamped position gives 0.
  devices.state().QueueMouseMove({2000.0f, -5.0f});
  Step();
  EXPECT_EQ(Input::mousePosition(), Vector2(1280.0f, 0.0f));

  Log::RemoveSink(sink);
  // The whole log is compared, so an extra line would fail. Acceleration, gamepad and pointer each
  // log once; the later clamps of the trigger, the sensor and the mouse stay silent.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "Input: acceleration (40, -1e+30, -1) g is beyond the sensor's range; clamped to (16, -16, -1) "
                     "(later ones are not logged)",
                     "Input: gamepad left stick x read 3, beyond its range; clamped to 1 (later ones are not logged)",
                     "Input: pointer at (-50, 9999) is off the screen; clamped to (0, 720) (later ones are not logged)",
                 }));
}

// No engine is created here, so Input has no devices behind it and its calls must still return
// idle values.
TEST(InputWithoutDevicesTest, ReadsIdleAndDropsInjections) {
  Input::InjectKey(Key::Space, true);
  Input::SetAcceleration({1, 0, 0});
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::acceleration(), Vector3::Zero());
  EXPECT_FALSE(Input::gamepadConnected());
}

TEST(KeyNameTest, NamesRoundTripIgnoringCase) {
  // Walks the keys by number from 0, so a key without a name fails, and so does one that shares
  // its name with another, since a name leads back to a single key.
  for (int i = 0; i < kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    ASSERT_FALSE(KeyName(key).empty()) << i;
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  EXPECT_EQ(KeyFromName("leftarrow"), Key::LeftArrow);
  EXPECT_EQ(KeyFromName("f11"), Key::F11);
  EXPECT_EQ(KeyFromName("NoSuchKey"), std::nullopt);
}

// Real SDL events through the pump (SDL's event queue works without a display).
class PlatformInputTest : public testing::Test {
 protected:
  // SDL_PushEvent returns 1 only when the event was queued; 0 means it was filtered out and a
  // negative value is an error.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
  }
  // SDL gives finger coordinates as fractions from 0 to 1, with y counted from the top, not as
  // pixels.
  static SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  void Step() { engine.Frame(1.0 / 60); }

  Engine engine;
  InputDevices& devices = engine.AddSystem<InputDevices>();
};

TEST_F(PlatformInputTest, KeyboardEventsBecomeKeysAndReachListeners) {
  ASSERT_TRUE(devices.platformEvents());
  std::vector<Uint32> seen;
  // The filter keeps other events that SDL may deliver out of the exact comparison below.
  const int id = devices.AddEventListener([&](const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) seen.push_back(e.type);
  });
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11));
  SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11);
  // Marks the second press as an automatic repeat. Listeners get the raw event all the same, which
  // is why two key-down events are expected for one press.
  repeat.key.repeat = 1;
  Push(repeat);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::F11));
  Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_F11));
  Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::F11));
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_KEYDOWN, SDL_KEYUP}));
  devices.RemoveEventListener(id);
}

TEST_F(PlatformInputTest, FingersGetTheirOwnIdsInScreenPixels) {
  Screen::SetSize(800, 400);
  // On this 800 by 400 screen the finger lands at x 0.25 * 800 = 200 and y (1 - 0.25) * 400 = 300.
  // SDL's own ids, 9001 and 42, are replaced by small ones counted from 1, which keeps them apart
  // from finger 0, the one that acts as the mouse.
  Push(FingerEvent(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
  Push(FingerEvent(SDL_FINGERDOWN, 42, 0.5f, 1.0f));
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 300)) << "y counts up from the bottom";
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(400, 0));
  EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left)) << "real fingers are not the mouse";

  Push(FingerEvent(SDL_FINGERUP, 9001, 0.25f, 0.25f));
  // The first step reports the lift; the second drops the touch from the list.
  Step();
  Step();
  Push(FingerEvent(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1) << "a lifted finger's id is free again";
  // The size is set through a static call, and another test relies on 1280 by 720, so it is put
  // back.
  Screen::SetSize(1280, 720);
}

TEST_F(PlatformInputTest, LosingFocusReleasesEverything) {
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP));
  // An injected finger beside a real key shows that losing focus lets go of both kinds of input.
  Input::InjectPointer(TouchPhase::Began, {5, 5});
  Step();
  ASSERT_TRUE(Input::GetKey(Key::UpArrow));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  Step();
  EXPECT_FALSE(Input::GetKey(Key::UpArrow));
  EXPECT_TRUE(Input::GetKeyUp(Key::UpArrow));
  // The touch is canceled, not ended, so code can tell an interruption from a finger that was
  // lifted.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(HeadlessInputTest, LeavesThePlatformQueueAlone) {
  // Events can only be pushed once SDL's event subsystem is up, so the test starts it itself and
  // pairs that with the quit at the end.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  Engine engine;
  engine.AddSystem<InputDevices>(InputDevices::Options{.platformEvents = false});
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_A;
  SDL_PushEvent(&e);
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(Input::GetKey(Key::A));
  // Without a buffer SDL only counts the matching events and leaves them queued; a count of 1
  // shows that the frame did not take the key press.
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
