#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "promo/GameTovi.h"

// The promotion list: its version, its entries in order, and where the button strip starts in
// each phase (units of an 800-pixel-wide screen, from the top left).
class GameToviManager {
 public:
  int32_t id = -1;
  std::vector<GameTovi> gameToviS;
  engine::Vector2 menuShowPos{25.0f, 25.0f};
  engine::Vector2 storeShowPos{0.0f, 410.0f};
  engine::Vector2 playShowPos{0.0f, 410.0f};
  engine::Vector2 exitShowPos{0.0f, 410.0f};

  // Appends the entry; an entry of the same package goes first, so an app has one entry and a
  // newer one moves to the end.
  void addGameTovi(GameTovi gametovi);
  // Loads every entry's picture from its file in the SDK file folder, resized to its size at the
  // scale. An entry whose file is missing, not a plain file name or not a picture gets none; why
  // is logged when it differs from the last time.
  void loadTextures(float xScale, float yScale);
};
