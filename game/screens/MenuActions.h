#pragma once

#include "game/screens/ViewEvent.h"

// What the menu and the garage share: rating, sharing, the best scores behind the leaderboard and
// achievements buttons, the settings window and free coins.
class MenuActions {
 public:
  // Carries out the event when it is one of Rate, Share, Rank, Level, Set or FreeCoins; false for
  // any other.
  static bool Execute(ViewEvent ve);
  // The best of the three scored modes, as the leaderboard is given it.
  static int BestScore();
  // The menu's click, after every event.
  static void Click();
};
