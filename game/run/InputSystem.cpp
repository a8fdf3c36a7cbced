/*
 * Collects control state from the HUD and the device and passes it to the car in two stages.
 * SwitchController picks at most one steering scheme, and Update turns that scheme into steerInput
 * each frame. FixedUpdate then sends the latest steering, throttle and brake values to
 * LineCarControl::Move.
 */
#include "game/run/InputSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/run/GameMgr.h"
#include "game/run/LineCarControl.h"
#include "game/run/SteeringWheel.h"

using engine::Mathf::Clamp;
using engine::Mathf::Lerp;

namespace {

// Steering buttons reach full lock in 0.2 s and let go at the same rate.
constexpr float kButtonSteerRate = 5.0f;

void Show(const engine::Handle<engine::GameObject>& group, bool visible) {
  if (group) group->SetActive(visible);
}

}  // namespace

void InputSystem::Awake() {
  inputSystem = this;
  tuning = TiltTuning::Load();
}

void InputSystem::OnDestroy() {
  if (inputSystem == this) inputSystem.Reset();
}

void InputSystem::Start() { controllType = InputType::Mobile; }

// An index outside 0 to 2 leaves all three schemes off and the panels as they were, so Update no
// longer changes steerInput.
void InputSystem::SwitchController(int i) {
  sWheelControl = false;
  accelInput = false;
  arrowInput = false;
  switch (i) {
    case 2:
      Show(wControll, true);
      Show(aControll, false);
      Show(gControll, false);
      sWheelControl = true;
      break;
    case 1:
      Show(wControll, false);
      Show(aControll, true);
      Show(gControll, false);
      arrowInput = true;
      break;
    case 0:
      Show(wControll, false);
      Show(aControll, false);
      Show(gControll, true);
      accelInput = true;
      break;
    default: break;
  }
}

void InputSystem::Brake(bool state) {
  handBrake = state ? 1 : 0;
  if (GameMgr* run = GameMgr::Instance()) run->SetCarRearLight(state);
}

void InputSystem::Accel(bool state) { motorInput = state ? 1.0f : 0.0f; }

// Needs repeated calls to reach the side: with a 0.02 s frame each one covers 20% of the remaining
// way, 0 to 0.2 to 0.36.
void InputSystem::Steer(bool state) {
  steerInput = Lerp(steerInput, state ? 1.0f : -1.0f, engine::Time::DeltaTime() * 10.0f);
}

void InputSystem::Update() {
  if (!lineCarControl) return;
  const float dt = engine::Time::DeltaTime();
  if (accelInput) {
    // A low-pass filter on the tilt: at 0.5 s smoothing, a 0.02 s frame takes in 4% of the change.
    curAc = engine::Vector3::Lerp(curAc, tuning.Level(engine::Input::acceleration()), dt / accelSmooth);
    GetAxisH = steerInput = Clamp(tuning.Steer(accelSensibility * curAc.x), -1.0f, 1.0f);
  } else if (sWheelControl) {
    if (steeringWheel) steerInput = steeringWheel->GetClampedValue();
  } else if (arrowInput) {
    // The clamp to one side drops opposite lock at once: 0.6 becomes 0, not 0.5. With both buttons
    // held the two lines keep the steering near the centre.
    if (left) steerInput = Clamp(steerInput - kButtonSteerRate * dt, -1.0f, 0.0f);
    if (right) steerInput = Clamp(steerInput + kButtonSteerRate * dt, 0.0f, 1.0f);
    if (!left && !right) steerInput = Lerp(steerInput, 0.0f, dt * kButtonSteerRate);
  }
}

void InputSystem::FixedUpdate() {
  LineCarControl* car = lineCarControl.get();
  if (!car) return;
  const GameMgr* run = GameMgr::Instance();
  if (run && run->start) {
    car->Move(steerInput, motorInput, handBrake);
  } else {
    // Move still runs before the start, so the car rolls at its minimum speed or above unless the
    // run is over.
    car->Move(0.0f, 0.0f, 0);
  }
}
