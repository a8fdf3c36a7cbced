#pragma once

#include <string>

// The bridge through which the game reaches the SDK for more games, store pages, rating and
// sharing.
class U3dCall {
 public:
  // The self-promotion panel of the studio's other games, without its exit button.
  static void ShowMoreGames();
  // The app's own store page, to rate it.
  static void rateGame();
  // The store page of `pName`.
  static void OpenGooglePlay(const std::string& pName);
  // The share sheet, recommending the app.
  static void ShareOther();
  // The store page of `pName`, as the SDK's entry opens it.
  static void OpenDownload(const std::string& pName);
};
