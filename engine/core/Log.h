#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Debug lines are for developers: a log file keeps them, consoles do not show them.
enum class LogLevel { Debug, Info, Warning, Error };

// The process-wide logger. Lines go to every registered sink; the global switch silences all of them.
// Safe to call from any thread.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static void SetEnabled(bool enabled);
  static bool Enabled();

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // How booleans appear in log lines.
  static const char* Bool(bool value) { return value ? "True" : "False"; }
  static const char* LevelTag(LogLevel level);
};

}  // namespace engine
