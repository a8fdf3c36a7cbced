/*
 * Turns keys and gamepad into HUD events and steering. Update first handles pausing, then either
 * passes on pedal changes or, when the game is not being driven, releases whatever was held.
 * LateUpdate runs afterwards and writes the steering value into the input layer. The held flags
 * remember what was last sent, so a press and its release reach the HUD once each.
 */
#include "game/run/DesktopControls.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Selectable.h"
#include "game/progress/Set.h"
#include "game/run/CameraContiner.h"
#include "game/run/GameMgr.h"
#include "game/run/InputSystem.h"
#include "game/run/LineCarControl.h"
#include "game/screens/GameView.h"

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::Key;

namespace {

bool AnyKey(std::initializer_list<Key> keys) {
  for (Key k : keys) {
    if (Input::GetKey(k)) return true;
  }
  return false;
}

bool AnyKeyDown(std::initializer_list<Key> keys) {
  for (Key k : keys) {
    if (Input::GetKeyDown(k)) return true;
  }
  return false;
}

// What Escape does on the screen in front: the HUD's pause, the pause screen's resume.
void PressWayBack() {
  if (engine::Selectable* back = engine::FocusNavigator::FrontmostCancel()) back->Submit();
}

engine::Camera* CarCamera() {
  const GameMgr* run = GameMgr::Instance();
  const LineCarControl* car = run ? run->lineCarControl.get() : nullptr;
  return car && car->cameraContnier ? car->cameraContnier->gameObject()->GetComponentInChildren<engine::Camera>(true)
                                    : nullptr;
}

}  // namespace

void DesktopControls::NextView() {
  // With two views the index runs 0, 1, 2, 0.
  view_ = (view_ + 1) % (static_cast<int>(views.size()) + 1);
  engine::Camera* own = CarCamera();
  if (own) own->SetEnabled(view_ == 0);
  for (int i = 0; i < static_cast<int>(views.size()); ++i) {
    engine::Camera* camera = views[static_cast<size_t>(i)].get();
    if (!camera) continue;
    const bool shown = view_ == i + 1;
    camera->SetEnabled(shown);
    CameraContiner* holder = camera->GetComponentInParent<CameraContiner>();
    const GameMgr* run = GameMgr::Instance();
    // A holder without a car gets the player's car here, so it follows that instead of drifting;
    // one that already has a car keeps it.
    if (shown && holder && !holder->car && run && run->lineCarControl) holder->car = run->lineCarControl->transform();
  }
}

bool DesktopControls::Driving() {
  const GameViewPresenter* hud = GameViewPresenter::Instance();
  // At time scale 0 the game stands still, so a visible HUD alone does not count as driving.
  return hud && hud->view() && hud->view()->PanelShown() && engine::Time::TimeScale() > 0.0f;
}

void DesktopControls::Update() {
  // Start is handled before the driving test, since it must also work the pause screen's resume.
  // Losing focus counts only while driving, or it would resume a paused game.
  if (Input::GetButtonDown(GamepadButton::Start)) {
    PressWayBack();
  } else if (Input::focusLost() && Driving()) {
    PressWayBack();
  }
  GameViewPresenter* hud = GameViewPresenter::Instance();
  if (!hud || !Driving()) {
    LetGo(hud);
    return;
  }
  Pedals(*hud);
  if (AnyKeyDown({Key::V})) NextView();
  if (AnyKeyDown({Key::M})) {
    if (SetManager* settings = SetManager::Instance()) {
      // The flipped setting is read back and handed to SetUseMirrors, as GameMgr::InitPlayer does
      // for a new car.
      settings->UseMirrors(!settings->UseMirrors());
      settings->SetUseMirrors(settings->UseMirrors());
    }
  }
}

void DesktopControls::Pedals(GameViewPresenter& hud) {
  const bool throttle = AnyKey({Key::W, Key::UpArrow}) || Input::GetButton(GamepadButton::A) ||
                        Input::GetAxis(GamepadAxis::RightTrigger) > kTriggerDown;
  const bool brake = AnyKey({Key::S, Key::DownArrow}) || Input::GetButton(GamepadButton::B) ||
                     Input::GetAxis(GamepadAxis::LeftTrigger) > kTriggerDown;
  const bool nitro = AnyKey({Key::Space, Key::LeftShift, Key::RightShift}) || Input::GetButton(GamepadButton::X) ||
                     Input::GetButton(GamepadButton::RightShoulder);
  // Only changes are passed on, so the touch controls keep working beside the keys.
  if (throttle != throttle_) hud.Execute(ViewEvent::Throttle, throttle_ = throttle);
  if (brake != brake_) hud.Execute(ViewEvent::Brake, brake_ = brake);
  if (nitro != nitro_) hud.Execute(ViewEvent::Full, nitro_ = nitro);
  // Horn and camera act on the press alone; no release is sent.
  if (AnyKeyDown({Key::H}) || Input::GetButtonDown(GamepadButton::LeftShoulder)) hud.Execute(ViewEvent::Horn, true);
  if (AnyKeyDown({Key::C}) || Input::GetButtonDown(GamepadButton::Y)) hud.Execute(ViewEvent::CameraChange, true);
}

void DesktopControls::LetGo(GameViewPresenter* hud) {
  steer_ = 0.0f;
  if (!hud) return;
  // The exchange returns the old flag while clearing it, so repeated calls send one release per
  // hold. Without a HUD the flags stay set until one can be told.
  if (std::exchange(throttle_, false)) hud->Execute(ViewEvent::Throttle, false);
  if (std::exchange(brake_, false)) hud->Execute(ViewEvent::Brake, false);
  if (std::exchange(nitro_, false)) hud->Execute(ViewEvent::Full, false);
}

// After the input layer's own update, so keys and stick win over the scheme while they are used.
void DesktopControls::LateUpdate() {
  InputSystem* input = InputSystem::inputSystem.get();
  if (!input || !Driving()) return;
  // Opposite keys held together cancel to 0, and the stick may then steer.
  const float keys = (AnyKey({Key::D, Key::RightArrow}) ? 1.0f : 0.0f) - (AnyKey({Key::A, Key::LeftArrow}) ? 1.0f : 0.0f);
  // A stick's calibration means nothing without the stick: no pad, no steering from one.
  const float stick = Input::gamepadConnected() ? input->tuning.Stick(Input::GetAxis(GamepadAxis::LeftX)) : 0.0f;
  if (keys == 0.0f && std::fabs(stick) < kStickDeadZone) {
    // Leaves steerInput alone, so the active scheme's own value stands.
    steer_ = 0.0f;
    return;
  }
  if (keys != 0.0f) {
    // Reversing starts from the centre: at 0.6 to the right, the left key first drops the value to
    // 0. A 0.02 s frame then adds 0.1, so full lock takes ten frames.
    if (steer_ * keys < 0.0f) steer_ = 0.0f;
    steer_ = engine::Mathf::Clamp(steer_ + keys * kSteerRate * engine::Time::DeltaTime(), -1.0f, 1.0f);
  } else {
    steer_ = stick;
  }
  input->steerInput = steer_;
}
