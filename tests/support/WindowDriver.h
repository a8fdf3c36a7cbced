#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/services/DecodedImage.h"

// A game's window on an X display, worked from outside as a player works it: the real pointer and
// keys through xdotool (XTEST, so the game hears them as it hears a person), and what the window
// shows through xwd. Window coordinates count from its top left, as X does.
class WindowDriver {
 public:
  // The visible window of process `pid` on `display` (":N"), waited for up to `seconds`. Throws
  // when none shows, or when xdotool or xwd is missing (tools/setup.sh installs them).
  WindowDriver(std::string display, pid_t pid, double seconds);

  // The left button pressed and let go at (x, y).
  void Click(int x, int y) const;
  void MovePointer(int x, int y) const;
  // A key pressed and let go in the window (which holds the focus), by its X name: "Escape",
  // "Return", "Up".
  void PressKey(const std::string& key) const;

  // What the window shows now: RGBA, bottom row first, as decoded screenshots are.
  engine::DecodedImage Capture() const;

 private:
  // Runs xdotool with the arguments; throws when it fails.
  void Xdotool(const std::vector<std::string>& args) const;

  std::string display_;
  std::string window_;
};
