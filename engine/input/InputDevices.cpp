/*
 * Turns SDL events and accelerometer readings into the engine's own keys, pointers, buttons and
 * axes, and feeds them to the input state. The constructor registers the instance as the active
 * one and opens the SDL subsystems; BeginFrame, called once per frame, drains the event queue
 * through Handle, reads the sensor and then advances the state. The helpers at the top translate
 * SDL codes and coordinates. Without platform events the SDL part is absent and only injected
 * input reaches the state.
 */
#include "engine/input/InputDevices.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

// Set by the constructor and cleared by the destructor; it does not own the instance.
InputDevices* active = nullptr;

constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;
// Sticks rest a little off centre; below this they read as zero.
constexpr float kStickDeadZone = 0.15f;

// The range cases add an offset, so D is Key::A + 3. They need the letters, Alpha1 to Alpha9 and
// F1 to F12 to be consecutive in Key as they are in SDL. Scancodes name physical positions, so the
// result does not follow the keyboard layout.
std::optional<Key> KeyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    // SDL places 0 after 9, outside the range handled above.
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    // Both Enter keys give the same Key, so the game cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the phone's back button
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    default: return std::nullopt;
  }
}

// Buttons without a counterpart give none, and Handle then ignores the event.
std::optional<GamepadButton> ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    default: return std::nullopt;
  }
}

std::optional<GamepadAxis> AxisFromSdl(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
    default: return std::nullopt;
  }
}

float AxisValue(GamepadAxis axis, Sint16 raw) {
  // Raw values run from -32768 to 32767, so the lowest one lands just below -1 and is clamped.
  float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  // Triggers leave here, before the dead zone, so a light pull still registers.
  if (axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger) return std::max(v, 0.0f);
  // SDL's sticks read positive downward; ours read positive upward.
  if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v;
  const float magnitude = std::fabs(v);
  if (magnitude < kStickDeadZone) return 0.0f;
  // Rescales what lies beyond the dead zone to 0..1, so the value rises from 0 at its edge instead
  // of jumping to 0.15: 0.575 gives 0.425 / 0.85 = 0.5, and full deflection still gives 1.
  return std::copysign((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

// A window event's coordinates in screen pixels, bottom-left origin.
Vector2 ToScreen(Uint32 windowId, int x, int y) {
  // These stay at 1 when the window no longer exists or reports an empty size.
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    if (w > 0 && h > 0 && pw > 0 && ph > 0) {
      // Mouse events use window units, which are larger than pixels on high-density displays: an
      // 800-unit window with 1600 pixels turns x = 100 into 200.
      scaleX = static_cast<float>(pw) / static_cast<float>(w);
      scaleY = static_cast<float>(ph) / static_cast<float>(h);
    }
  }
  // SDL counts y from the top, so it is taken from the height: with 1200 pixels and scale 2, y =
  // 100 becomes 1000.
  return {static_cast<float>(x) * scaleX, static_cast<float>(Screen::height()) - static_cast<float>(y) * scaleY};
}

// The sensor reports m/s² in the device's natural (portrait) axes, pointing away from the ground
// at rest. The game wants g, gravity-pointing, in the axes of the screen as it is displayed.
Vector3 ToScreenAcceleration(const float data[3]) {
  // Negating turns the upward push felt at rest into the direction of gravity: face up, about +9.8
  // on z becomes -1.
  const float x = -data[0] / SDL_STANDARD_GRAVITY;
  const float y = -data[1] / SDL_STANDARD_GRAVITY;
  const float z = -data[2] / SDL_STANDARD_GRAVITY;
  // Asked on each reading, so the axes follow when the display turns. Portrait and unknown
  // orientations use the device's axes unchanged.
  switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE: return {-y, x, z};  // right side of the portrait device up
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return {y, -x, z};
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return {-x, -y, z};
    default: return {x, y, z};
  }
}

}  // namespace

// The SDL resources of one InputDevices, created once SDL is initialised. A null platform_ means
// there are no device events to poll.
struct InputDevices::Platform {
  Uint32 subsystems = 0;  // what we initialised, and so quit
  SDL_GameController* gamepad = nullptr;
  // SDL gives connected joysticks ids from 0 up, so -1 matches no device.
  SDL_JoystickID gamepadId = -1;
  SDL_Sensor* accelerometer = nullptr;
  std::map<SDL_FingerID, int> fingers;  // touch-screen finger → our finger id

  // Returns the id a finger already has, or gives it the lowest free one from 1, as 0 belongs to
  // the mouse. With fingers 1 and 2 down, lifting the first makes 1 available to the next touch.
  int FingerId(SDL_FingerID finger) {
    if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
    int id = 1;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers[finger] = id;
    return id;
  }
};

InputDevices::InputDevices(Options options) {
  if (active) Log::Error("A second input system was created while one is running");
  // The newest instance takes over, even after the error above.
  active = this;
  if (!options.platformEvents) return;
  Uint32 subsystems = kSubsystems;
  // If the full set fails, events alone are tried, so keyboard, mouse and touch keep working
  // without controllers or sensors.
  if (SDL_InitSubSystem(subsystems) != 0) {
    Log::Warning(std::string("Input: game controllers and sensors unavailable: ") + SDL_GetError());
    subsystems = SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(subsystems) != 0) {
      Log::Error(std::string("Input: no platform events: ") + SDL_GetError());
      return;
    }
  }
  // Touches arrive as fingers; SDL's copies of them as mouse events would count every tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  platform_ = std::make_unique<Platform>();
  // Records the set that was really started, because the destructor must quit exactly that.
  platform_->subsystems = subsystems;
  if (SDL_WasInit(SDL_INIT_SENSOR)) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
        platform_->accelerometer = SDL_SensorOpen(i);
        // The first accelerometer that opens is kept; one that fails to open is passed over.
        if (platform_->accelerometer) break;
      }
    }
  }
}

