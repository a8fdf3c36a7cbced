#include "game/screens/GameInfoView.h"

#include <cstdio>

namespace {

std::string OneDecimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

}  // namespace

void GameInfoView::CurrentSpeed(float speed) { txtCurrentSpeed = std::to_string(static_cast<int>(speed)); }

void GameInfoView::Gear(int gear) { txtCurrentGear = std::to_string(gear + 1); }

void GameInfoView::Score(int score) {
  txtScore = std::to_string(score);
  ++passScoreReplays;
}

void GameInfoView::Time(int seconds) { txtTime = std::to_string(seconds); }

void GameInfoView::HighSpeedOnce(float value) { txtHighSpeed = OneDecimal(value); }

void GameInfoViewPresenter::Awake() {
  instance = this;
  gameInfoView = GetComponent<GameInfoView>();
}

void GameInfoViewPresenter::OnDestroy() {
  if (instance == this) instance.Reset();
}

void GameInfoViewPresenter::UpdateTime(int seconds) {
  if (GameInfoView* info = view()) info->Time(seconds);
}
