#include "engine/services/AnalyticsUploader.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace engine {
namespace {

enum class Outcome { Sent, Retry, Rejected };

Outcome Judge(const HttpResponse& response) {
  if (!response.networkError.empty()) return Outcome::Retry;
  const int s = response.status;
  if (s >= 200 && s < 300) return Outcome::Sent;
  if (s == 408 || s == 429 || s >= 500) return Outcome::Retry;
  return Outcome::Rejected;
}

// A Retry-After in seconds; 0 when absent or given as a date.
double RetryAfterSeconds(const HttpResponse& response) {
  const std::string text = response.Header("Retry-After");
  int seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  return error == std::errc() && end == text.data() + text.size() && seconds > 0 ? seconds : 0.0;
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(Options options) : options_(std::move(options)) {
  worker_ = std::thread([this] { Run(); });
}

AnalyticsUploader::~AnalyticsUploader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  abort_ = true;
  wake_.notify_all();
  worker_.join();
}

void AnalyticsUploader::Add(std::string record) {
  {
    std::lock_guard lock(mutex_);
    if (queue_.size() >= kMaxQueued) {
      queue_.pop_front();
      if (!overflowing_) Log::Warning("Analytics: the collector is not keeping up; dropping the oldest events");
      overflowing_ = true;
    }
    queue_.push_back({Clock::now(), std::move(record)});
  }
  wake_.notify_all();
}

void AnalyticsUploader::Run() {
  const size_t batchSize = static_cast<size_t>(std::max(1, options_.batchSize));
  const auto seconds = [](double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); };
  // A zero back-off would hammer a collector that is down.
  const double firstRetry = std::max(options_.retrySeconds, 0.01);
  double retry = firstRetry;

  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const Clock::time_point due = queue_.front().added + seconds(options_.flushSeconds);
    wake_.wait_until(lock, due, [&] { return stopping_ || queue_.size() >= batchSize; });
    if (stopping_) return;

    const size_t count = std::min(batchSize, queue_.size());
    std::vector<Queued> batch(std::make_move_iterator(queue_.begin()),
                              std::make_move_iterator(queue_.begin() + static_cast<std::ptrdiff_t>(count)));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    lock.unlock();

    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = options_.url;
    request.headers = {{"Content-Type", "application/json"}};
    request.timeoutSeconds = options_.timeoutSeconds;
    request.body = "{\"events\":[";
    for (size_t i = 0; i < batch.size(); ++i) {
      if (i) request.body += ',';
      request.body += batch[i].record;
    }
    request.body += "]}";
    const HttpResponse response = HttpClient::Perform(request, &abort_);

    lock.lock();
    if (stopping_) return;
    switch (Judge(response)) {
      case Outcome::Sent:
        retry = firstRetry;
        overflowing_ = false;
        break;
      case Outcome::Rejected:
        Log::Error("Analytics: the collector refused " + std::to_string(batch.size()) + " events (" +
                   response.ErrorText() + "); dropped");
        break;
      case Outcome::Retry: {
        const double wait = std::max(retry, RetryAfterSeconds(response));
        Log::Warning("Analytics: upload failed (" + response.ErrorText() + "); retrying in " +
                     std::to_string(wait) + " s");
        // Back at the head, in order, within the queue's limit.
        const size_t room = kMaxQueued - std::min(kMaxQueued, queue_.size());
        const size_t keep = std::min(room, batch.size());
        queue_.insert(queue_.begin(), std::make_move_iterator(batch.end() - static_cast<std::ptrdiff_t>(keep)),
                      std::make_move_iterator(batch.end()));
        wake_.wait_for(lock, seconds(wait), [&] { return stopping_; });
        retry = std::min(retry * 2.0, kMaxRetrySeconds);
        break;
      }
    }
  }
}

}  // namespace engine
