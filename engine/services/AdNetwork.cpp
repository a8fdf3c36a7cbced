/*
 * Tracks the current client in one atomic pointer: a constructor claims it only while it is null,
 * and a destructor clears it only if it holds that object.
 */
#include "engine/services/AdNetwork.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::atomic<AdNetwork*> current{nullptr};

}  // namespace

AdNetwork::AdNetwork() {
  AdNetwork* none = nullptr;
  if (!current.compare_exchange_strong(none, this)) Log::Error("A second ad network client was created while one is running");
}

AdNetwork::~AdNetwork() {
  AdNetwork* self = this;
  current.compare_exchange_strong(self, nullptr);
}

AdNetwork* AdNetwork::Current() { return current.load(); }

}  // namespace engine
