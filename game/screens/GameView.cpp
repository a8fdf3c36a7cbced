#include "game/screens/GameView.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/ControlDirectory.h"
#include "game/run/GameMgr.h"
#include "game/run/InputSystem.h"
#include "game/run/SoundManager.h"

namespace {

using Handler = void (GameViewPresenter::*)(bool);

struct Button {
  const char* name;
  Handler handler;
};

// The three throttle and brake buttons belong to the three control schemes and act alike.
constexpr Button kButtons[] = {
    {"btnSteerLeft", &GameViewPresenter::Left},     {"btnSteerRight", &GameViewPresenter::Right},
    {"btnThrottleW", &GameViewPresenter::Throttle}, {"btnThrottleA", &GameViewPresenter::Throttle},
    {"btnThrottleG", &GameViewPresenter::Throttle}, {"btnBrakeW", &GameViewPresenter::Brake},
    {"btnBrakeA", &GameViewPresenter::Brake},       {"btnBrakeG", &GameViewPresenter::Brake},
    {"btnFull", &GameViewPresenter::Full},          {"btnCamera", &GameViewPresenter::CameraChange},
    {"btnHorn", &GameViewPresenter::Horn},
};

}  // namespace

bool GameView::PanelShown() const { return isActiveAndEnabled() && (!ViewObject || ViewObject->activeInHierarchy()); }

void GameView::OnEnable() {
  const engine::Handle<GameView> self(this);
  for (const Button& button : kButtons) {
    auto send = [self, handler = button.handler](bool pressed) {
      if (!self) return;
      if (GameViewPresenter* presenter = self->GetComponent<GameViewPresenter>()) (presenter->*handler)(pressed);
    };
    registrations_.push_back(
        engine::ControlDirectory::Register(button.name, {.press = [send] { send(true); },
                                                         .release = [send] { send(false); },
                                                         .visible = [self] { return self && self->PanelShown(); }}));
  }
}

void GameView::OnDisable() {
  for (int id : registrations_) engine::ControlDirectory::Unregister(id);
  registrations_.clear();
}

void GameViewPresenter::Awake() {
  instance = this;
  gameView = GetComponent<GameView>();
}

void GameViewPresenter::OnDestroy() {
  if (instance == this) instance.Reset();
}

void GameViewPresenter::ShowPanel() {
  if (gameView && gameView->ViewObject) gameView->ViewObject->SetActive(true);
  if (GameMgr* run = GameMgr::Instance()) run->GameState(GameState::PLAY);
  engine::Time::SetTimeScale(1.0f);
}

void GameViewPresenter::UpdateFull(float f) {
  if (gameView) gameView->UpdateImgFull(f);
}

void GameViewPresenter::Left(bool pressed) {
  if (InputSystem* input = InputSystem::inputSystem.get()) input->left = pressed;
}

void GameViewPresenter::Right(bool pressed) {
  if (InputSystem* input = InputSystem::inputSystem.get()) input->right = pressed;
}

void GameViewPresenter::Brake(bool pressed) {
  if (InputSystem* input = InputSystem::inputSystem.get()) input->Brake(pressed);
}

void GameViewPresenter::Throttle(bool pressed) {
  if (InputSystem* input = InputSystem::inputSystem.get()) input->motorInput = pressed ? 1.0f : 0.0f;
}

void GameViewPresenter::Full(bool pressed) {
  GameMgr* run = GameMgr::Instance();
  if (!run) return;
  run->useFull = pressed;
  run->CarFull(pressed);
}

void GameViewPresenter::CameraChange(bool pressed) {
  if (GameMgr* run = GameMgr::Instance(); run && pressed) run->SetCameraParent();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio("click");
}

void GameViewPresenter::Horn(bool) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio("Car_Horn2");
}
