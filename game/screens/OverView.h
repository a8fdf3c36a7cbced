#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// The game-over screen: the run's results and the mode's best score. A crash opens it with the
// offer to continue; a time-out opens the results at once and stops the game.
class OverView final : public engine::Component {
 public:
  // The crash panel waits this long, in real time, before it offers to continue.
  static constexpr float kCrashDelay = 1.5f;

  // The panel root, shown while the screen is up.
  engine::Handle<engine::GameObject> ViewObject;
  bool imgCrashed = false;
  bool imgOver = false;
  bool imgBroken = true;
  std::string txtScore;
  std::string txtCoins;
  std::string txtHightScore;
  std::string txtDistance;
  std::string txtMiss;
  std::string txtHighSpeed;

  // The crash path.
  void ShowPanel();
  // The time-out path.
  void Show2();
  void HidePanel();
  void UpdateOverInfo(int score, int coins, int hightScore, float dis, float miss, float highSpeed);
  bool PanelShown() const { return ViewObject && ViewObject->activeSelf(); }

 private:
  engine::Routine CrashSequence();

  engine::RoutineId crashSequence_ = 0;
};

class OverViewPresenter final : public engine::Component {
 public:
  static OverViewPresenter* Instance() { return instance.get(); }

  engine::Handle<OverView> overView;

  void UpdateOverInfo(int score, int coins, int best, float distance, float miss, float highSpeedAll);
  // The time-out path.
  void Show();
  // The crash path.
  void ShowPanel();
  void HidePanel();
  // The best score of the current mode; -1 for the unscored mode.
  int Score() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Handle<OverViewPresenter> instance;
};
