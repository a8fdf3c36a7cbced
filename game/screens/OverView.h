#pragma once

#include "engine/core/Routine.h"
#include "game/screens/ViewMono.h"
#include "game/screens/ViewPresenterMono.h"

// The game-over screen: the run's results and the mode's best score. After a crash it waits a
// moment of real time and the interstitial, then offers to continue through a rewarded video
// ("imgCrashed"); declined, it shows the results ("imgOver"). A time-out shows the results at once.
class OverView final : public ViewMono {
 public:
  // Real seconds between the crash and the interstitial.
  static constexpr float kCrashDelay = 1.5f;
  // Plays the run back from its start.
  static constexpr const char* kReplayButton = "btnReplay";

  bool bShowedSelfAdIcon = false;

  const char* ViewName() const override { return "OverView"; }
  bool HandButton(engine::GameObject* btn) override;
  // The crash path.
  void ShowPanel() override;
  void HidePanel() override;
  // The time-out path: the results at once, and the game stops.
  void Show2();
  void UpdateOverInfo(int score, int coins, int hightScore, float dis, float miss, float highSpeed);

  // Up after a time-out rather than a crash.
  bool TimeOutShown() const;

 protected:
  void Awake() override;

 private:
  engine::Routine CrashSequence();
  void WatchReplay();

  engine::RoutineId crashSequence_ = 0;
};

class OverViewPresenter final : public ViewPresenterMono<OverViewPresenter, OverView> {
 public:
  // The best score of the current map's mode; -1 for the free drive, which keeps none.
  static int Score();

  void Execute(ViewEvent ve, const ViewPayload& o) override;
  void UpdateOverInfo(int score, int coins, int best, float distance, float miss, float highSpeedAll);
  // The time-out path.
  void Show();
};
