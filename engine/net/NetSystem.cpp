/*
 * Publishes the latest constructed system through one static pointer and drives its HTTP client
 * from the frame loop.
 */
#include "engine/net/NetSystem.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

NetSystem* current = nullptr;

}  // namespace

NetSystem::NetSystem() {
  if (current) Log::Error("A second NetSystem was created while one is running");
  current = this;
}

NetSystem::~NetSystem() {
  // An instance that has since been replaced must not clear its successor's pointer.
  if (current == this) current = nullptr;
}

NetSystem* NetSystem::Current() { return current; }

void NetSystem::BeginFrame() { http_.Poll(); }

}  // namespace engine
