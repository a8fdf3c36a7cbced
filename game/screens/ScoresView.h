#pragma once

#include "game/screens/ViewMono.h"
#include "game/screens/ViewPresenterMono.h"

// The best score of each scored mode ("txtBest0" one-way, "txtBest1" two-way, "txtBest2" timed),
// opened by the leaderboard and achievements buttons: this desktop build has neither service.
// "btnClose" closes it.
class ScoresView final : public ViewMono {
 public:
  const char* ViewName() const override { return "ScoresView"; }
  bool HandButton(engine::GameObject* btn) override;

 protected:
  void Awake() override;
};

class ScoresViewPresenter final : public ViewPresenterMono<ScoresViewPresenter, ScoresView> {
 public:
  // Writes the profile's best scores and shows the panel.
  void ShowScores();
};
