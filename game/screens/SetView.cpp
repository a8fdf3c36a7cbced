/*
 * Edits the stored settings outside a run and keeps the window in step with them. The view raises
 * events from its drop-downs, sliders and buttons; the presenter stores each change and redraws
 * the driving rows. Tilt tuning has two stages: slider steps are put in the store at once and
 * marked unsaved, and TuningSet, raised on release or on closing, saves them. ShowSeting must load
 * the tuning before ShowDriving, which displays the presenter's copy.
 */
#include "game/screens/SetView.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTriggerListener.h"
#include "engine/ui/Slider.h"
#include "game/progress/Set.h"
#include "game/replay/GhostCar.h"
#include "game/run/GameManager.h"
#include "game/run/SoundManager.h"
#include "game/screens/NumberText.h"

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
  // Both sliders get the same wiring and differ only in the event they raise; one that is not
  // assigned is skipped.
  for (auto [slider, event] : {std::pair{sliderSensitivity.get(), ViewEvent::Sensitivity},
                               std::pair{sliderDeadZone.get(), ViewEvent::DeadZone}}) {
    if (!slider) continue;
    slider->onValueChanged.AddListener([self, event](float value) {
      if (self) self->Send(event, value);
    });
    // Letting go raises the same TuningSet for either slider, since one save covers the whole
    // tuning.
    engine::EventTriggerListener::Get(slider->gameObject())->onUp = [self](engine::GameObject*) {
      if (self && !self->OnSendMessage.empty()) self->Send(ViewEvent::TuningSet);
    };
  }
  gameObject()->AddComponent<SetViewPresenter>();
}

// The base call returns true when no presenter listens, so "btnClose" too works only once one
// does.
bool SetView::HandButton(engine::GameObject* btn) {
  if (ViewMono::HandButton(btn)) return true;
  static constexpr ButtonEvent kEvents[] = {
      {"btnSound", ViewEvent::Sound}, {"btnMirrors", ViewEvent::Mirrors},
      {"btnGhost", ViewEvent::Ghost}, {"btnCalibrate", ViewEvent::Calibrate},
  };
  const std::string& name = btn->name();
  if (SendMapped(name, kEvents)) return true;
  if (name == "btnPrivate") {
    GameManager::ShowPrivacy();
  } else if (name == "btnClose") {
    HidePanel();
  }
  return true;
}

void SetView::HidePanel() {
  // Raised while the panel is still up. A panel may be hidden before any presenter listens, and
  // then there is nothing to save.
  if (!OnSendMessage.empty()) Send(ViewEvent::TuningSet);
  ViewMono::HidePanel();
}

void SetViewPresenter::ShowSeting() {
  SetView* v = view();
  const SetManager* settings = SetManager::Instance();
  if (!v || !settings) return;
  ShowPanel();
  v->SetImageState("imgSet", true);
  v->SetText("txtSound", settings->SoundMute() ? "Off" : "On");
  v->SetText("txtMirrors", settings->UseMirrors() ? "On" : "Off");
  // Set without notifying, or showing the stored choice would raise a change event and store it
  // again.
  if (engine::Dropdown* camera = v->dropCamera.get()) camera->SetValueWithoutNotify(settings->CameraType());
  if (engine::Dropdown* control = v->dropControl.get()) control->SetValueWithoutNotify(settings->ControlType());
  tuning_ = TiltTuning::Load();
  ShowDriving();
}

void SetViewPresenter::ShowDriving() {
  SetView* v = view();
  if (!v) return;
  v->SetText("txtGhost", GhostCar::Enabled() ? "On" : "Off");
  v->SetText("txtTiltNeutral", std::to_string(static_cast<int>(std::lround(tuning_.neutralDegrees))) + "\u00b0");
  v->SetText("txtSensitivity", number_text::OneDecimal(tuning_.sensitivity) + "\u00d7");
  v->SetText("txtDeadZone", std::to_string(static_cast<int>(std::lround(tuning_.deadZone * 100.0f))) + "%");
  if (engine::Slider* s = v->sliderSensitivity.get()) s->SetValueWithoutNotify(tuning_.sensitivity);
  if (engine::Slider* s = v->sliderDeadZone.get()) s->SetValueWithoutNotify(tuning_.deadZone);
}

// Cases that break go on to redraw the driving rows; TuningSet and unknown events return early, as
// they change nothing on show.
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
    case ViewEvent::Ghost: GhostCar::Enabled(!GhostCar::Enabled()); break;
    case ViewEvent::Calibrate:
      tuning_.neutralDegrees = TiltTuning::LeanDegrees(engine::Input::acceleration());
      // Without a gamepad the stick's earlier neutral position is kept.
      if (engine::Input::gamepadConnected()) tuning_.stickNeutral = engine::Input::GetAxis(engine::GamepadAxis::LeftX);
      tuning_ = tuning_.Clamped();
      tuning_.Store();
      // The whole tuning has just been stored, earlier slider steps included, so the next
      // TuningSet has nothing left to save.
      tuningUnsaved_ = false;
      break;
    case ViewEvent::Sensitivity:
    case ViewEvent::DeadZone: {
      float& value = ve == ViewEvent::Sensitivity ? tuning_.sensitivity : tuning_.deadZone;
      // The current value is the fallback, so a payload that is not a float leaves the tuning
      // unchanged. Clamping then applies to the whole tuning, and ShowDriving moves the slider to
      // the clamped value.
      value = PayloadAs<float>(o, value);
      tuning_ = tuning_.Clamped();
      tuning_.Put();
      tuningUnsaved_ = true;
      break;
    }
    case ViewEvent::TuningSet:
      // Reads and clears the mark in one step: letting go of a slider saves, and closing the
      // window after that does not save again.
      if (std::exchange(tuningUnsaved_, false)) engine::PlayerPrefs::Save();
      return;
    default: return;
  }
  ShowDriving();
}
