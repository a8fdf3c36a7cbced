#pragma once

// The game's platform façade. The phase hooks mark where the game is (menu, run, pause, game over)
// for the promotion overlay, which keeps the phase; until it exists they only log it.
class GameManager {
 public:
  static void GameStart();
  static void LoadGame();
  static void GamePause();
  static void GameOver();
  static void ExitMenu();
  static void ExitGame();
};
