/*
 * Turns the HUD's buttons into events and carries them out on the input layer and the run.
 * Listeners set up in InitPanel feed OnPress, which looks the button up in a table and counts
 * fingers, so that only a button's first press and last release are sent on for GameViewPresenter
 * to execute. Clicks take their own path through HandButton. HidePanel works on the same finger
 * counts and sends the releases still owed before the view goes away.
 */
#include "game/screens/GameView.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTriggerListener.h"
#include "engine/ui/Image.h"
#include "game/run/GameManager.h"
#include "game/run/GameMgr.h"
#include "game/run/InputSystem.h"
#include "game/run/SoundManager.h"
#include "game/screens/PauseView.h"

namespace {

struct DrivingControl {
  std::string_view name;
  ViewEvent event;
};

// The three throttle and brake buttons belong to the three control schemes and act alike.
constexpr DrivingControl kDrivingControls[] = {
    {"btnSteerLeft", ViewEvent::Left},      {"btnSteerRight", ViewEvent::Right},  {"btnThrottleW", ViewEvent::Throttle},
    {"btnThrottleA", ViewEvent::Throttle},  {"btnThrottleG", ViewEvent::Throttle}, {"btnBrakeW", ViewEvent::Brake},
    {"btnBrakeA", ViewEvent::Brake},        {"btnBrakeG", ViewEvent::Brake},      {"btnFull", ViewEvent::Full},
    {"btnHorn", ViewEvent::Horn},           {"btnCamera", ViewEvent::CameraChange},
};

// Returns null for a button outside the table, such as btnPause; OnPress relies on that to ignore
// it, although every button has the listeners.
const DrivingControl* FindDrivingControl(std::string_view name) {
  for (const DrivingControl& control : kDrivingControls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

void PlaySound(std::string_view name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio(name);
}

}  // namespace

void GameView::Awake() {
  ViewMono::Awake();
  gameObject()->AddComponent<GameViewPresenter>();
}

void GameView::InitPanel() {
  // The callbacks hold a handle and test it before use, since a button event may arrive once the
  // view is gone.
  const engine::Handle<GameView> self(this);
  for (auto& [name, button] : ButtonDict) {
    engine::EventTriggerListener* listener = engine::EventTriggerListener::Get(button->gameObject());
    listener->onDown = [self](engine::GameObject* btn) {
      if (self) self->OnPress(btn, true);
    };
    listener->onUp = [self](engine::GameObject* btn) {
      if (self) self->OnPress(btn, false);
    };
  }
  imgFull = GetImage("imgFull");
}

void GameView::OnPress(engine::GameObject* btn, bool pressed) {
  const DrivingControl* control = FindDrivingControl(btn->name());
  if (!control) return;
  // A name seen for the first time starts at 0. With two fingers on one button the count runs 1,
  // 2, 1, 0: true is sent at the first 1, false at the final 0, and nothing in between.
  int& fingers = fingers_[btn->name()];
  if (pressed) {
    if (fingers++ > 0) return;
  } else {
    // A release the control has already been let go of (its panel was hidden) is no second release.
    if (fingers == 0 || --fingers > 0) return;
  }
  if (!OnSendMessage.empty()) Send(control->event, pressed);
}

bool GameView::HandButton(engine::GameObject* btn) {
  if (ViewMono::HandButton(btn)) return true;
  if (btn->name() == "btnPause") Send(ViewEvent::Pause);
  return true;
}

void GameView::HidePanel() {
  for (auto& [name, fingers] : fingers_) {
    if (fingers == 0) continue;
    // Cleared before the release is sent, so a finger lifted later finds 0 in OnPress and sends no
    // second false.
    fingers = 0;
    if (const DrivingControl* control = FindDrivingControl(name); control && !OnSendMessage.empty()) {
      Send(control->event, false);
    }
  }
  ViewMono::HidePanel();
}

void GameView::UpdateImgFull(float f) {
  // The division by ten maps fuel to the fill range: 5 gives 0.5. Without an image the call does
  // nothing.
  if (engine::Image* gauge = imgFull.get()) gauge->SetFillAmount(f * 0.1f);
}

void GameViewPresenter::InitPanel() {
  ViewPresenterMono::InitPanel();
  ShowPanel();
}

void GameViewPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
  // Read once for all cases; the driving controls send true on press and false on release, while
  // Pause carries no payload and ignores the flag.
  const bool flag = PayloadAs<bool>(o);
  InputSystem* input = InputSystem::inputSystem.get();
  GameMgr* run = GameMgr::Instance();
  switch (ve) {
    case ViewEvent::Left:
      if (input) input->left = flag;
      break;
    case ViewEvent::Right:
      if (input) input->right = flag;
      break;
    case ViewEvent::Brake:
      if (input) input->Brake(flag);
      break;
    case ViewEvent::Throttle:
      // The throttle is all or nothing: 1 while held, 0 once released.
      if (input) input->motorInput = flag ? 1.0f : 0.0f;
      break;
    case ViewEvent::Full:
      if (run) {
        run->useFull = flag;
        run->CarFull(flag);
      }
      break;
    case ViewEvent::CameraChange:
      // The camera moves on the press alone; without the flag test the release would move it a
      // second time.
      if (run && flag) run->SetCameraParent();
      PlaySound("click");
      break;
    case ViewEvent::Pause:
      HidePanel();
      if (PauseViewPresenter* pause = PauseViewPresenter::Instance()) pause->ShowPanel();
      PlaySound("click");
      break;
    case ViewEvent::Horn: PlaySound("Car_Horn2"); break;
    default: break;
  }
}

void GameViewPresenter::ShowPanel() {
  ViewPresenterMono::ShowPanel();
  if (GameMgr* run = GameMgr::Instance()) run->GameState(GameState::PLAY);
  // Driving again, after a pause, a continue or a restart: no full-screen promotion now.
  GameManager::LoadGame();
  engine::Time::SetTimeScale(1.0f);
}

void GameViewPresenter::UpdateFull(float f) {
  if (GameView* v = view()) v->UpdateImgFull(f);
}
