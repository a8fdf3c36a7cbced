#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/run/TiltTuning.h"

class LineCarControl;
class SteeringWheel;

enum class InputType { Keyboard = 0, Mobile = 1 };

// The road scene's one input component: turns the HUD's buttons, the on-screen wheel and the device
// tilt into throttle, steering and brake, and drives the player car with them every physics step.
// Control schemes: 0 tilt, 1 steering buttons, 2 on-screen wheel; throttle and brake are always
// buttons.
class InputSystem final : public engine::Component {
 public:
  // The active instance, from wake-up to destruction.
  static inline engine::Handle<InputSystem> inputSystem;

  InputType controllType = InputType::Keyboard;
  engine::Handle<LineCarControl> lineCarControl;
  float motorInput = 0.0f;
  float steerInput = 0.0f;
  int handBrake = 0;
  engine::Handle<SteeringWheel> steeringWheel;
  bool sWheelControl = false;
  // The HUD groups of schemes 2, 1 and 0.
  engine::Handle<engine::GameObject> wControll;
  engine::Handle<engine::GameObject> aControll;
  engine::Handle<engine::GameObject> gControll;
  float accelSensibility = 10.0f;
  float accelSmooth = 0.5f;
  engine::Vector3 curAc;
  float GetAxisH = 0.0f;
  bool accelInput = false;
  bool arrowInput = false;
  bool left = false;
  bool right = false;
  // The player's calibration, sensitivity and dead zone, read when the scene starts.
  TiltTuning tuning;

  void SwitchController(int i);
  void Brake(bool state);
  void Accel(bool state);
  void Throttle() { motorInput = 1.0f; }
  void ThrottleRelease() { motorInput = 0.0f; }
  // true eases toward full right, false toward full left.
  void Steer(bool state);
  void SteerRelease() { steerInput = 0.0f; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
};
