/*
 * Stops a run for the pause panel, applies the player's choices to it, then resumes or leaves it.
 * The view turns buttons and drop-down changes into ViewEvents through Send, and the presenter's
 * Execute acts on them and writes the result back to the view's texts. Time scale is the shared
 * state to watch: ShowPanel sets it to 0 and the Resume event sets it back to 1. Settings go to
 * SetManager as well as to the running GameMgr and InputSystem, each of which may be absent.
 */
#include "game/screens/PauseView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Dropdown.h"
#include "game/ads/Ads.h"
#include "game/progress/Set.h"
#include "game/run/GameManager.h"
#include "game/run/GameMgr.h"
#include "game/run/InputSystem.h"
#include "game/run/LineCarControl.h"
#include "game/run/SoundManager.h"
#include "game/screens/GameView.h"
#include "game/screens/LoadingView.h"
#include "game/screens/MenuActions.h"
#include "game/screens/NumberText.h"
#include "game/screens/OverView.h"

namespace {

// Tilt is the one scheme that passes wheelControl false. The car and the input system are set
// independently, so the input scheme still switches when there is no run or no car.
void UseScheme(int scheme, bool wheelControl) {
  if (const GameMgr* run = GameMgr::Instance(); run && run->lineCarControl) run->lineCarControl->wheelControl = wheelControl;
  if (InputSystem* input = InputSystem::inputSystem.get()) input->SwitchController(scheme);
}

// Shared by the quit confirmation's LoadScene event and by the loading routine that follows the
// interstitial. Without a run to name the garage scene, "Garage" is loaded.
void LoadGarage() {
  const GameMgr* run = GameMgr::Instance();
  engine::SceneManager::LoadScene(run ? run->garageName : std::string("Garage"));
  GameManager::ExitMenu();
}

}  // namespace

// The base Awake fills the control dictionaries and calls InitPanel, so the view is wired before
// its presenter is added.
void PauseView::Awake() {
  ViewMono::Awake();
  gameObject()->AddComponent<PauseViewPresenter>();
}

void PauseView::InitPanel() {
  const engine::Handle<PauseView> self(this);
  if (engine::Dropdown* camera = dropCamera.get()) {
    camera->onValueChanged.AddListener([self](int index) {
      // InitPanel runs before Awake adds the presenter, so an index that changes while nobody
      // listens is dropped here. The handle turns false once the view is gone, which a raw this
      // captured by the listener could not tell.
      if (self && !self->OnSendMessage.empty()) self->Send(ViewEvent::CameraChange, index);
    });
  }
  if (engine::Dropdown* control = dropControl.get()) {
    control->onValueChanged.AddListener([self](int index) {
      if (self && !self->OnSendMessage.empty()) self->Send(ViewEvent::ControlChange, index);
    });
  }
}

// The base call returns true when no presenter listens, and the click then ends there, even for
// buttons that only show or hide an image. Names in the table become events without a payload; the
// rest are compared one by one, and an unknown name still counts as handled.
bool PauseView::HandButton(engine::GameObject* btn) {
  if (ViewMono::HandButton(btn)) return true;
  static constexpr ButtonEvent kEvents[] = {
      {"btnResume", ViewEvent::Resume}, {"btnSound", ViewEvent::Sound}, {"btnMirrors", ViewEvent::Mirrors},
      {"btnRank", ViewEvent::Rank},     {"btnLevel", ViewEvent::Level}, {"btnTG", ViewEvent::Game1},
  };
  const std::string& name = btn->name();
  if (SendMapped(name, kEvents)) return true;
  if (name == "btnShowRestart") {
    SetImageState("imgRestart", true);
  } else if (name == "btnYesRestart") {
    // The payload picks the scene in Execute: false reloads the current one, true loads the
    // garage.
    Send(ViewEvent::LoadScene, false);
  } else if (name == "btnNoRestart") {
    SetImageState("imgRestart", false);
  } else if (name == "btnShowQuit") {
    const engine::Handle<PauseView> self(this);
    Ads::showAdMobInterstitial([self] {
      // Runs when the ad code calls back, by which time the view may be gone, hence the handle.
      if (self) self->StartRoutine(LoadingView::ShowThenLoad(&LoadGarage));
    });
  } else if (name == "btnYesQuit") {
    Send(ViewEvent::LoadScene, true);
  } else if (name == "btnNoQuit") {
    SetImageState("imgQuit", false);
  } else if (name == "btnShowSet") {
    SetImageState("imgSet", true);
  } else if (name == "btnCloseSet") {
    SetImageState("imgSet", false);
  }
  return true;
}

