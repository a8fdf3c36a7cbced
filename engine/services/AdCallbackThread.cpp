/*
 * Lends a worker thread to a caller that blocks: Run stores the batch under the mutex and raises
 * busy_, Loop takes it, runs it and lowers busy_ again, with one condition variable waking both
 * sides.
 */
#include "engine/services/AdCallbackThread.h"

#include <cassert>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

AdCallbackThread::AdCallbackThread() : thread_([this] { Loop(); }) {}

AdCallbackThread::~AdCallbackThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void AdCallbackThread::Run(std::vector<Callback> batch) {
  assert(std::this_thread::get_id() != thread_.get_id());
  if (batch.empty()) return;
  std::unique_lock lock(mutex_);
  batch_ = std::move(batch);
  busy_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return !busy_; });
}

void AdCallbackThread::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || stopping_; });
    // Work goes before stopping: with busy_ and stopping_ both set, the batch still runs and the
    // loop ends on its next pass.
    if (!busy_) return;
    std::vector<Callback> batch = std::move(batch_);
    // Unlocked, so a slow callback does not hold the mutex.
    lock.unlock();
    for (Callback& callback : batch) {
      try {
        callback();
      } catch (const std::exception& e) {
        Log::Error(std::string("Ad network: a callback failed: ") + e.what());
      } catch (...) {
        Log::Error("Ad network: a callback failed");
      }
    }
    // The callbacks' captures go before the caller goes on.
    batch.clear();
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace engine
