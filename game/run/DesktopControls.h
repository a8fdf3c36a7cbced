#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

// The road scene's keyboard, gamepad and mouse, beside the touch controls. They press what the HUD
// offers (throttle, brake, nitro, horn, camera), steer as the steering buttons do in any scheme,
// let the mouse turn the on-screen wheel as a finger would, and pause the game (time scale 0 and
// back to 1, as the pause screen does), also when the window loses focus.
//
// Keys: arrows or WASD steer, throttle and brake; Space or Shift nitro; H horn; C camera position;
// V spectator views; M mirrors; Esc pause. Gamepad: left stick steers, right trigger or A
// throttle, left trigger or B brake, X or right shoulder nitro, left shoulder horn, Y camera,
// Start pause.
class DesktopControls final : public engine::Component {
 public:
  // Steering keys reach full lock in a fifth of a second, like the HUD's steering buttons.
  static constexpr float kSteerRate = 5.0f;
  static constexpr float kStickDeadZone = 0.15f;
  static constexpr float kTriggerDown = 0.3f;
  // A finger this close to the on-screen wheel's centre takes hold of it, pixels.
  static constexpr float kWheelGrab = 160.0f;

  // Cameras of the scene that V shows in turn after the car's own view.
  std::vector<engine::Handle<engine::Camera>> views;

  // Paused by these controls (not by a game-over panel).
  bool paused() const { return paused_; }
  void TogglePause();
  // 0 is the car's own camera, then the views in order.
  int view() const { return view_; }
  void NextView();

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  void Pedals();
  void Wheel();

  bool paused_ = false;
  bool throttle_ = false;
  bool brake_ = false;
  bool nitro_ = false;
  float steer_ = 0.0f;
  int view_ = 0;
  int wheelFinger_ = -1;
};
