#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The thread an ad network's callbacks run on. The caller hands over a batch and waits until every
// callback of it has run, so whatever the callbacks pass on to the main thread is there at the same
// point of every frame, however the threads are scheduled.
class AdCallbackThread {
 public:
  using Callback = std::function<void()>;

  AdCallbackThread();
  ~AdCallbackThread();
  AdCallbackThread(const AdCallbackThread&) = delete;
  AdCallbackThread& operator=(const AdCallbackThread&) = delete;

  // Runs the callbacks on the thread, in order, and returns once they all have. A callback that
  // throws is logged; the rest still run. Not to be called from a callback.
  void Run(std::vector<Callback> batch);
  std::thread::id id() const { return thread_.get_id(); }

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Callback> batch_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the rest is ready
};

}  // namespace engine