// The keys must match the text objects' names exactly, "txtHightSpeed" included: SetText ignores a
// key it does not find.
void PauseView::UpdatePauseInfo(int score, float dis, int miss, float high) {
  SetText("txtScore", std::to_string(score));
  SetText("txtDistance", number_text::OneDecimal(dis) + "KM");
  SetText("txtMiss", std::to_string(miss));
  SetText("txtHightSpeed", number_text::OneDecimal(high) + "SEC");
}

// The run is stopped before the view is looked up, so a missing view leaves the game paused with
// nothing written. Without settings the sound, mirrors and control rows keep what they showed;
// without a run the figures and the camera row do.
void PauseViewPresenter::ShowPanel() {
  ViewPresenterMono::ShowPanel();
  GameMgr* run = GameMgr::Instance();
  const SetManager* settings = SetManager::Instance();
  if (run) run->GameState(GameState::PAUSE);
  GameManager::GamePause();
  engine::Time::SetTimeScale(0.0f);
  SetDefController();
  PauseView* v = view();
  if (!v) return;
  if (settings) {
    v->UpdateSound(settings->SoundMute() ? "Off" : "On");
    v->UpdateMirrors(settings->UseMirrors() ? "On" : "Off");
  }
  if (run) v->UpdatePauseInfo(run->score, run->distance, run->miss, run->highSpeedAll);
  // Shown as they stand: setting them is no choice of the player's.
  if (engine::Dropdown* camera = v->dropCamera.get(); camera && run) camera->SetValueWithoutNotify(run->currentCameraParentIndex);
  if (engine::Dropdown* control = v->dropControl.get(); control && settings) control->SetValueWithoutNotify(settings->ControlType());
  // The flag belongs to the presenter, so the banner is requested at its first pause only, however
  // often the panel is opened again.
  if (!bShowedSelfAdIcon) {
    bShowedSelfAdIcon = true;
    // The slot is null when the view has no panel object or that object has no "Canvas" child.
    engine::Transform* slot = v->ViewObject ? v->ViewObject->transform()->Find("Canvas") : nullptr;
    Ads::ShowSelfAdBanner(slot, ZentuSDK::SelfAds::BannerPosition::CENTER, ZentuSDK::SelfAds::BannerSize::MediumRectangle,
                          {0.5f, 0.5f, 0.5f}, 10.0f);
  }
}

// Each case checks for itself that the settings, view or run it needs exist, so a setting still
// changes when there is no view to show it.
void PauseViewPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
  SetManager* settings = SetManager::Instance();
  PauseView* v = view();
  switch (ve) {
    case ViewEvent::LoadScene:
      // A payload that is not a bool reads as false and restarts the scene.
      if (PayloadAs<bool>(o)) {
        LoadGarage();
      } else {
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
      }
      break;
    case ViewEvent::Rank: GameManager::ShowLeaderboardsRequested(OverViewPresenter::Score(), 1); break;
    case ViewEvent::Level: GameManager::ShowAchievementsRequested(OverViewPresenter::Score()); break;
    case ViewEvent::Game1: MenuActions::Execute(ve); break;
    case ViewEvent::Sound:
      if (settings) {
        settings->SoundMute(!settings->SoundMute());
        // The text is taken from the setting read back after the switch, so it shows what was
        // stored.
        if (v) v->UpdateSound(settings->SoundMute() ? "Off" : "On");
      }
      break;
    case ViewEvent::Mirrors:
      if (settings) {
        settings->UseMirrors(!settings->UseMirrors());
        if (v) v->UpdateMirrors(settings->UseMirrors() ? "On" : "Off");
        settings->SetUseMirrors(settings->UseMirrors());
      }
      break;
    case ViewEvent::CameraChange: {
      const int ty = PayloadAs<int>(o);
      if (settings) settings->CameraType(ty);
      // The camera moves even when there are no settings to remember the choice.
      SetDefCamera(ty);
      break;
    }
    case ViewEvent::ControlChange:
      if (settings) settings->ControlType(PayloadAs<int>(o));
      // Reads the scheme back from the settings, so it must be stored first; without settings the
      // scheme stays as it was.
      SetDefController();
      break;
    case ViewEvent::Resume:
      HidePanel();
      if (GameViewPresenter* hud = GameViewPresenter::Instance()) hud->ShowPanel();
      engine::Time::SetTimeScale(1.0f);
      break;
    default: break;
  }
  // Reached by events that no case handles too, so they also click.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio("click");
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

void PauseViewPresenter::SetDefCamera(int ty) {
  if (GameMgr* run = GameMgr::Instance()) {
    run->SetCameraParent(ty);
    // Kept for the next ShowPanel, which selects this index in the camera drop-down.
    run->currentCameraParentIndex = ty;
  }
}
