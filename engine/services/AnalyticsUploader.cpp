/*
 * Runs a worker thread that turns queued event records into batched HTTP POSTs and remembers in a
 * cursor file how far the collector has answered. Add appends to a mutex-guarded queue and wakes
 * the worker; Run first puts the journal's unsent lines ahead of it, then loops: wait, take a
 * batch, send it unlocked, and act on the outcome. Sent and refused batches move the cursor, while
 * failed ones return to the head of the queue. The destructor drives the same loop through a timed
 * final flush before it stops and joins the thread.
 */
#include "engine/services/AnalyticsUploader.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DataFiles.h"

namespace engine {
namespace {

// A Retry-After in seconds; 0 when absent or given as a date.
double RetryAfterSeconds(const HttpResponse& response) {
  // The 0 leaves Run's own back-off in force, since Run waits for the larger of the two.
  const std::optional<int> seconds = ParseNumber<int>(response.Header("Retry-After"));
  return seconds && *seconds > 0 ? *seconds : 0.0;
}

// Takes off the line break that AdvanceCursor writes, so "141\n" is parsed as "141".
std::optional<uint64_t> ParseCursor(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  return ParseNumber<uint64_t>(text);
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(Options options) : options_(std::move(options)) {
  // Started in the body, once every member is initialised, because Run uses them from its first
  // line.
  worker_ = std::thread([this] { Run(); });
}

// Two stages: flushing_ makes the worker send without waiting, and stopping_ with abort_ ends it
// if the deadline passes first. The lock is released before join because the worker needs the
// mutex to leave its loop.
AnalyticsUploader::~AnalyticsUploader() {
  std::unique_lock lock(mutex_);
  flushing_ = true;
  flushDeadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(std::max(0.0, options_.finalFlushSeconds)));
  wake_.notify_all();
  flushed_.wait_until(lock, flushDeadline_, [&] { return stopped_; });
  stopping_ = true;
  abort_ = true;  // a transfer past the deadline ends now
  lock.unlock();
  wake_.notify_all();
  worker_.join();
}

void AnalyticsUploader::Add(std::string record, std::optional<uint64_t> journalEnd) {
  {
    std::lock_guard lock(mutex_);
    // The queue stays within kMaxQueued by giving up its head. The warning appears once per spell,
    // as overflowing_ is cleared only by a batch that was sent.
    if (queue_.size() >= kMaxQueued) {
      queue_.pop_front();
      if (!overflowing_) Log::Warning("Analytics: the collector is not keeping up; dropping the oldest events");
      overflowing_ = true;
    }
    queue_.push_back({Clock::now(), std::move(record), journalEnd});
  }
  wake_.notify_all();
}

std::deque<AnalyticsUploader::Queued> AnalyticsUploader::Leftovers() {
  const std::string& journal = options_.journalFile;
  const std::string& cursorFile = options_.cursorFile;
  // The default for every early return below: nothing in the journal counts as unsent, and
  // AdvanceCursor({}) writes this very position.
  cursor_ = options_.journalEnd;
  if (journal.empty() || cursorFile.empty()) return {};

  // A number and a line break; anything longer is no cursor.
  constexpr size_t kMaxCursorBytes = 32;
  std::string unread;
  const std::optional<std::string> cursorText = ReadFile(cursorFile, kMaxCursorBytes, unread);
  if (!cursorText && errno == ENOENT) {
    // A first run with a collector: what came before was never meant for it.
    AdvanceCursor({});
    return {};
  }
  std::ifstream in(journal, std::ios::binary);
  const std::optional<uint64_t> cursor = cursorText ? ParseCursor(*cursorText) : std::nullopt;
  // It must point at the start of a line within what the journal held.
  bool valid = in && cursor && *cursor <= options_.journalEnd;
  // The byte before a line's start must be a line break. In a journal of "{}\n{}\n", cursor 3
  // passes because byte 2 is one, while cursor 4 fails; 0 needs no check.
  if (valid && *cursor > 0) {
    in.seekg(static_cast<std::streamoff>(*cursor - 1));
    valid = in.get() == '\n';
  }
  if (!valid) {
    Log::Warning("Analytics: the upload cursor " + cursorFile + " does not fit " + journal +
                 "; only events from now on will be sent");
    AdvanceCursor({});
    return {};
  }

  std::deque<Queued> leftovers;
  in.seekg(static_cast<std::streamoff>(*cursor));
  uint64_t position = *cursor;
  size_t unreadable = 0;
  for (std::string line; position < options_.journalEnd && std::getline(in, line);) {
    // getline drops the line break, so the 1 counts it: a 40-character line starting at 100 ends
    // at 141.
    position += line.size() + 1;
    // A line a crash cut short is no record.
    if (line.starts_with('{') && nlohmann::json::accept(line)) {
      // The clock's epoch stands in for the time of adding, which puts these records' flush time
      // normally in the past, so they need not wait for a full batch.
      leftovers.push_back({Clock::time_point{}, std::move(line), position});
    } else {
      ++unreadable;
    }
  }
  cursor_ = *cursor;
  if (unreadable > 0) {
    Log::Warning("Analytics: skipped " + std::to_string(unreadable) + " unreadable lines of " + journal);
  }
  if (!leftovers.empty()) {
    Log::Info("Analytics: " + std::to_string(leftovers.size()) + " events of an earlier run wait to be sent");
  }
  return leftovers;
}

void AnalyticsUploader::AdvanceCursor(const std::vector<Queued>& batch) {
  // Records that never reached the journal have no end and leave the cursor alone: ends of 120,
  // none and 200 move it to 200.
  for (const Queued& q : batch) {
    if (q.journalEnd) cursor_ = std::max(cursor_, *q.journalEnd);
  }
  if (options_.cursorFile.empty()) return;
  const std::string error = ReplaceFile(options_.cursorFile, std::to_string(cursor_) + "\n");
  if (!error.empty() && !cursorFailing_) {
    Log::Error("Analytics: " + error + "; events may be sent again after a restart");
  }
  cursorFailing_ = !error.empty();
}

// Joins the records as raw text, so each must already be valid JSON. Passing abort_ lets the
// destructor cut the transfer short. Statuses outside the retried ones, such as 404, count as
// Rejected, since repeating the same body would hold up the queue.
AnalyticsUploader::Attempt AnalyticsUploader::Send(const std::vector<Queued>& batch, double timeoutSeconds) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = options_.url;
  request.headers = {{"Content-Type", "application/json"}};
  request.timeoutSeconds = timeoutSeconds;
  request.body = "{\"events\":[";
  for (size_t i = 0; i < batch.size(); ++i) {
    if (i) request.body += ',';
    request.body += batch[i].record;
  }
  request.body += "]}";
  const HttpResponse response = HttpClient::Perform(request, &abort_);