InputDevices::~InputDevices() {
  // Devices are closed while their subsystems still run. SDL counts subsystem users, so this quit
  // only gives back our own share.
  if (platform_) {
    if (platform_->gamepad) SDL_GameControllerClose(platform_->gamepad);
    if (platform_->accelerometer) SDL_SensorClose(platform_->accelerometer);
    SDL_QuitSubSystem(platform_->subsystems);
  }
  // A newer instance may have replaced this one and must stay active.
  if (active == this) active = nullptr;
}

InputDevices* InputDevices::Active() { return active; }

// The returned id is what RemoveEventListener takes. Ids count upward and are not reused after a
// removal; listeners are called in the order they were added.
int InputDevices::AddEventListener(EventListener listener) {
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void InputDevices::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// The state advances last, after the waiting events have been queued and the sensor read, so that
// this frame sees them. With no platform only that last step runs, which is enough for injected
// input.
void InputDevices::BeginFrame() {
  if (platform_) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      Handle(event);
      // Listeners get every raw event, including those Handle ignores, and get it after Handle has
      // run.
      for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(event);
    }
    if (platform_->accelerometer) {
      float data[3] = {0.0f, 0.0f, 0.0f};
      // If the read fails, the previous acceleration stays in place.
      if (SDL_SensorGetData(platform_->accelerometer, data, 3) == 0) {
        state_.SetSensorAcceleration(ToScreenAcceleration(data));
      }
    }
  }
  state_.BeginFrame();
}

// Must only be called with platform_ set, as BeginFrame does. Buttons, keys and pointers are
// queued rather than applied, so the state can work out the edges per frame.
void InputDevices::Handle(const SDL_Event& event) {
  Platform& p = *platform_;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat would otherwise arrive as further presses of a key that is already held.
      if (event.key.repeat) break;
      if (auto key = KeyFromScancode(event.key.keysym.scancode)) state_.QueueKey(*key, event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Drops mouse events made from touches, which also arrive as finger events.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const Vector2 at = ToScreen(event.button.windowID, event.button.x, event.button.y);
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      switch (event.button.button) {
        // The left button goes in as finger 0, which makes clicks and taps look alike to the game;
        // the other buttons have no finger.
        case SDL_BUTTON_LEFT: state_.QueuePointer(0, down ? TouchPhase::Began : TouchPhase::Ended, at); break;
        case SDL_BUTTON_RIGHT: state_.QueueMouseButton(MouseButton::Right, down); break;
        case SDL_BUTTON_MIDDLE: state_.QueueMouseButton(MouseButton::Middle, down); break;
        default: break;
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      const Vector2 at = ToScreen(event.motion.windowID, event.motion.x, event.motion.y);
      // Motion with the left button held is a drag of finger 0; without it only the pointer moves
      // and there is no touch.
      if (event.motion.state & SDL_BUTTON_LMASK) {
        state_.QueuePointer(0, TouchPhase::Moved, at);
      } else {
        state_.QueueMouseMove(at);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as fractions of the window with y from the top: (0.25, 0.25) on 1000
      // by 800 pixels becomes (250, 600).
      const Vector2 at{event.tfinger.x * static_cast<float>(Screen::width()),
                       (1.0f - event.tfinger.y) * static_cast<float>(Screen::height())};
      const int id = p.FingerId(event.tfinger.fingerId);
      const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
      state_.QueuePointer(id, phase, at);
      // Erased only after the end of the touch is queued under its id, which then becomes free for
      // the next finger.
      if (phase == TouchPhase::Ended) p.fingers.erase(event.tfinger.fingerId);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // One controller is used at a time; others that are added while it is open are ignored.
      if (!p.gamepad) {
        p.gamepad = SDL_GameControllerOpen(event.cdevice.which);
        if (p.gamepad) {
          // The added event carries a device index, but later events carry an instance id, so that
          // id is fetched here for matching them.
          p.gamepadId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p.gamepad));
          state_.SetGamepadConnected(true);
          Log::Info(std::string("Input: game controller \"") + SDL_GameControllerName(p.gamepad) + "\" connected");
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (p.gamepad && event.cdevice.which == p.gamepadId) {
        SDL_GameControllerClose(p.gamepad);
        p.gamepad = nullptr;
        p.gamepadId = -1;
        state_.SetGamepadConnected(false);
        // Releases every button, so that one held while the controller was unplugged does not stay
        // down.
        for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
          state_.QueueGamepadButton(static_cast<GamepadButton>(b), false);
        }
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Ignores other controllers, and all of them while none is open.
      if (event.cbutton.which != p.gamepadId) break;
      if (auto button = ButtonFromSdl(event.cbutton.button)) {
        state_.QueueGamepadButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.which != p.gamepadId) break;
      // An axis has a value but no press or release, so the latest reading is set directly instead
      // of queued.
      if (auto axis = AxisFromSdl(event.caxis.axis)) state_.SetGamepadAxis(*axis, AxisValue(*axis, event.caxis.value));
      break;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus may not arrive here, so everything
      // is let go now; otherwise a key held during the switch would stay down.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) state_.QueueReleaseAll();
      break;
    default: break;
  }
}

}  // namespace engine
