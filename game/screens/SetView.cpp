#include "game/screens/SetView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "game/progress/Set.h"
#include "game/run/GameManager.h"
#include "game/run/SoundManager.h"

void SetView::Awake() {
  ViewMono::Awake();
  const engine::Handle<SetView> self(this);
  if (engine::Dropdown* camera = dropCamera.get()) {
    camera->onValueChanged.AddListener([self](int index) {
      if (self) self->Send(ViewEvent::CameraChange, index);
    });
  }
  if (engine::Dropdown* control = dropControl.get()) {
    control->onValueChanged.AddListener([self](int index) {
      if (self) self->Send(ViewEvent::ControlChange, index);
    });
  }
  gameObject()->AddComponent<SetViewPresenter>();
}

bool SetView::HandButton(engine::GameObject* btn) {
  if (ViewMono::HandButton(btn)) return true;
  const std::string& name = btn->name();
  if (name == "btnSound") {
    Send(ViewEvent::Sound);
  } else if (name == "btnMirrors") {
    Send(ViewEvent::Mirrors);
  } else if (name == "btnPrivate") {
    GameManager::ShowPrivacy();
  } else if (name == "btnClose") {
    HidePanel();
  }
  return true;
}

void SetViewPresenter::ShowSeting() {
  SetView* v = view();
  const SetManager* settings = SetManager::Instance();
  if (!v || !settings) return;
  ShowPanel();
  v->SetImageState("imgSet", true);
  v->SetText("txtSound", settings->SoundMute() ? "Off" : "On");
  v->SetText("txtMirrors", settings->UseMirrors() ? "On" : "Off");
  if (engine::Dropdown* camera = v->dropCamera.get()) camera->SetValueWithoutNotify(settings->CameraType());
  if (engine::Dropdown* control = v->dropControl.get()) control->SetValueWithoutNotify(settings->ControlType());
}

void SetViewPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
  SetManager* settings = SetManager::Instance();
  SetView* v = view();
  if (!settings || !v) return;
  switch (ve) {
    case ViewEvent::Sound: {
      const bool muted = !settings->SoundMute();
      settings->SoundMute(muted);
      v->SetText("txtSound", std::string(muted ? SetView::off : SetView::on));
      // The sound service keeps its own switch for the music and the effects it plays.
      if (SoundManager* sound = SoundManager::Instance()) {
        sound->Mute(muted);
        sound->PlayBGM();
      }
      break;
    }
    case ViewEvent::Mirrors: {
      const bool mirrors = !settings->UseMirrors();
      settings->UseMirrors(mirrors);
      v->SetText("txtMirrors", std::string(mirrors ? SetView::on : SetView::off));
      break;
    }
    case ViewEvent::CameraChange: settings->CameraType(PayloadAs<int>(o)); break;
    case ViewEvent::ControlChange: settings->ControlType(PayloadAs<int>(o)); break;
    default: break;
  }
}
