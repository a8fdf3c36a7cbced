#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One run of the game binary (build/lu) as a child process, for scenario tests.
struct LuRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  // The --report written to standard output, when the run printed one.
  nlohmann::json report;
};

// Runs build/lu with the arguments (the binary is found through LU_TEST_BINARY_DIR).
LuRun RunLu(const std::vector<std::string>& args);
// Runs build/lu --headless --data-dir DIR --report - and the arguments.
LuRun RunHeadless(const std::string& dataDir, const std::vector<std::string>& args);
