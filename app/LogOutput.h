#pragma once

#include <fstream>
#include <string>

// Where log lines go. The log (the --log file, or standard output for "-") gets every line, tagged
// "[D]", "[I]", "[W]" or "[E]"; warnings and errors also go to standard error. Debug lines go
// nowhere else. A window run shows info lines on the console too: on standard output, or on
// standard error while standard output carries the report or the events.
class LogOutput {
 public:
  struct Options {
    std::string file;           // "-": standard output; empty: no log
    bool showInfo = false;      // info lines on the console
    bool stdoutTaken = false;   // standard output carries the report or the events
  };

  LogOutput(const Options& options, std::string& error);
  ~LogOutput();
  LogOutput(const LogOutput&) = delete;
  LogOutput& operator=(const LogOutput&) = delete;

  bool ok() const { return ok_; }

 private:
  std::ofstream file_;
  int sink_ = 0;
  bool ok_ = true;
};
