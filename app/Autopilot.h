#pragma once

#include <array>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

class InputSystem;
class LineCarControl;

// A built-in driver for --autopilot. Each frame, before the engine runs it, it looks down the four
// lanes with physics probes, keeps to the lane with the most time before it would reach the next
// car, steers there with the player's control scheme, brakes behind slower traffic it cannot pass,
// fires nitro on open road, closes an ad that comes up, and restarts the run when it has ended. It
// acts only through what a player touches: the HUD's buttons (by name), an ad's close control, the
// device tilt, the on-screen wheel and the game-over screen's restart.
class Autopilot {
 public:
  // Acts for the frame about to run, which lasts frameSeconds of real time.
  void Drive(double frameSeconds);
  // The driver's tally, for the report.
  nlohmann::json Summary() const;

 private:
  // What lies ahead in a strip of road.
  struct Look {
    float gap = 0.0f;        // metres from the car's front to the nearest thing; negative alongside
    bool seen = false;       // something the car closes on is there
    float threatGap = 0.0f;  // metres to the thing the car would reach first
    float speed = 0.0f;      // that thing's speed along the road
    float seconds = 0.0f;    // until the car would reach it, capped
  };

  // Closes an ad over the road, as a player would; true while it is being closed.
  bool CloseAdInTheWay();
  void NewRun();
  void EndOfRun();
  // The first thing in the strip of road around x that the car could touch.
  Look LookDown(const LineCarControl& car, float x, float roadSpeed) const;
  // In two-way traffic the two left lanes come toward the car.
  int ChooseLane(const std::array<Look, 4>& lanes, int current, bool twoWay) const;
  void Steer(LineCarControl& car, float targetX, float dt);
  // Throttle, brake and nitro for what lies ahead in the car's own strip.
  void Pedals(const LineCarControl& car, const Look& own, const Look& target, float roadFactor);
  void Hold(const std::string& control, bool down);

  engine::Handle<InputSystem> input_;
  std::map<std::string, bool> held_;
  int targetLane_ = -1;
  engine::Vector3 modelAcceleration_;  // the input layer's smoothed tilt, as the driver expects it
  float modelSteer_ = 0.0f;            // the button scheme's steer, as the driver expects it
  bool wheelHeld_ = false;
  bool runEnded_ = false;
  int closing_ = 0;  // frames the tap on an ad's close still takes

  int runs_ = 0;
  int crashes_ = 0;
  int timeOuts_ = 0;
  int closePasses_ = 0;  // of finished runs
  int runPasses_ = 0;    // of the current run
  double runStart_ = 0.0;
  double longestRun_ = 0.0;
};
