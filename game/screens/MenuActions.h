#pragma once

#include "game/screens/ViewEvent.h"

// What the menu and the garage share: rating, sharing, the best scores behind the leaderboard and
// achievements buttons, the settings window, free coins and the first sibling app's store page
// (which the pause, share and results screens open as well).
class MenuActions {
 public:
  // Carries out the event when it is one of Rate, Share, Rank, Level, Set, FreeCoins or Game1;
  // false for any other.
  static bool Execute(ViewEvent ve);
  // The best of the three scored modes, as the leaderboard is given it.
  static int BestScore();
  // The menu's click, after every event.
  static void Click();
};
