#include "game/run/DesktopControls.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/progress/Set.h"
#include "game/run/CameraContiner.h"
#include "game/run/GameMgr.h"
#include "game/run/InputSystem.h"
#include "game/run/LineCarControl.h"
#include "game/run/SteeringWheel.h"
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

bool WindowLostFocus() {
  if (!engine::Engine::Exists()) return false;
  const auto* render = engine::Engine::Current().FindSystem<engine::RenderSystem>();
  return render && render->window() && render->window()->focusLost();
}

engine::Camera* CarCamera() {
  const GameMgr* run = GameMgr::Instance();
  const LineCarControl* car = run ? run->lineCarControl.get() : nullptr;
  return car && car->cameraContnier ? car->cameraContnier->gameObject()->GetComponentInChildren<engine::Camera>(true)
                                    : nullptr;
}

}  // namespace

void DesktopControls::TogglePause() {
  GameMgr* run = GameMgr::Instance();
  if (paused_) {
    paused_ = false;
    engine::Time::SetTimeScale(1.0f);
    if (run) run->GameState(GameState::PLAY);
  } else if (engine::Time::TimeScale() > 0.0f) {
    // A game already stopped by its game-over panel is not the player's pause.
    paused_ = true;
    engine::Time::SetTimeScale(0.0f);
    if (run) run->GameState(GameState::PAUSE);
  }
}

void DesktopControls::NextView() {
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
    if (shown && holder && !holder->car && run && run->lineCarControl) holder->car = run->lineCarControl->transform();
  }
}

void DesktopControls::Update() {
  if (AnyKeyDown({Key::Escape}) || Input::GetButtonDown(GamepadButton::Start)) TogglePause();
  if (WindowLostFocus() && !paused_) TogglePause();
  if (paused_) return;
  Pedals();
  Wheel();
  if (AnyKeyDown({Key::V})) NextView();
  if (AnyKeyDown({Key::M})) {
    if (SetManager* settings = SetManager::Instance()) {
      settings->UseMirrors(!settings->UseMirrors());
      settings->SetUseMirrors(settings->UseMirrors());
    }
  }
}

void DesktopControls::Pedals() {
  GameViewPresenter* hud = GameViewPresenter::Instance();
  if (!hud) return;
  const bool throttle = AnyKey({Key::W, Key::UpArrow}) || Input::GetButton(GamepadButton::A) ||
                        Input::GetAxis(GamepadAxis::RightTrigger) > kTriggerDown;
  const bool brake = AnyKey({Key::S, Key::DownArrow}) || Input::GetButton(GamepadButton::B) ||
                     Input::GetAxis(GamepadAxis::LeftTrigger) > kTriggerDown;
  const bool nitro = AnyKey({Key::Space, Key::LeftShift, Key::RightShift}) || Input::GetButton(GamepadButton::X) ||
                     Input::GetButton(GamepadButton::RightShoulder);
  // Only changes are passed on, so the touch controls keep working beside the keys.
  if (throttle != throttle_) hud->Throttle(throttle_ = throttle);
  if (brake != brake_) hud->Brake(brake_ = brake);
  if (nitro != nitro_) hud->Full(nitro_ = nitro);
  if (AnyKeyDown({Key::H}) || Input::GetButtonDown(GamepadButton::LeftShoulder)) hud->Horn(true);
  if (AnyKeyDown({Key::C}) || Input::GetButtonDown(GamepadButton::Y)) hud->CameraChange(true);
}

void DesktopControls::Wheel() {
  const InputSystem* input = InputSystem::inputSystem.get();
  SteeringWheel* wheel = input && input->sWheelControl ? input->steeringWheel.get() : nullptr;
  if (!wheel) {
    wheelFinger_ = -1;
    return;
  }
  for (const engine::Touch& touch : Input::touches()) {
    if (wheelFinger_ < 0 && touch.phase == engine::TouchPhase::Began &&
        engine::Vector2::Distance(touch.position, wheel->centerPoint) <= kWheelGrab) {
      wheelFinger_ = touch.fingerId;
      wheel->PressEvent(touch.position);
    } else if (touch.fingerId == wheelFinger_) {
      if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        wheel->ReleaseEvent(touch.position);
        wheelFinger_ = -1;
      } else if (touch.phase == engine::TouchPhase::Moved) {
        wheel->DragEvent(touch.position);
      }
    }
  }
}

// After the input layer's own update, so keys and stick win over the scheme while they are used.
void DesktopControls::LateUpdate() {
  InputSystem* input = InputSystem::inputSystem.get();
  if (!input || paused_) return;
  const float keys = (AnyKey({Key::D, Key::RightArrow}) ? 1.0f : 0.0f) - (AnyKey({Key::A, Key::LeftArrow}) ? 1.0f : 0.0f);
  const float stick = Input::GetAxis(GamepadAxis::LeftX);
  if (keys == 0.0f && std::fabs(stick) < kStickDeadZone) {
    steer_ = 0.0f;
    return;
  }
  if (keys != 0.0f) {
    if (steer_ * keys < 0.0f) steer_ = 0.0f;
    steer_ = engine::Mathf::Clamp(steer_ + keys * kSteerRate * engine::Time::DeltaTime(), -1.0f, 1.0f);
  } else {
    steer_ = stick;
  }
  input->steerInput = steer_;
}
