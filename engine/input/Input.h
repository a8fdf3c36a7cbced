#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Key.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are in screen pixels, origin at the bottom left, y up.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // moved since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left, Right, Middle, Count };

// Sticks run -1..1 with up and right positive; triggers run 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class GamepadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};

// What the player does, as this frame sees it. Held state, and Down/Up edges that are true for the
// one frame in which a key or button changed; a press and release within one frame show as Down
// in that frame and Up in the next, so no tap is lost.
//
// The mouse acts as finger 0: its left button puts the finger down, moving drags it. Touch-screen
// fingers have ids from 1.
//
// Injected keys and pointers (the headless script runner, tests) travel the same path as device
// events and take effect at the start of the next frame; an injected acceleration holds at once.
// With no InputDevices system running, every query reads as idle and injections are dropped.
class Input {
 public:
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool anyKey();

  static int touchCount();
  // Touches in the order their fingers went down.
  static const std::vector<Touch>& touches();
  static Touch GetTouch(int index);

  static Vector2 mousePosition();
  static bool GetMouseButton(MouseButton button);
  static bool GetMouseButtonDown(MouseButton button);
  static bool GetMouseButtonUp(MouseButton button);

  static bool gamepadConnected();
  static float GetAxis(GamepadAxis axis);
  static bool GetButton(GamepadButton button);
  static bool GetButtonDown(GamepadButton button);
  static bool GetButtonUp(GamepadButton button);

  // Acceleration of the device in g, in the screen's axes as displayed (x right, y up, z out of
  // the screen): lying flat face up reads (0, 0, -1), tilting the right edge down makes x
  // positive. From the motion sensor where there is one; otherwise the injected value plus a
  // sideways tilt from the arrow keys or the gamepad's left stick.
  static Vector3 acceleration();
  // The window lost the focus in this frame; every key, button and finger has been let go.
  static bool focusLost();

  static void InjectKey(Key key, bool down);
  // Finger 0 is the mouse pointer: it also moves the mouse position and presses its left button.
  static void InjectPointer(TouchPhase phase, Vector2 position, int fingerId = 0);
  static void SetAcceleration(Vector3 acceleration);
};

}  // namespace engine
