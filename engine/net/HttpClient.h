#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/net/HttpRequest.h"

namespace engine {

// Asynchronous HTTP on libcurl's multi interface, driven by a worker thread of its own (a second
// one runs posted work). Send, Cancel, PostWork and Poll belong to one thread (the main thread):
// requests go out at once, and their callbacks run there in a later Poll, in the order the
// transfers finished, so the network never holds that thread up. Destroying the client aborts what
// is in flight; callbacks that have not run by then never run.
class HttpClient {
 public:
  using RequestId = uint64_t;
  using Callback = std::function<void(HttpResponse response)>;
  using Task = std::function<void()>;
  using Work = std::function<Task()>;

  static constexpr double kDefaultTimeoutSeconds = 30.0;
  // The longest time-out a request or the setting may ask for.
  static constexpr double kMaxTimeoutSeconds = 3600.0;
  // The largest answer a request takes unless it sets a limit of its own.
  static constexpr size_t kMaxBodyBytes = size_t{64} << 20;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The setting "net.timeoutSeconds" when it is a valid time-out, else kDefaultTimeoutSeconds.
  static double TimeoutSetting();

  // Starts the request; `onDone` gets its outcome in a later Poll. A request without a time-out of
  // its own takes TimeoutSetting().
  RequestId Send(HttpRequest request, Callback onDone);
  // The request's callback will not run, and a transfer still going is dropped.
  void Cancel(RequestId id);
  // Queues `task` behind the transfers that have finished so far, to run in the next Poll: the
  // way for a client built on this one to finish a step that needs no network in the same order.
  // Safe from any thread.
  void Post(Task task);
  // Runs `work` on a thread of the client's own, after the work posted before it, and queues the
  // task it returns (if any) as Post does. For short jobs that would stall a frame (parsing an
  // answer, writing a file), never for the network. `work` must not touch what belongs to the
  // calling thread. Work posted before the client is destroyed still runs; its task does not.
  void PostWork(Work work);
  // Runs the callbacks of finished requests and the posted tasks.
  void Poll();
  // Requests whose callbacks have not run yet.
  size_t pendingCount() const;

  // One blocking transfer on the calling thread, for worker threads. A time-out of 0 means
  // kDefaultTimeoutSeconds. Raising `abort` ends the transfer early with a network error.
  static HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* abort = nullptr);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
