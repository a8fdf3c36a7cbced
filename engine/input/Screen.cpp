#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {
namespace {

// A phone held in landscape until something says otherwise.
int screenWidth = 1280;
int screenHeight = 720;

}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetSize(int width, int height) {
  screenWidth = std::max(1, width);
  screenHeight = std::max(1, height);
}

}  // namespace engine
