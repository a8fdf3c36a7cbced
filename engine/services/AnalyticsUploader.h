#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Sends analytics records to a collector from a thread of its own: POSTs of
// {"events": [record, …]} with up to batchSize records, sent when a batch is full or its oldest
// record has waited flushSeconds. A network error, 408, 429 or 5xx keeps the batch and tries
// again after a back-off that starts at retrySeconds and doubles up to kMaxRetrySeconds (a longer
// Retry-After is honoured); any other HTTP error drops the batch with an error line.
//
// The records also stand in a journal file (the client's log, one a line), and a cursor file
// beside it holds how far into the journal the collector has taken them, moved on after every
// batch it answered. Records past the cursor when the uploader starts are sent first: what a run
// could not send goes with the next run's batches. A cursor that is missing starts at the end.
// Delivery is at least once: a crash between the collector's answer and the cursor's write sends
// that batch again, and the record ids let the collector drop the copies. On destruction what is
// queued is sent for at most finalFlushSeconds; what remains waits in the journal.
class AnalyticsUploader {
 public:
  struct Options {
    std::string url{};
    int batchSize = 20;
    double flushSeconds = 10.0;
    double retrySeconds = 2.0;
    double timeoutSeconds = 30.0;
    double finalFlushSeconds = 2.0;
    std::string journalFile{};  // empty: the records live in memory only
    std::string cursorFile{};
    // The journal's size when the client opened it: records after the cursor and before this are
    // the ones an earlier run left.
    uint64_t journalEnd = 0;
  };

  // While the collector is away, the oldest records beyond this many are dropped.
  static constexpr size_t kMaxQueued = 10000;
  static constexpr double kMaxRetrySeconds = 300.0;

  explicit AnalyticsUploader(Options options);
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // `record` is one JSON object as text; `journalEnd`, where its line ends in the journal (none
  // when it could not be written there). Never waits for the network.
  void Add(std::string record, std::optional<uint64_t> journalEnd);

 private:
  using Clock = std::chrono::steady_clock;
  struct Queued {
    Clock::time_point added;
    std::string record;
    std::optional<uint64_t> journalEnd;
  };
  enum class Outcome { Sent, Retry, Rejected };
  struct Attempt {
    Outcome outcome;
    std::string error;        // the failure as one text
    double retryAfter = 0.0;  // seconds the collector asked for
  };

  void Run();
  // The records an earlier run left past the cursor, oldest first.
  std::deque<Queued> Leftovers();
  // Moves the cursor past the batch (one the collector answered) and writes it.
  void AdvanceCursor(const std::vector<Queued>& batch);
  Attempt Send(const std::vector<Queued>& batch, double timeoutSeconds);

  const Options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable flushed_;
  std::deque<Queued> queue_;
  bool flushing_ = false;  // the final flush has begun: send at once, never wait
  bool stopping_ = false;
  bool stopped_ = false;
  bool overflowing_ = false;
  Clock::time_point flushDeadline_{};
  std::atomic<bool> abort_{false};
  uint64_t cursor_ = 0;  // the worker's alone
  bool cursorFailing_ = false;
  std::thread worker_;
};

}  // namespace engine
