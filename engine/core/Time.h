#pragma once

#include <cstdint>

namespace engine {

// The engine's clocks. Inside a physics step DeltaTime is the fixed step and ElapsedTime the
// physics clock; elsewhere they are the frame's scaled values.
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  // Scaled seconds since the engine started (the engine time).
  static double ElapsedTime();
  // Unscaled seconds since the engine started, as counted by frames.
  static double UnscaledTime();
  // Real seconds since start: wall clock in a window, the simulated clock when headless.
  static double RealtimeSinceStartup();
  static int64_t FrameCount();
  static int64_t PhysicsStepCount();
  static bool InPhysicsStep();
};

// The clock values the loop maintains; the Time facade reads those of the current engine.
struct TimeState {
  double fixedDeltaTime = 0.02;
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is cut short, so physics never spirals
  float timeScale = 1.0f;
  double deltaTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double elapsed = 0.0;
  double unscaledElapsed = 0.0;
  double fixedElapsed = 0.0;
  double realtime = 0.0;
  int64_t frameCount = 0;
  int64_t physicsSteps = 0;
  bool inPhysicsStep = false;
  // Rounding carried by the running sums above (compensated summation), so that sixty frames of
  // 1/60 s make exactly one second however long the run.
  double elapsedCarry = 0.0;
  double unscaledCarry = 0.0;
  double realtimeCarry = 0.0;

  // Adds x to sum, keeping the rounding error in carry.
  static void Accumulate(double& sum, double& carry, double x) {
    const double y = x - carry;
    const double t = sum + y;
    carry = (t - sum) - y;
    sum = t;
  }
};

}  // namespace engine
