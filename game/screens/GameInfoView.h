#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The HUD's read-outs as the player sees them: speed, gear, score, remaining time and the
// high-speed streak. The run manager writes them during the run.
class GameInfoView final : public engine::Component {
 public:
  std::string txtCurrentSpeed;
  std::string txtCurrentGear;
  std::string txtScore;
  std::string txtTime;
  std::string txtHighSpeed;
  bool imgHighSpeed = false;
  bool imgTime = false;
  engine::Color imgTimeBg = engine::Color::White();
  // How often the score pop-up "txtPassScore" was replayed.
  int passScoreReplays = 0;

  // km/h, shown truncated toward zero.
  void CurrentSpeed(float speed);
  // Zero-based; shown from 1.
  void Gear(int gear);
  void Score(int score);
  void Time(int seconds);
  // Seconds, shown to one decimal.
  void HighSpeedOnce(float value);
  void ShowOrHideHighSpeed(bool b) { imgHighSpeed = b; }
  // true: the clock shows instead of the distance.
  void ShowTimeOrDisantce(bool b) { imgTime = b; }
  void ImgTimeBgColor(engine::Color color) { imgTimeBg = color; }
};

class GameInfoViewPresenter final : public engine::Component {
 public:
  static GameInfoViewPresenter* Instance() { return instance.get(); }

  engine::Handle<GameInfoView> gameInfoView;

  GameInfoView* view() const { return gameInfoView.get(); }
  // Whole seconds left on the clock.
  void UpdateTime(int seconds);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Handle<GameInfoViewPresenter> instance;
};
