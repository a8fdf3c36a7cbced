#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// "12.5 s": a time in seconds as messages show it.
std::string SecondsText(double seconds);

// The command line of build/lu.
struct RunOptions {
  bool headless = false;
  std::string dataDir;
  std::optional<uint64_t> seed;
  std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE, in order
  std::optional<double> seconds;
  std::string scriptFile;
  // "-" is standard output, for at most one of the three.
  std::string reportFile;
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
  // --replay FILE: play a recorded run back.
  std::string replayFile;
  // --screenshot AT:FILE.png, in time order, none past --seconds.
  struct Screenshot {
    double at = 0;
    std::string file;
  };
  std::vector<Screenshot> screenshots;
  bool help = false;

  // Parses argv; on a bad flag returns nullopt and sets error to what is wrong.
  static std::optional<RunOptions> Parse(const std::vector<std::string>& args, std::string& error);
  // Before the run: every output file (report, log, events, screenshots) lies in a folder that
  // exists and may be written, and is not a folder itself. False with the first that fails.
  bool CheckOutputs(std::string& error) const;
  static const char* Usage();
};
