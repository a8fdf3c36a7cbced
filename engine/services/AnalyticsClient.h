#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class AnalyticsUploader;

// The analytics service client as it runs on a desktop machine. Every event it logs is appended as
// one JSON line ({"id", "name", "session", "time"}) to its log file, written by name to the events
// file when one is set, and handed to the uploader when a collector address is set; the log file
// is the uploader's journal, so events a run could not send go in a later one. The id is unique to
// the event (a random prefix of the client's and a count), for a collector to drop a copy sent
// twice. Collection starts enabled, so the events of start-up, before anyone could turn it off,
// are kept. Events are logged on the main thread; only the uploader works on a thread of its own,
// so logging never waits for the network.
class AnalyticsClient {
 public:
  struct Options {
    std::string logFile{};       // the JSON lines; empty: none
    std::string cursorFile{};    // how far into them the collector has them; empty: none kept
    std::string collectorUrl{};  // where batches are POSTed; empty: nowhere
    int batchSize = 20;
    double flushSeconds = 10.0;  // longest wait of an event for its batch to fill
    double retrySeconds = 2.0;   // first wait after a failed upload, doubled each time
    double timeoutSeconds = 30.0;
    double finalFlushSeconds = 2.0;  // longest the destructor spends sending what is left

    // DataFolder()/analytics.jsonl and analytics.cursor (none in a read-only data folder), and the
    // "analytics.*" and "net.timeoutSeconds" settings.
    static Options FromSettings();
  };

  static constexpr double kDefaultSessionTimeoutSeconds = 30.0 * 60.0;

  explicit AnalyticsClient(Options options);
  ~AnalyticsClient();
  AnalyticsClient(const AnalyticsClient&) = delete;
  AnalyticsClient& operator=(const AnalyticsClient&) = delete;

  // The process's client, made from the settings on first use: use it first after the folders
  // and settings are in place. It lives until the process exits, and then sends what is left.
  static AnalyticsClient& DefaultInstance();

  void LogEvent(std::string_view name);
  void SetAnalyticsCollectionEnabled(bool enabled);
  bool analyticsCollectionEnabled() const { return collectionEnabled_; }
  // An event after a longer pause (on the engine's real-time clock) opens a new session.
  void SetSessionTimeoutDuration(double seconds);
  // Writes the name of every event logged from now on to `path` (truncated), one a line; false
  // (and logged) when it cannot be opened.
  bool SetEventsFile(const std::string& path);
  // The same on a stream that outlives the client (standard output).
  void SetEventsStream(std::ostream& out);

 private:
  // Opens the log file for appending; returns its size.
  uint64_t OpenLog();

  Options options_;
  std::ofstream log_;
  uint64_t logSize_ = 0;
  std::ofstream eventsFile_;
  std::ostream* events_ = nullptr;
  std::unique_ptr<AnalyticsUploader> uploader_;
  bool collectionEnabled_ = true;
  double sessionTimeout_ = kDefaultSessionTimeoutSeconds;
  int session_ = 0;
  double lastEventTime_ = 0.0;
  const std::string idPrefix_;
  uint64_t eventCount_ = 0;
};

}  // namespace engine
