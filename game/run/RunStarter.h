#pragma once

#include <string>

#include "game/progress/Map.h"

// Starts a run the way the map screen does when the player presses play: makes the map current in
// the chosen mode, raises the police flag for the one-way mode, and loads the map's road scene at
// the end of the frame.
class RunStarter {
 public:
  // False, with the reason, when the game context is not up or the map does not exist.
  static bool LoadRun(int mapId, Map::Type type, std::string& error);
};
