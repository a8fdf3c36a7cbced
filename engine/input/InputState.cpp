/*
 * Collects input events in a queue and turns them, once per BeginFrame, into held states,
 * one-frame edges and touch phases. The Queue calls check what they are given and append it.
 * BeginFrame swaps the queue out and passes each event to Apply, and an event that would hide a
 * change already shown this frame goes back to wait for the next one. Axes and accelerations skip
 * the queue and hold from the moment they are set. A playing tape mutes those setters and queue
 * calls, leaving Feed as the source. Nothing here locks, so calls must not overlap between
 * threads.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

std::string Text(float v) { return ShortestText(v); }
// Appended piece by piece: `"(" + Text(v.x)` trips a false -Wrestrict warning of GCC 12 at -O3.
std::string Text(std::initializer_list<float> parts) {
  std::string text = "(";
  for (const float part : parts) {
    // A length above one means a number already follows the bracket, so the separator goes between
    // numbers and not before the first.
    if (text.size() > 1) text += ", ";
    text += ShortestText(part);
  }
  text += ')';
  return text;
}
std::string Text(Vector2 v) { return Text({v.x, v.y}); }
std::string Text(Vector3 v) { return Text({v.x, v.y, v.z}); }

const char* Name(GamepadAxis axis) {
  // The order has to follow the enumerators of GamepadAxis. Count has no entry here;
  // SetGamepadAxis turns it away before a name is looked up.
  static constexpr const char* kNames[] = {"left stick x", "left stick y", "right stick x", "right stick y",
                                           "left trigger", "right trigger"};
  return kNames[static_cast<size_t>(axis)];
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Room for a busy frame from the start, so that play never stops to grow a buffer.
InputState::InputState() {
  queue_.reserve(64);
  pending_.reserve(64);
  touches_.reserve(16);
  deferredFingers_.reserve(16);
  recorded_.events.reserve(64);
}

void InputState::QueueKey(Key key, bool down) {
  // Count is one past the last element of keys_, and Apply indexes with the code unchecked, so it
  // has to be stopped here.
  if (key == Key::Count || !HearsDevices()) return;
  queue_.emplace_back(EventKind::Key, static_cast<int>(key), down);
}

void InputState::QueueMouseButton(MouseButton button, bool down) {
  if (button == MouseButton::Count || !HearsDevices()) return;
  queue_.emplace_back(EventKind::Mouse, static_cast<int>(button), down);
}

void InputState::QueueMouseMove(Vector2 position) {
  if (!HearsDevices()) return;
  // A move without a usable position is not queued, because Apply reads the position of a
  // MouseMove without testing it.
  if (const std::optional<Vector2> at = Checked(position)) {
    queue_.emplace_back(EventKind::MouseMove, 0, false, TouchPhase::Moved, at);
  }
}

void InputState::QueuePointer(int fingerId, TouchPhase phase, Vector2 position) {
  if (phase == TouchPhase::Stationary || !HearsDevices()) return;  // a phase of frames, not an event
  const std::optional<Vector2> at = Checked(position);
  // A finger that cannot say where it is still lifts, where it was last.
  if (!at && phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return;
  queue_.emplace_back(EventKind::Pointer, fingerId, false, phase, at);
}

void InputState::QueueGamepadButton(GamepadButton button, bool down) {
  if (button == GamepadButton::Count || !HearsDevices()) return;
  queue_.emplace_back(EventKind::Pad, static_cast<int>(button), down);
}

void InputState::QueueReleaseAll() {
  // Queued rather than done at once, so that it takes its turn among the events that came before
  // and after it.
  if (HearsDevices()) queue_.emplace_back(EventKind::ReleaseAll);
}

void InputState::SetGamepadConnected(bool connected) {
  if (!HearsDevices()) return;
  readings_.gamepadConnected = connected;
  // No further reading would bring a stick back to the centre, so the axes are reset here;
  // otherwise the last lean would hold on.
  if (!connected) readings_.axes.fill(0.0f);
}

void InputState::SetGamepadAxis(GamepadAxis axis, float value) {
  if (axis == GamepadAxis::Count || !HearsDevices()) return;
  // Visible through gamepadAxis at once, without waiting for BeginFrame. A dropped reading leaves
  // the previous value in place.
  if (const std::optional<float> v = Checked(axis, value)) readings_.axes[Index(axis)] = *v;
}

void InputState::SetInjectedAcceleration(Vector3 acceleration) {
  if (!HearsDevices()) return;
  if (const std::optional<Vector3> a = Checked(acceleration)) readings_.injectedAcceleration = *a;
}

void InputState::SetSensorAcceleration(Vector3 acceleration) {
  if (!HearsDevices()) return;
  if (const std::optional<Vector3> a = Checked(acceleration)) readings_.sensorAcceleration = *a;
}

InputState::Snapshot InputState::Save() const {
  // The order has to match the fields of Snapshot. pending_ is left out: between frames its events
  // have been applied or are back in queue_.
  return {keys_, mouse_, pad_, touches_, mousePosition_, readings_, queue_};
}

void InputState::Restore(const Snapshot& s) {
  keys_ = s.keys;
  mouse_ = s.mouse;
  pad_ = s.pad;
  touches_ = s.touches;
  mousePosition_ = s.mousePosition;
  readings_ = s.readings;
  queue_ = s.queue;
  // The restored events belong to the snapshot, so a recording must not count them as new input of
  // the next frame.
  waiting_ = queue_.size();
}

void InputState::SetTape(Tape tape) {
  tape_ = tape;
  recorded_ = {};
  // What waits in the queue now belongs to the state a snapshot saves, not to the next frame.
  waiting_ = queue_.size();
}

void InputState::Feed(std::span<const Event> events, const Readings& readings) {
  // Outside playback, device events could mix with the fed ones. Fed events line up behind those
  // still waiting from the frame before, just as they did when recorded.
  assert(tape_ == Tape::Playing);
  // Recorded events were checked when they came in; they go in as they were.
  queue_.insert(queue_.end(), events.begin(), events.end());
  readings_ = readings;
}

std::optional<Vector3> InputState::Checked(Vector3 acceleration) {
  // This test comes first because clamping does not remove a NaN, and an infinity would pass for a
  // strong but real reading.
  if (!Finite(acceleration)) {
    ReportBad(Reading::Acceleration, "acceleration " + Text(acceleration) + " g is not a finite number; dropped");
    return std::nullopt;
  }
  auto clamp = [](float g) { return std::clamp(g, -kMaxAccelerationG, kMaxAccelerationG); };
  const Vector3 clamped{clamp(acceleration.x), clamp(acceleration.y), clamp(acceleration.z)};
  if (clamped != acceleration) {
    ReportBad(Reading::Acceleration,
              "acceleration " + Text(acceleration) + " g is beyond the sensor's range; clamped to " + Text(clamped));
  }
  return clamped;
}

std::optional<float> InputState::Checked(GamepadAxis axis, float value) {
  if (!std::isfinite(value)) {
    ReportBad(Reading::GamepadAxis, std::string("gamepad ") + Name(axis) + " read " + Text(value) +
                                        ", not a finite number; dropped");
    return std::nullopt;
  }
  const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
  // A value of -0.2 is a valid stick position but becomes 0 on a trigger.
  const float clamped = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
  if (clamped != value) {
    ReportBad(Reading::GamepadAxis, std::string("gamepad ") + Name(axis) + " read " + Text(value) +
                                        ", beyond its range; clamped to " + Text(clamped));
  }
  return clamped;
}

std::optional<Vector2> InputState::Checked(Vector2 pointer) {
  if (!Finite(pointer)) {
    ReportBad(Reading::Pointer, "pointer at " + Text(pointer) + " is not a finite number; dropped");
    return std::nullopt;
  }
  // Both edges are included: on a screen 1280 wide, 1280 stays and 1300 becomes 1280. Screen keeps
  // its sizes at one or more, so the bounds are never reversed.
  const Vector2 clamped{std::clamp(pointer.x, 0.0f, static_cast<float>(Screen::width())),
                        std::clamp(pointer.y, 0.0f, static_cast<float>(Screen::height()))};
  if (clamped != pointer) {
    ReportBad(Reading::Pointer, "pointer at " + Text(pointer) + " is off the screen; clamped to " + Text(clamped));
  }
  return clamped;
}

void InputState::ReportBad(Reading reading, const std::string& text) {
  // One flag serves a whole kind: a bad trigger reading also silences later reports about the
  // sticks. Restore and SetTape leave the flags alone.
  bool& reported = reported_[Index(reading)];
  if (reported) return;
  reported = true;
  Log::Warning("Input: " + text + " (later ones are not logged)");
}

bool InputState::anyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Button& b) { return b.held; });
}

Vector3 InputState::acceleration() const {
  if (readings_.sensorAcceleration) return *readings_.sensorAcceleration;
  // Without a sensor the arrow keys and the left stick lean the device sideways. A fifth of a g
  // is a firm tilt; the game's tilt steering reaches full lock well before it.
  constexpr float kTiltG = 0.2f;
  // Both arrows together cancel out to 0.
  const float keys = (key(Key::RightArrow) ? 1.0f : 0.0f) - (key(Key::LeftArrow) ? 1.0f : 0.0f);
  // The right arrow with the stick at 0.5 adds up to 1.5 and is held to 1, a lean of 0.2 g; the
  // left arrow with the same stick gives -0.5, or -0.1 g.
  const float lean = std::clamp(keys + gamepadAxis(GamepadAxis::LeftX), -1.0f, 1.0f);
  return readings_.injectedAcceleration + Vector3{lean * kTiltG, 0.0f, 0.0f};
}

void InputState::BeginFrame() {
  auto clearEdges = [](auto& buttons) {
    for (Button& b : buttons) b.down = b.up = false;
  };
  clearEdges(keys_);
  clearEdges(mouse_);
  clearEdges(pad_);
  // Ended fingers have to go before the loop below marks the rest Stationary, or a lifted finger
  // would come back as a resting one.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::Zero();
  }

  // Two buffers taking turns, so a frame's events cost no allocation.
  pending_.clear();
  // queue_ is empty after the swap, so events that must wait can be pushed to it while pending_ is
  // being walked.
  pending_.swap(queue_);
  if (tape_ == Tape::Recording) {
    // The first waiting_ events were recorded in the frame they arrived in. With 2 waiting and 3
    // new, the last 3 are kept; playback defers the others again by the same rules.
    recorded_.events.assign(pending_.begin() + static_cast<std::ptrdiff_t>(std::min(waiting_, pending_.size())),
                            pending_.end());
    recorded_.readings = readings_;
  }
  focusLost_ = false;
  deferredFingers_.clear();
  for (const Event& e : pending_) {
    // Deferred events keep their order among themselves, but events of other buttons and fingers
    // may pass them: A down, A up, B down shows both presses now and the release of A next frame.
    if (!Apply(e)) queue_.push_back(e);
  }
  waiting_ = queue_.size();
}

bool InputState::Apply(const Event& e) {
  switch (e.kind) {
    case EventKind::Key: return ApplyButton(keys_[static_cast<size_t>(e.code)], e.down);
    case EventKind::Mouse: return ApplyButton(mouse_[static_cast<size_t>(e.code)], e.down);
    case EventKind::Pad: return ApplyButton(pad_[static_cast<size_t>(e.code)], e.down);
    case EventKind::MouseMove: mousePosition_ = *e.position; return true;
    case EventKind::Pointer: return ApplyPointer(e);
    case EventKind::ReleaseAll:
      ApplyReleaseAll();
      focusLost_ = true;
      return true;
  }
  return true;
}

bool InputState::ApplyButton(Button& b, bool down) {
  // This keeps a tap shorter than a frame visible: its press shows now and its release next frame.
  // Down, up, down in one batch takes three frames.
  if (b.changed()) return false;    // already changed this frame: the next frame shows this edge
  if (b.held == down) return true;  // repeats and stray releases change nothing
  b.held = down;
  (down ? b.down : b.up) = true;
  return true;
}

// The pointer holds only until touches_ next gains or loses an element.
Touch* InputState::FindTouch(int fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

// A finger's start and its end never share a frame. Began, Ended, Began of one finger in a single
// batch spreads over three frames: the end waits for the start to be seen, and the second start
// waits until the ended touch is erased.
bool InputState::ApplyPointer(const Event& e) {
  // Events of a finger stay in order: once one waits, the later ones wait behind it.
  auto defer = [this, &e] {
    deferredFingers_.push_back(e.code);
    return false;
  };
  if (std::find(deferredFingers_.begin(), deferredFingers_.end(), e.code) != deferredFingers_.end()) {
    return defer();
  }
  Touch* touch = FindTouch(e.code);
  const bool fresh = touch && (touch->phase == TouchPhase::Began);
  const bool gone = touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled);
  switch (e.phase) {
    case TouchPhase::Began:
      if (gone) return defer();
      if (touch) return true;  // already down
      touches_.push_back({e.code, *e.position, Vector2::Zero(), TouchPhase::Began});
      break;
    case TouchPhase::Moved:
      if (!touch || gone) return true;
      // Moves within a frame add up: going from x 10 to 14 and then to 20 leaves a delta of 10.
      touch->deltaPosition += *e.position - touch->position;
      touch->position = *e.position;
      // A finger that lands and moves in the same frame stays Began, or its start would go unseen.
      if (!fresh) touch->phase = TouchPhase::Moved;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!touch || gone) return true;
      if (fresh) return defer();
      if (e.position) {
        touch->deltaPosition += *e.position - touch->position;
        touch->position = *e.position;
      }
      touch->phase = e.phase;
      break;
    case TouchPhase::Stationary: return true;
  }
  // Finger 0 also drives the mouse position and the left button. Events that waited or changed
  // nothing have returned above, so the button follows the touch, and its press and lift fall in
  // different frames.
  if (e.code == 0) {
    if (e.position) mousePosition_ = *e.position;
    Button& left = mouse_[Index(MouseButton::Left)];
    left.held = e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved;
    if (e.phase == TouchPhase::Began) left.down = true;
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) left.up = true;
  }
  return true;
}

// Unlike ApplyButton this does not wait: a key pressed and then released here in the same frame
// shows both edges.
void InputState::ApplyReleaseAll() {
  auto release = [](auto& buttons) {
    for (Button& b : buttons) {
      if (b.held) {
        b.held = false;
        b.up = true;
      }
    }
  };
  release(keys_);
  release(mouse_);
  release(pad_);
  for (Touch& t : touches_) {
    // A finger that already lifted normally keeps Ended. The others become Canceled, even those
    // that began this frame, and the next BeginFrame erases them all.
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
  }
}

}  // namespace engine
