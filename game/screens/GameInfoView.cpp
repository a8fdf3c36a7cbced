#include "game/screens/GameInfoView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/NumberText.h"

void GameInfoView::Awake() {
  ViewMono::Awake();
  gameObject()->AddComponent<GameInfoViewPresenter>();
}

void GameInfoView::CurrentSpeed(float speed) { SetText("txtCurrentSpeed", number_text::Truncated(speed)); }

void GameInfoView::Gear(int gear) { SetText("txtCurrentGear", std::to_string(gear + 1)); }

void GameInfoView::Score(int score) {
  SetText("txtScore", std::to_string(score));
  // Hidden and shown again, the pop-up's animation starts over.
  if (engine::Text* popUp = GetText("txtPassScore")) {
    popUp->gameObject()->SetActive(false);
    popUp->gameObject()->SetActive(true);
  }
}

void GameInfoView::Time(int seconds) { SetText("txtTime", std::to_string(seconds)); }

void GameInfoView::HighSpeedOnce(float value) { SetText("txtHighSpeed", number_text::OneDecimal(value)); }

void GameInfoView::ShowOrHideHighSpeed(bool b) {
  engine::Image* badge = GetImage("imgHighSpeed");
  if (badge && badge->gameObject()->activeSelf() != b) badge->gameObject()->SetActive(b);
}

void GameInfoView::ShowTimeOrDisantce(bool b) { SetImageState("imgTime", b); }

void GameInfoView::ImgTimeBgColor(engine::Color color) {
  if (engine::Image* background = GetImage("imgTimeBg")) background->color = color;
}

void GameInfoViewPresenter::UpdateTime(int seconds) {
  if (GameInfoView* v = view()) v->Time(seconds);
}
