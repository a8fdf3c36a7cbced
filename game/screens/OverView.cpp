#include "game/screens/OverView.h"

#include <charconv>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/progress/Map.h"
#include "game/progress/Player.h"

namespace {

std::string OneDecimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

// A float's shortest text that reads back the same ("3", "2.5").
std::string PlainNumber(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

void OverView::ShowPanel() {
  if (ViewObject) ViewObject->SetActive(true);
  imgCrashed = false;
  StopRoutine(crashSequence_);
  crashSequence_ = StartRoutine(CrashSequence());
}

engine::Routine OverView::CrashSequence() {
  co_await engine::WaitForSecondsRealtime{kCrashDelay};
  // The interstitial advertisement comes in here with the ads façade; its completion offers to continue.
  imgCrashed = true;
  engine::Time::SetTimeScale(0.0f);
}

void OverView::Show2() {
  if (ViewObject) ViewObject->SetActive(true);
  imgBroken = false;
  imgOver = true;
  engine::Time::SetTimeScale(0.0f);
}

void OverView::HidePanel() {
  StopRoutine(crashSequence_);
  crashSequence_ = 0;
  if (ViewObject) ViewObject->SetActive(false);
}

void OverView::UpdateOverInfo(int score, int coins, int hightScore, float dis, float miss, float highSpeed) {
  txtScore = std::to_string(score);
  txtCoins = std::to_string(coins);
  txtHightScore = std::to_string(hightScore);
  txtDistance = OneDecimal(dis);
  txtMiss = PlainNumber(miss);
  txtHighSpeed = OneDecimal(highSpeed);
}

void OverViewPresenter::Awake() {
  instance = this;
  overView = GetComponent<OverView>();
}

void OverViewPresenter::OnDestroy() {
  if (instance == this) instance.Reset();
}

void OverViewPresenter::UpdateOverInfo(int score, int coins, int best, float distance, float miss, float highSpeedAll) {
  if (overView) overView->UpdateOverInfo(score, coins, best, distance, miss, highSpeedAll);
}

void OverViewPresenter::Show() {
  if (overView) overView->Show2();
}

void OverViewPresenter::ShowPanel() {
  if (overView) overView->ShowPanel();
}

void OverViewPresenter::HidePanel() {
  if (overView) overView->HidePanel();
}

int OverViewPresenter::Score() const {
  const MapManager* maps = MapManager::Instance();
  const PlayerManager* profiles = PlayerManager::Instance();
  if (!maps || !maps->currentMap || !profiles) return -1;
  switch (maps->currentMap->type) {
    case Map::Type::One: return profiles->player.Score0();
    case Map::Type::Two: return profiles->player.Score1();
    case Map::Type::Timer: return profiles->player.Score2();
    case Map::Type::No: break;
  }
  return -1;
}
