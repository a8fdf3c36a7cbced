#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace engine::test {

// Runs frames of 1/60 s until `done` holds; false when it still does not after `capSeconds` of
// wall-clock time (the answer of a real server takes real time to arrive).
bool RunFramesUntil(Engine& engine, const std::function<bool()>& done, double capSeconds = 30.0);

}  // namespace engine::test
