#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// The state behind the Input facade: device events and injections are queued, and BeginFrame
// turns them into this frame's held state and edges. Free of any platform API, so it behaves the
// same with SDL, on a phone and in a headless run.
//
// Every reading enters here, from a device or a script alike: one that is not a finite number is
// dropped, one beyond what the device can report is clamped to its range (accelerations to
// kMaxAccelerationG per axis, sticks to -1..1, triggers to 0..1, pointers to the screen). The
// first bad reading of each kind is logged, the later ones are not.
class InputState {
 public:
  InputState();

  // What a phone's accelerometer reports at most, in g along each axis.
  static constexpr float kMaxAccelerationG = 16.0f;

  enum class EventKind : uint8_t { Key, Mouse, MouseMove, Pointer, Pad, ReleaseAll };
  // One queued device event, as checked on its way in.
  struct Event {
    explicit Event(EventKind k = EventKind::Key, int c = 0, bool d = false, TouchPhase p = TouchPhase::Began,
                   std::optional<Vector2> at = std::nullopt)
        : kind(k), code(c), down(d), phase(p), position(at) {}
    EventKind kind;
    int code;  // key, button or finger id
    bool down;
    TouchPhase phase;
    std::optional<Vector2> position;  // of a pointer; none: it stays where it was
    bool operator==(const Event&) const = default;
  };
  // The readings that hold rather than queue: the gamepad's axes and the device's acceleration.
  struct Readings {
    bool gamepadConnected = false;
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
    Vector3 injectedAcceleration;
    std::optional<Vector3> sensorAcceleration;
    bool operator==(const Readings&) const = default;
  };
  // What one frame took in: the events queued since the frame before, then the readings.
  struct FrameInput {
    std::vector<Event> events;
    Readings readings;
  };
  struct Button {
    bool held = false;
    bool down = false;
    bool up = false;
    bool changed() const { return down || up; }
    bool operator==(const Button&) const = default;
  };
  // Everything the state holds between two frames, events still waiting included.
  struct Snapshot {
    std::array<Button, kKeyCount> keys{};
    std::array<Button, static_cast<size_t>(MouseButton::Count)> mouse{};
    std::array<Button, static_cast<size_t>(GamepadButton::Count)> pad{};
    std::vector<Touch> touches;
    Vector2 mousePosition;
    Readings readings;
    std::vector<Event> queue;
  };
  // Recording keeps what each frame takes in; playing takes it from Feed alone, and every device
  // event and injection is dropped, so that a played-back frame sees exactly the recorded one.
  enum class Tape { Off, Recording, Playing };

  void QueueKey(Key key, bool down);
  void QueueMouseButton(MouseButton button, bool down);
  // The mouse moved with no button held: the pointer hovers, no finger is down.
  void QueueMouseMove(Vector2 position);
  void QueuePointer(int fingerId, TouchPhase phase, Vector2 position);
  void QueueGamepadButton(GamepadButton button, bool down);
  // Releases every held key and button and cancels every finger (the window lost focus).
  void QueueReleaseAll();

  void SetGamepadConnected(bool connected);
  void SetGamepadAxis(GamepadAxis axis, float value);
  void SetInjectedAcceleration(Vector3 acceleration);
  // Present on devices with a motion sensor; it then wins over injection.
  void SetSensorAcceleration(Vector3 acceleration);

  // Ends the previous frame's edges, drops fingers that ended, then applies queued events.
  void BeginFrame();

  Snapshot Save() const;
  void Restore(const Snapshot& snapshot);
  void SetTape(Tape tape);
  // While recording: what the frame begun last took in.
  const FrameInput& recordedFrame() const { return recorded_; }
  // While playing: what the next frame takes in, as it was recorded.
  void Feed(std::span<const Event> events, const Readings& readings);

  bool key(Key k) const { return keys_[Index(k)].held; }
  bool keyDown(Key k) const { return keys_[Index(k)].down; }
  bool keyUp(Key k) const { return keys_[Index(k)].up; }
  bool anyKey() const;
  const std::vector<Touch>& touches() const { return touches_; }
  Vector2 mousePosition() const { return mousePosition_; }
  bool mouseButton(MouseButton b) const { return mouse_[Index(b)].held; }
  bool mouseButtonDown(MouseButton b) const { return mouse_[Index(b)].down; }
  bool mouseButtonUp(MouseButton b) const { return mouse_[Index(b)].up; }
  bool gamepadConnected() const { return readings_.gamepadConnected; }
  float gamepadAxis(GamepadAxis a) const { return readings_.axes[Index(a)]; }
  bool gamepadButton(GamepadButton b) const { return pad_[Index(b)].held; }
  bool gamepadButtonDown(GamepadButton b) const { return pad_[Index(b)].down; }
  bool gamepadButtonUp(GamepadButton b) const { return pad_[Index(b)].up; }
  Vector3 acceleration() const;
  // The window lost the focus in this frame (and every key and finger was let go).
  bool focusLost() const { return focusLost_; }

 private:

  enum class Reading { Acceleration, GamepadAxis, Pointer, Count };

  template <class E>
  static size_t Index(E e) {
    return static_cast<size_t>(e);
  }
  // While a tape plays it alone moves the state: what the devices report is dropped.
  bool HearsDevices() const { return tape_ != Tape::Playing; }
  // The reading as the device could have reported it, or nothing when it is no number at all.
  std::optional<Vector3> Checked(Vector3 acceleration);
  std::optional<float> Checked(GamepadAxis axis, float value);
  std::optional<Vector2> Checked(Vector2 pointer);
  void ReportBad(Reading reading, const std::string& text);
  // Applies an event, or returns false when it has to wait for the next frame.
  bool Apply(const Event& e);
  static bool ApplyButton(Button& b, bool down);
  bool ApplyPointer(const Event& e);
  void ApplyReleaseAll();
  Touch* FindTouch(int fingerId);

  std::vector<Event> queue_;
  std::vector<Event> pending_;  // the events BeginFrame is applying
  std::vector<int> deferredFingers_;  // fingers with an event waiting, during BeginFrame
  std::array<Button, kKeyCount> keys_{};
  std::array<Button, static_cast<size_t>(MouseButton::Count)> mouse_{};
  std::array<Button, static_cast<size_t>(GamepadButton::Count)> pad_{};
  std::vector<Touch> touches_;
  Vector2 mousePosition_;
  Readings readings_;
  bool focusLost_ = false;
  std::array<bool, static_cast<size_t>(Reading::Count)> reported_{};
  Tape tape_ = Tape::Off;
  size_t waiting_ = 0;  // events that waited from the frame before, at the front of queue_
  FrameInput recorded_;
};

}  // namespace engine
