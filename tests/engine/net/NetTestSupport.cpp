/*
 * Drives an engine frame by frame on the calling thread until a condition holds or a wall-clock
 * cap has passed.
 */
#include "tests/engine/net/NetTestSupport.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace engine::test {

bool RunFramesUntil(Engine& engine, const std::function<bool()>& done, double capSeconds) {
  const auto cap = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
  // The condition is tested first, so one that already holds runs no frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() > cap) return false;
    engine.Frame(1.0 / 60.0);
  }
  return true;
}

}  // namespace engine::test
