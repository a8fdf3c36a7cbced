#pragma once

#include <string>

// The game's platform façade. The phase hooks tell the promotion overlay where the game is (menu,
// run, pause, game over, the quit dialog). Rating, sharing and store pages go to the SDK through
// the promotion client's bridge, the privacy button to the SDK's entry; this desktop build has no
// leaderboard or achievements service, so those requests are logged.
class GameManager {
 public:
  // The game's own store package.
  static constexpr const char* kPackageName = "com.torvane.lu";

  static void GameStart();
  static void LoadGame();
  static void GamePause();
  static void GameOver();
  static void ExitMenu();
  static void ExitGame();

  // A rewarded video: coins in the garage, a continued run on the road.
  static void GetFreeCoint();
  static void RateGame();
  static void ShareOther();
  static void OpenDownload(const std::string& pName);
  static void ShowLeaderboardsRequested(int maxlevel, int type);
  static void ShowAchievementsRequested(int maxlevel);
  // The settings window's privacy button: the consent dialog for a player found in the EEA, else the
  // privacy page.
  static void ShowPrivacy();
};
