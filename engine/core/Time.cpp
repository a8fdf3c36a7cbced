/*
 * Static readers over the clock record of the current engine, which is looked up again on every
 * call, so no value is cached here. SetTimeScale is the one call that writes to it.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
TimeState& State() { return Engine::Current().time(); }
}  // namespace

float Time::DeltaTime() {
  const TimeState& t = State();
  return static_cast<float>(t.inPhysicsStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::FixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
float Time::TimeScale() { return State().timeScale; }
// A negative scale is stored as 0, so -0.5 reads back as 0; there is no upper limit.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
double Time::ElapsedTime() {
  const TimeState& t = State();
  return t.inPhysicsStep ? t.fixedElapsed : t.elapsed;
}
double Time::UnscaledTime() { return State().unscaledElapsed; }
double Time::RealtimeSinceStartup() { return State().realtime; }
int64_t Time::FrameCount() { return State().frameCount; }
int64_t Time::PhysicsStepCount() { return State().physicsSteps; }
bool Time::InPhysicsStep() { return State().inPhysicsStep; }

}  // namespace engine
