#include "game/screens/PauseView.h"

#include "game/progress/Set.h"
#include "game/run/GameMgr.h"
#include "game/run/InputSystem.h"
#include "game/run/LineCarControl.h"

namespace {

void UseScheme(int scheme, bool wheelControl) {
  if (const GameMgr* run = GameMgr::Instance(); run && run->lineCarControl)
    run->lineCarControl->wheelControl = wheelControl;
  if (InputSystem* input = InputSystem::inputSystem.get()) input->SwitchController(scheme);
}

}  // namespace

void PauseViewPresenter::Awake() { instance = this; }

void PauseViewPresenter::OnDestroy() {
  if (instance == this) instance.Reset();
}

void PauseViewPresenter::SetDefController() {
  const SetManager* settings = SetManager::Instance();
  if (!settings) return;
  switch (settings->ControlType()) {
    case 0: SetTiltController(); break;
    case 1: SetButtonController(); break;
    case 2: SetWheelController(); break;
    default: break;
  }
}

void PauseViewPresenter::SetTiltController() { UseScheme(0, false); }
void PauseViewPresenter::SetButtonController() { UseScheme(1, true); }
void PauseViewPresenter::SetWheelController() { UseScheme(2, true); }
