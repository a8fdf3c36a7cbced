#pragma once

// The progression sections of the state report: "profile", "cars", "currentCar", "maps",
// "currentMap" and "settings". Installed once for the process.
class ProgressReport {
 public:
  static void Install();
};
