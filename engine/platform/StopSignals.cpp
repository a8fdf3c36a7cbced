#include "engine/platform/StopSignals.h"

#include <csignal>

#include <atomic>

namespace engine {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

void Handle(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Reads and writes in progress go on rather than fail with EINTR.
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) sigaction(signal, &action, nullptr);
}

void Receive(int signal) {
  received.store(signal, std::memory_order_relaxed);
  // Back to the default action: a second Ctrl+C or kill ends a game that does not stop.
  Handle(SIG_DFL);
}

}  // namespace

void StopSignals::Install() {
  received.store(0, std::memory_order_relaxed);
  Handle(Receive);
}

int StopSignals::Received() { return received.load(std::memory_order_relaxed); }

}  // namespace engine
