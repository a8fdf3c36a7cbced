#pragma once

namespace engine {

// A subsystem plugged into the loop (physics, input, audio, rendering). Stages in frame order.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Platform events and input sampling, before anything else in the frame.
  virtual void BeginFrame() {}
  // Once per fixed step, after every component's FixedUpdate.
  virtual void PhysicsStep() {}
  // After each stage (and before destroyed objects are freed): deliver deferred reports.
  virtual void Settle() {}
  // After late update, before end-of-frame routines.
  virtual void Render() {}
};

}  // namespace engine
