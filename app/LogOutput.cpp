#include "app/LogOutput.h"

#include <iostream>

#include "engine/core/Log.h"

LogOutput::LogOutput(const Options& options, std::string& error) {
  std::ostream* log = nullptr;
  if (options.file == "-") {
    log = &std::cout;
  } else if (!options.file.empty()) {
    file_.open(options.file, std::ios::out | std::ios::trunc);
    if (!file_) {
      error = "cannot write the log file \"" + options.file + "\"";
      ok_ = false;
      return;
    }
    log = &file_;
  }
  // Info lines on the console, unless the log already puts them on standard output.
  std::ostream* console = nullptr;
  if (options.showInfo && log != &std::cout) console = options.stdoutTaken ? &std::cerr : &std::cout;
  // A log on standard output is read as it grows (a pipe, a terminal): every line goes out at once.
  // A file is flushed on warnings and errors, so that a crash loses none of those.
  const bool flushAll = log == &std::cout;

  sink_ = engine::Log::AddSink([log, console, flushAll](engine::LogLevel level, std::string_view text) {
    const bool severe = level == engine::LogLevel::Warning || level == engine::LogLevel::Error;
    if (log) {
      *log << '[' << engine::Log::LevelTag(level) << "] " << text << '\n';
      if (severe || flushAll) log->flush();
    }
    if (severe) {
      std::cerr << (level == engine::LogLevel::Error ? "error: " : "warning: ") << text << '\n';
    } else if (level == engine::LogLevel::Info && console) {
      *console << text << '\n';
    }
  });
}

LogOutput::~LogOutput() {
  if (sink_) engine::Log::RemoveSink(sink_);
}
