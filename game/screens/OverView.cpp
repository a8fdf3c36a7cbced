/*
 * Shows how a run ended, along two paths that share one panel. ShowPanel, the crash path, starts a
 * routine that waits, requests the interstitial and only then brings up the offer and stops time;
 * Show2, the time-out path, goes to the results directly. The id of the running routine is kept so
 * that a new showing or a hide can cancel it. OverViewPresenter fills in the figures and answers
 * the buttons, using the score that belongs to the current mode.
 */
#include "game/screens/OverView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/ads/Ads.h"
#include "game/progress/Map.h"
#include "game/progress/Player.h"
#include "game/replay/ReplaySystem.h"
#include "game/run/GameManager.h"
#include "game/run/GameMgr.h"
#include "game/screens/MenuActions.h"
#include "game/screens/NumberText.h"

namespace {

// Where the self-promotion icon sits on the panel, from its lower left corner.
constexpr engine::Vector2 kSelfAdIconAt{174.0f, 186.0f};

}  // namespace

void OverView::Awake() {
  ViewMono::Awake();
  gameObject()->AddComponent<OverViewPresenter>();
}

bool OverView::HandButton(engine::GameObject* btn) {
  if (ViewMono::HandButton(btn)) return true;
  static constexpr ButtonEvent kEvents[] = {
      {"btnFree", ViewEvent::FreeCoins}, {"btnRestart", ViewEvent::Restart}, {"btnRate", ViewEvent::Rate},
      {"btnShare", ViewEvent::Share},    {"btnRank", ViewEvent::Rank},       {"btnTG", ViewEvent::Game1},
  };
  const std::string& name = btn->name();
  if (SendMapped(name, kEvents)) return true;
  // Declining swaps the offer for the results; time stays stopped as the offer left it.
  if (name == "btnCancel") {
    SetImageState("imgCrashed", false);
    SetImageState("imgOver", true);
  } else if (name == "btnMenu") {
    engine::SceneManager::LoadScene(0);
  } else if (name == kReplayButton) {
    WatchReplay();
  }
  return true;
}

void OverView::ShowPanel() {
  ViewMono::ShowPanel();
  GameManager::GameOver();
  // The offer may still be active from an earlier crash and must not appear before the wait is
  // over.
  SetImageState("imgCrashed", false);
  // A sequence left from an earlier showing is stopped first, so two of them cannot both request
  // an interstitial.
  StopRoutine(crashSequence_);
  crashSequence_ = StartRoutine(CrashSequence());
  if (!bShowedSelfAdIcon && ViewObject) {
    bShowedSelfAdIcon = true;
    Ads::ShowSelfAdIcon(ZentuSDK::SelfAds::AnchorPresets::BottomLeft, kSelfAdIconAt, ViewObject->transform(),
                        engine::Vector3::One(), 10.0f);
  }
}

engine::Routine OverView::CrashSequence() {
  co_await engine::WaitForSecondsRealtime{kCrashDelay};
  // The interstitial reports back later, when this view may be gone, so the callback holds a
  // handle instead of the bare pointer.
  const engine::Handle<OverView> self(this);
  auto offer = [self] {
    // The panel can be hidden while the interstitial is up, and stopping the routine does not
    // withdraw the callback. Without this test it would freeze time in a game that is being played
    // again.
    if (!self || !self->PanelShown()) return;
    self->SetImageState("imgCrashed", true);
    engine::Time::SetTimeScale(0.0f);
  };
  Ads::showAdMobInterstitial(offer);
}

void OverView::WatchReplay() {
  ReplaySystem* replay = ReplaySystem::Active();
  if (!replay) return;
  // In a playback the button pressed in the original ends the run there, and does nothing more.
  if (ReplaySystem::Watching()) {
    replay->RunEnds();
    return;
  }
  std::string error;
  if (!replay->WatchCurrentRun(error)) engine::Log::Warning("Replay: cannot watch the run: " + error);
}

void OverView::HidePanel() {
  // Hiding during the wait cancels the interstitial request too.
  StopRoutine(crashSequence_);
  crashSequence_ = 0;
  ViewMono::HidePanel();
}

void OverView::Show2() {
  // Activates the object directly instead of calling ShowPanel, which would start the crash
  // sequence.
  if (ViewObject) ViewObject->SetActive(true);
  GameManager::GameOver();
  SetImageState("imgBroken", false);
  SetImageState("imgOver", true);
  engine::Time::SetTimeScale(0.0f);
}

// Tells the two paths apart by imgBroken, which Show2 switches off and ShowPanel leaves alone. A
// missing image counts as no time-out.
bool OverView::TimeOutShown() const {
  const engine::Image* broken = GetImage("imgBroken");
  return PanelShown() && broken && !broken->gameObject()->activeSelf();
}

void OverView::UpdateOverInfo(int score, int coins, int hightScore, float dis, float miss, float highSpeed) {
  SetText("txtScore", std::to_string(score));
  SetText("txtCoins", std::to_string(coins));
  SetText("txtHightScore", std::to_string(hightScore));
  SetText("txtDistance", number_text::OneDecimal(dis));
  // Unlike distance and speed, this figure is not forced to one decimal.
  SetText("txtMiss", engine::ShortestText(miss));
  SetText("txtHighSpeed", number_text::OneDecimal(highSpeed));
}

int OverViewPresenter::Score() {
  const MapManager* maps = MapManager::Instance();
  const PlayerManager* profiles = PlayerManager::Instance();
  // A missing map or profile gives the same -1 as the mode without a score, so callers cannot tell
  // these cases apart.
  if (!maps || !maps->currentMap || !profiles) return -1;
  switch (maps->currentMap->type) {
    case Map::Type::One: return profiles->player.Score0();
    case Map::Type::Two: return profiles->player.Score1();
    case Map::Type::Timer: return profiles->player.Score2();
    case Map::Type::No: break;
  }
  return -1;
}

void OverViewPresenter::Execute(ViewEvent ve, const ViewPayload&) {
  switch (ve) {
    case ViewEvent::Rate:
    case ViewEvent::Share:
    case ViewEvent::Game1: MenuActions::Execute(ve); break;
    // Sends the best score of the mode just played, whereas MenuActions would send the best across
    // all modes; that is why Rank is not handed over with the cases above.
    case ViewEvent::Rank: GameManager::ShowLeaderboardsRequested(Score(), 1); break;
    case ViewEvent::Achievement: GameManager::ShowAchievementsRequested(Score()); break;
    case ViewEvent::FreeCoins: GameManager::GetFreeCoint(); break;
    case ViewEvent::Restart:
      if (GameMgr* run = GameMgr::Instance()) run->StartGame();
      break;
    default: break;
  }
}

void OverViewPresenter::UpdateOverInfo(int score, int coins, int best, float distance, float miss, float highSpeedAll) {
  if (OverView* v = view()) v->UpdateOverInfo(score, coins, best, distance, miss, highSpeedAll);
}

void OverViewPresenter::Show() {
  if (OverView* v = view()) v->Show2();
}
