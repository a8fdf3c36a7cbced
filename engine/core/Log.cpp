/*
 * Hands each line to the registered sinks in the order they were added, on the calling thread. An
 * atomic switch is tested first, so a silenced line takes no lock; past it, one mutex guards the
 * sink list for writing, adding and removing alike.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkTable {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
};

// Never destroyed, so that objects torn down at exit (the preference store saving) can still log.
SinkTable& Table() {
  static SinkTable* table = new SinkTable;
  return *table;
}

std::atomic<bool> enabled{true};

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  if (!enabled.load(std::memory_order_relaxed)) return;
  SinkTable& table = Table();
  std::lock_guard lock(table.mutex);
  // Sinks run with the mutex held, so a sink must not log, or add or remove sinks: std::mutex is
  // not recursive.
  for (auto& [id, sink] : table.sinks) sink(level, text);
}

void Log::SetEnabled(bool value) { enabled.store(value, std::memory_order_relaxed); }
bool Log::Enabled() { return enabled.load(std::memory_order_relaxed); }

int Log::AddSink(Sink sink) {
  SinkTable& table = Table();
  std::lock_guard lock(table.mutex);
  // Ids are not reused: after 1 and 2, removing 1 still makes the next one 3.
  int id = table.nextId++;
  table.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  SinkTable& table = Table();
  std::lock_guard lock(table.mutex);
  // An unknown id removes nothing.
  std::erase_if(table.sinks, [id](const auto& entry) { return entry.first == id; });
}

const char* Log::LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
  }
  return "?";
}

}  // namespace engine
