#pragma once

#include <string>

namespace engine {

// What the game asks of the device: its identity, opening a web address, quitting, keeping the
// screen awake. Headless runs log these requests instead of performing them.
class Application {
 public:
  static constexpr const char* kProductName = "Lu Highway";
  static constexpr const char* kIdentifier = "com.torvane.lu";

  static void SetHeadless(bool headless);
  static bool IsHeadless();
  // Opens an http(s) or market address in the system's handler; anything else is refused and logged.
  static void OpenURL(const std::string& url);
  // Ends the run at the end of the frame.
  static void Quit();
  static void KeepScreenOn(bool on);
};

}  // namespace engine
