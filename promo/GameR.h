#pragma once

#include <string>
#include <string_view>
#include <utility>

// The game's phase as the promotion overlay sees it: it picks where the button strip goes and
// whether a full-screen picture may open.
enum class GameStateMaro { NONE = 0, MENU = 1, EXIT = 2, PAUSE = 3, GAMEPLAY = 4, GAMEOVER = 5 };

// The name of a phase, as the report shows it ("MENU").
std::string_view GameStateMaroName(GameStateMaro state);

// What drives the promotion overlay: the phase the game reports through its platform façade and
// the app's own package id, which the promotion server is asked about.
class GameR {
 public:
  // Until the game's start-up sets it; the overlay's checks complain while it stays so.
  static constexpr std::string_view kUnsetPackage = "test";

  static inline std::string packageName{kUnsetPackage};
  static inline GameStateMaro gameState = GameStateMaro::MENU;

  static void SetGameState(GameStateMaro gs) { gameState = gs; }
  static void SetPackage(std::string pn) { packageName = std::move(pn); }
};
