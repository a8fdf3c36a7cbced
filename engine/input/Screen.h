#pragma once

namespace engine {

// The size of the game's screen in pixels. The window sets it when it opens and resizes; a
// headless run sets it from its script. Pointer positions and screen cameras use it.
class Screen {
 public:
  static int width();
  static int height();
  // Sizes below one pixel are raised to one.
  static void SetSize(int width, int height);
};

}  // namespace engine
