#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}
class GameViewPresenter;

// The road scene's keyboard and gamepad, beside the touch controls. While the game is driven they
// press what the HUD offers (throttle, brake, nitro, horn, camera) and steer as the steering
// buttons do in any scheme. Pausing goes through the pause screen: Escape works the screen's way
// back (the HUD's pause button, the pause screen's resume), the gamepad's Start does the same,
// and losing the window's focus presses pause. The mouse is a finger to the UI, so it turns the
// on-screen wheel as one does.
//
// Keys: arrows or WASD steer, throttle and brake; Space or Shift nitro; H horn; C camera position;
// V spectator views; M mirrors; Esc pause and resume. Gamepad: left stick steers, right trigger or
// A throttle, left trigger or B brake, X or right shoulder nitro, left shoulder horn, Y camera,
// Start pause and resume.
class DesktopControls final : public engine::Component {
 public:
  // Steering keys reach full lock in a fifth of a second, like the HUD's steering buttons.
  static constexpr float kSteerRate = 5.0f;
  static constexpr float kStickDeadZone = 0.15f;
  static constexpr float kTriggerDown = 0.3f;

  // Cameras of the scene that V shows in turn after the car's own view.
  std::vector<engine::Handle<engine::Camera>> views;

  // 0 is the car's own camera, then the views in order.
  int view() const { return view_; }
  void NextView();

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  // The HUD's controls are up and the game runs.
  static bool Driving();
  void Pedals(GameViewPresenter& hud);
  // Releases what the keys hold, so that nothing stays pressed behind the pause screen.
  void LetGo(GameViewPresenter* hud);

  bool throttle_ = false;
  bool brake_ = false;
  bool nitro_ = false;
  float steer_ = 0.0f;
  int view_ = 0;
};
