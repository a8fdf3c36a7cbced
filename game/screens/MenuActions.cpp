/*
 * Carries out the events that several screens have in common and tells the caller by its result
 * whether the event was one of them. A screen handles its own events first and hands over the
 * rest, and each service is reached through a static call or an instance that may be absent.
 */
#include "game/screens/MenuActions.h"

#include <algorithm>

#include "game/progress/Player.h"
#include "game/run/GameManager.h"
#include "game/run/SoundManager.h"
#include "game/screens/ScoresView.h"
#include "game/screens/SetView.h"
#include "promo/AdsIds.h"

namespace {

void ShowScores() {
  if (ScoresViewPresenter* scores = ScoresViewPresenter::Instance()) scores->ShowScores();
}

}  // namespace

int MenuActions::BestScore() {
  const PlayerManager* profiles = PlayerManager::Instance();
  if (!profiles) return 0;
  const Player& p = profiles->player;
  // Scores of 120, 300 and 45 give 300.
  return std::max({p.Score0(), p.Score1(), p.Score2()});
}

void MenuActions::Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio("click");
}

bool MenuActions::Execute(ViewEvent ve) {
  switch (ve) {
    case ViewEvent::Rate: GameManager::RateGame(); return true;
    case ViewEvent::Share: GameManager::ShareOther(); return true;
    case ViewEvent::Rank:
      GameManager::ShowLeaderboardsRequested(BestScore(), 1);
      ShowScores();
      return true;
    case ViewEvent::Level: {
      const PlayerManager* profiles = PlayerManager::Instance();
      // Achievements go by Score0 alone, not by the best of the three as for Rank; without a
      // profile the score is 0.
      GameManager::ShowAchievementsRequested(profiles ? profiles->player.Score0() : 0);
      ShowScores();
      return true;
    }
    case ViewEvent::Set:
      // Counts as handled even when there is no settings presenter to open.
      if (SetViewPresenter* settings = SetViewPresenter::Instance()) settings->ShowSeting();
      return true;
    case ViewEvent::FreeCoins: GameManager::GetFreeCoint(); return true;
    case ViewEvent::Game1: GameManager::OpenDownload(AdsIds::game1); return true;
    default: return false;
  }
}
