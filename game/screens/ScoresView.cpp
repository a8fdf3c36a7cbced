/*
 * Shows a panel with the profile's three best scores, written afresh each time it is opened.
 */
#include "game/screens/ScoresView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/progress/Player.h"

void ScoresView::Awake() {
  ViewMono::Awake();
  gameObject()->AddComponent<ScoresViewPresenter>();
}

bool ScoresView::HandButton(engine::GameObject* btn) {
  if (ViewMono::HandButton(btn)) return true;
  if (btn->name() == "btnClose") HidePanel();
  return true;
}

// Does nothing unless both the view and the profile manager exist. The texts are written before
// the panel is shown, so it never opens on old scores.
void ScoresViewPresenter::ShowScores() {
  ScoresView* v = view();
  const PlayerManager* profiles = PlayerManager::Instance();
  if (!v || !profiles) return;
  const Player& p = profiles->player;
  v->SetText("txtBest0", std::to_string(p.Score0()));
  v->SetText("txtBest1", std::to_string(p.Score1()));
  v->SetText("txtBest2", std::to_string(p.Score2()));
  ShowPanel();
}
