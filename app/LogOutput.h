#pragma once

#include <fstream>
#include <string>

// Where log lines go: every line to the --log file ("[I] text"), and warnings and errors to stderr
// (in a window run every line goes to stdout as well).
class LogOutput {
 public:
  LogOutput(const std::string& logFile, bool echoAll, std::string& error);
  ~LogOutput();
  LogOutput(const LogOutput&) = delete;
  LogOutput& operator=(const LogOutput&) = delete;

  bool ok() const { return ok_; }
  int errorCount() const { return errors_; }

 private:
  std::ofstream file_;
  int sink_ = 0;
  int errors_ = 0;
  bool ok_ = true;
};
