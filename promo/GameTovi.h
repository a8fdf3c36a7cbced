#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

// One promoted app of the promotion list: its picture, where and when it shows, and its pacing.
struct GameTovi {
  // 0: a button in the strip; 1: a full-screen picture; any other value is not shown.
  int32_t adtype = 0;
  std::string name;
  // The app's store package, or a web address (text beginning "http").
  std::string package;
  std::string img;       // where the picture is downloaded from
  std::string filename;  // the picture's file in the SDK file folder
  bool bMenuShow = true;
  bool bStoreShow = false;
  bool bPlayShow = true;
  bool bExitShow = false;
  int32_t showinterval = 180;  // seconds of game time between two full-screen showings
  int32_t showcount = 2;       // full-screen showings per run at most
  int32_t hasShowCount = 0;    // full-screen showings so far in this run
  // The loaded picture, scaled to the screen; none while there is none to show.
  std::shared_ptr<engine::Texture2D> texture;
  // Why the last load gave no picture: logged when it changes, not at every reload.
  std::string pictureError;
};
