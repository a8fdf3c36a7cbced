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
  bool help = false;

  // Parses argv; on a bad flag returns nullopt and sets error to what is wrong.
  static std::optional<RunOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};
