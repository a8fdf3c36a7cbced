#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends with an error line; the game goes on.
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown exception");
  }
}

namespace routine_detail {
void Suspend(Routine::Handle h, RoutineWait::Kind kind, double seconds) {
  Engine::Current().SuspendRoutine(h, kind, seconds);
}
}  // namespace routine_detail

}  // namespace engine
