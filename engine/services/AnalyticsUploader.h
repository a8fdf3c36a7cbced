#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// Sends analytics records to a collector from a thread of its own: POSTs of
// {"events": [record, …]} with up to batchSize records, sent when a batch is full or its oldest
// record has waited flushSeconds. A network error, 408, 429 or 5xx keeps the batch and tries
// again after a back-off that starts at retrySeconds and doubles up to kMaxRetrySeconds (a longer
// Retry-After is honoured); any other HTTP error drops the batch with an error line. Records that
// have not gone out when it is destroyed are dropped; the log file still has them.
class AnalyticsUploader {
 public:
  struct Options {
    std::string url{};
    int batchSize = 20;
    double flushSeconds = 10.0;
    double retrySeconds = 2.0;
    double timeoutSeconds = 30.0;
  };

  // While the collector is away, the oldest records beyond this many are dropped.
  static constexpr size_t kMaxQueued = 10000;
  static constexpr double kMaxRetrySeconds = 300.0;

  explicit AnalyticsUploader(Options options);
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // `record` is one JSON object as text. Never waits for the network.
  void Add(std::string record);

 private:
  using Clock = std::chrono::steady_clock;
  struct Queued {
    Clock::time_point added;
    std::string record;
  };

  void Run();

  const Options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Queued> queue_;
  bool stopping_ = false;
  bool overflowing_ = false;
  std::atomic<bool> abort_{false};
  std::thread worker_;
};

}  // namespace engine
