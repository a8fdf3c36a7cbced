#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "game/screens/ViewMono.h"
#include "game/screens/ViewPresenterMono.h"

// The HUD's read-outs: speed, gear, score with its pop-up, the clock of the timed mode and the
// high-speed streak. The run manager writes them during the run.
class GameInfoView final : public ViewMono {
 public:
  const char* ViewName() const override { return "GameInfoView"; }

  // km/h, shown cut to a whole number.
  void CurrentSpeed(float speed);
  // Zero-based; shown from 1.
  void Gear(int gear);
  // Shows the score and plays the pop-up from its start.
  void Score(int score);
  void Time(int seconds);
  // Seconds, shown to one decimal.
  void HighSpeedOnce(float value);
  void ShowOrHideHighSpeed(bool b);
  // true: the clock shows.
  void ShowTimeOrDisantce(bool b);
  void ImgTimeBgColor(engine::Color color);

 protected:
  void Awake() override;
  // Finds the read-outs once: they change every frame.
  void InitPanel() override;

 private:
  engine::Handle<engine::Text> txtCurrentSpeed_, txtCurrentGear_, txtScore_, txtPassScore_, txtTime_, txtHighSpeed_;
  engine::Handle<engine::Image> imgHighSpeed_, imgTimeBg_;
};

class GameInfoViewPresenter final : public ViewPresenterMono<GameInfoViewPresenter, GameInfoView> {
 public:
  // Whole seconds left on the clock.
  void UpdateTime(int seconds);
};
