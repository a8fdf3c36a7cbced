#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One run of the game binary (build/lu) as a child process, for scenario tests.
struct LuRun {
  // The exit status, or 128 + N for a child killed by signal N (as a shell has it).
  int exitCode = -1;
  // The signal that killed the child; 0 when it exited.
  int killedBy = 0;
  std::string out;
  std::string err;
  // The --report written to standard output, when the run printed one.
  nlohmann::json report;
};

// How the child is started and watched.
struct LuLaunch {
  // "NAME=VALUE" sets a variable of the child's environment, "NAME" alone removes it.
  std::vector<std::string> env{};
  // The child's working folder; empty: the test's own.
  std::string workDir{};
  // A test run as root writes everywhere; this runs the child as "nobody", for whom file modes
  // hold. (Run by anyone else, the child is that user, for whom they hold already.)
  bool unprivileged = false;
  // Called each time the child has written, with what it has written so far; it may signal the
  // child or run other processes meanwhile.
  std::function<void(pid_t child, const LuRun& soFar)> watch{};
  // Called once the child is started, before it has run anything of its own.
  std::function<void(pid_t child)> started{};
};

// Runs build/lu with the arguments (the binary is found through LU_TEST_BINARY_DIR).
LuRun RunLu(const std::vector<std::string>& args, const LuLaunch& launch = {});
// Runs another program (a path) the same way: a tool that drives the game.
LuRun RunProgram(const std::string& program, const std::vector<std::string>& args, const LuLaunch& launch = {});
// Runs build/lu --headless --data-dir DIR --report - and the arguments.
LuRun RunHeadless(const std::string& dataDir, const std::vector<std::string>& args, const LuLaunch& launch = {});
// The path of build/lu.
std::string LuBinary();
