#include "app/LogOutput.h"

#include <iostream>

#include "engine/core/Log.h"

LogOutput::LogOutput(const std::string& logFile, bool echoAll, std::string& error) {
  if (!logFile.empty()) {
    file_.open(logFile, std::ios::out | std::ios::trunc);
    if (!file_) {
      error = "cannot write the log file \"" + logFile + "\"";
      ok_ = false;
      return;
    }
  }
  sink_ = engine::Log::AddSink([this, echoAll](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) ++errors_;
    if (file_.is_open()) {
      file_ << '[' << engine::Log::LevelTag(level) << "] " << text << '\n';
      if (level != engine::LogLevel::Info) file_.flush();
    }
    if (level != engine::LogLevel::Info) {
      std::cerr << (level == engine::LogLevel::Error ? "error: " : "warning: ") << text << '\n';
    } else if (echoAll) {
      std::cout << text << '\n';
    }
  });
}

LogOutput::~LogOutput() {
  if (sink_) engine::Log::RemoveSink(sink_);
}
