#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The command line of build/lu.
struct RunOptions {
  bool headless = false;
  std::string dataDir;
  std::optional<uint64_t> seed;
  std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE, in order
  std::optional<double> seconds;
  std::string scriptFile;
  std::string reportFile;  // "-" is standard output
  std::string logFile;
  std::string eventsFile;
  // --run MAP:MODE: start a run on the map in the mode at once, as the map screen does.
  struct DirectRun {
    int map = 0;
    int mode = 0;
  };
  std::optional<DirectRun> run;
  // --autopilot: a built-in driver plays the runs.
  bool autopilot = false;
  // --screenshot AT:FILE.png, in time order.
  struct Screenshot {
    double at = 0;
    std::string file;
  };
  std::vector<Screenshot> screenshots;
  bool help = false;

  // Parses argv; on a bad flag returns nullopt and sets error to what is wrong.
  static std::optional<RunOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};