  if (!response.networkError.empty()) return {Outcome::Retry, response.ErrorText(), 0.0};
  const int s = response.status;
  if (s >= 200 && s < 300) return {Outcome::Sent, {}, 0.0};
  if (s == 408 || s == 429 || s >= 500) return {Outcome::Retry, response.ErrorText(), RetryAfterSeconds(response)};
  return {Outcome::Rejected, response.ErrorText(), 0.0};
}

void AnalyticsUploader::Run() {
  // At least 1, as a batch of none would never shorten the queue.
  const size_t batchSize = static_cast<size_t>(std::max(1, options_.batchSize));
  const auto seconds = [](double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
  };
  // A zero back-off would hammer a collector that is down.
  const double firstRetry = std::max(options_.retrySeconds, 0.01);
  double retry = firstRetry;

  // Read before locking, so Add is not held up by file work.
  std::deque<Queued> leftovers = Leftovers();
  std::unique_lock lock(mutex_);
  // Ahead of what this run added meanwhile; beyond the queue's limit the oldest go.
  if (const size_t total = leftovers.size() + queue_.size(); total > kMaxQueued) {
    // With 9,990 leftovers and 30 new records, the 20 oldest leftovers go.
    const size_t dropped = std::min(leftovers.size(), total - kMaxQueued);
    leftovers.erase(leftovers.begin(), leftovers.begin() + static_cast<std::ptrdiff_t>(dropped));
    Log::Warning("Analytics: dropped the oldest " + std::to_string(dropped) + " events of an earlier run");
  }
  queue_.insert(queue_.begin(), std::make_move_iterator(leftovers.begin()), std::make_move_iterator(leftovers.end()));

  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || flushing_ || !queue_.empty(); });
    if (stopping_ || queue_.empty()) break;  // stopped, or the final flush found nothing left
    if (!flushing_) {
      const Clock::time_point due = queue_.front().added + seconds(options_.flushSeconds);
      wake_.wait_until(lock, due, [&] { return stopping_ || flushing_ || queue_.size() >= batchSize; });
      if (stopping_) break;
    }

    const size_t count = std::min(batchSize, queue_.size());
    // Moved out of the queue before unlocking, because Add may change the queue during the
    // transfer.
    std::vector<Queued> batch(std::make_move_iterator(queue_.begin()),
                              std::make_move_iterator(queue_.begin() + static_cast<std::ptrdiff_t>(count)));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    // The final flush gives a transfer no more than the time it has left.
    const double timeout =
        flushing_ ? std::min(options_.timeoutSeconds,
                             std::chrono::duration<double>(flushDeadline_ - Clock::now()).count())
                  : options_.timeoutSeconds;
    lock.unlock();
    const Attempt attempt = timeout > 0.0 ? Send(batch, timeout) : Attempt{Outcome::Retry, "no time left", 0.0};
    // A refused batch moves the cursor too, or the next start would send it again. A Retry leaves
    // it, so journaled records can still be found there.
    if (attempt.outcome != Outcome::Retry) AdvanceCursor(batch);
    lock.lock();
    if (stopping_) break;

    if (attempt.outcome == Outcome::Sent) {
      retry = firstRetry;
      overflowing_ = false;
      continue;
    }
    if (attempt.outcome == Outcome::Rejected) {
      Log::Error("Analytics: the collector refused " + std::to_string(batch.size()) + " events (" + attempt.error +
                 "); dropped");
      continue;
    }
    // Back at the head, in order, within the queue's limit.
    const size_t room = kMaxQueued - std::min(kMaxQueued, queue_.size());
    const size_t keep = std::min(room, batch.size());
    queue_.insert(queue_.begin(), std::make_move_iterator(batch.end() - static_cast<std::ptrdiff_t>(keep)),
                  std::make_move_iterator(batch.end()));
    if (flushing_) {
      Log::Warning("Analytics: upload failed (" + attempt.error + "); " + std::to_string(queue_.size()) +
                   " events wait for the next start");
      break;
    }
    const double wait = std::max(retry, attempt.retryAfter);
    Log::Warning("Analytics: upload failed (" + attempt.error + "); retrying in " + std::to_string(wait) + " s");
    // The final flush cuts the back-off short, giving the queue a last try. From 2 s, successive
    // waits are 2, 4, 8 and so on up to 300.
    wake_.wait_for(lock, seconds(wait), [&] { return stopping_ || flushing_; });
    retry = std::min(retry * 2.0, kMaxRetrySeconds);
  }
  // Set under the lock, so the destructor's wait cannot miss it.
  stopped_ = true;
  flushed_.notify_all();
}

}  // namespace engine
