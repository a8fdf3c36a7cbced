/*
 * Answers the game's input queries from the state held by the active InputDevices, and passes
 * injected input to that same state. Reads go through State(), which falls back to an idle state,
 * while writes go through Target(), which is null when no device system is active. Nothing is
 * stored here apart from that idle state.
 */
#include "engine/input/Input.h"

#include "engine/input/InputDevices.h"

namespace engine {
namespace {

const InputState& State() {
  // Shared and const, so queries can return references into it, and injected input cannot alter
  // it.
  static const InputState idle;
  InputDevices* devices = InputDevices::Active();
  return devices ? devices->state() : idle;
}

InputState* Target() {
  InputDevices* devices = InputDevices::Active();
  return devices ? &devices->state() : nullptr;
}

}  // namespace

// Count marks the end of the enum and is no real key, so it is turned away before the lookup; the
// button and axis queries do the same.
bool Input::GetKey(Key key) { return key != Key::Count && State().key(key); }
bool Input::GetKeyDown(Key key) { return key != Key::Count && State().keyDown(key); }
bool Input::GetKeyUp(Key key) { return key != Key::Count && State().keyUp(key); }
bool Input::anyKey() { return State().anyKey(); }

int Input::touchCount() { return static_cast<int>(State().touches().size()); }
const std::vector<Touch>& Input::touches() { return State().touches(); }
Touch Input::GetTouch(int index) {
  const auto& all = State().touches();
  // An index out of range gives a default Touch, whose phase is Began and finger id 0, so check
  // touchCount() first.
  return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<size_t>(index)] : Touch{};
}

Vector2 Input::mousePosition() { return State().mousePosition(); }
bool Input::GetMouseButton(MouseButton b) { return b != MouseButton::Count && State().mouseButton(b); }
bool Input::GetMouseButtonDown(MouseButton b) { return b != MouseButton::Count && State().mouseButtonDown(b); }
bool Input::GetMouseButtonUp(MouseButton b) { return b != MouseButton::Count && State().mouseButtonUp(b); }

bool Input::gamepadConnected() { return State().gamepadConnected(); }
float Input::GetAxis(GamepadAxis axis) { return axis == GamepadAxis::Count ? 0.0f : State().gamepadAxis(axis); }
bool Input::GetButton(GamepadButton b) { return b != GamepadButton::Count && State().gamepadButton(b); }
bool Input::GetButtonDown(GamepadButton b) { return b != GamepadButton::Count && State().gamepadButtonDown(b); }
bool Input::GetButtonUp(GamepadButton b) { return b != GamepadButton::Count && State().gamepadButtonUp(b); }

Vector3 Input::acceleration() { return State().acceleration(); }
bool Input::focusLost() { return State().focusLost(); }

void Input::InjectKey(Key key, bool down) {
  if (InputState* s = Target()) s->QueueKey(key, down);
}

void Input::InjectPointer(TouchPhase phase, Vector2 position, int fingerId) {
  if (InputState* s = Target()) s->QueuePointer(fingerId, phase, position);
}

void Input::SetAcceleration(Vector3 acceleration) {
  if (InputState* s = Target()) s->SetInjectedAcceleration(acceleration);
}

}  // namespace engine
