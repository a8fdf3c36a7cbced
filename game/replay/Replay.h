#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/input/InputState.h"
#include "game/run/TiltTuning.h"

// One recorded run. A run repeats bit for bit from how it began and what reached the input layer
// frame by frame, so that is what a replay keeps, with where the car was at every physics step
// (for the ghost, which then needs no second simulation) and how the run went.

// Something from outside the input layer that reached the run: the end of an advertisement, a
// rewarded video paying out.
enum class Happening : uint8_t { InterstitialOver = 1, RewardPaid = 2 };

// The run manager's values that outlive a run and so shape the next one.
struct RunCarryOver {
  bool police = false;
  bool addTime = false;
  bool menuBack = false;
  bool isShowSign = false;
  int gameState = 0;
  float startPlayTime = 0.0f;
  float aiSpeed = 0.0f;
  int aiNum = 0;
  bool operator==(const RunCarryOver&) const = default;
};

// Everything a run starts from.
struct ReplayStart {
  uint64_t seed = 0;
  int map = 0;
  int mode = 0;
  int car = 0;
  int speedLevel = 0;
  int brakeLevel = 0;
  int fuelLevel = 0;
  int accLevel = 0;
  engine::Color paint;
  int controlType = 0;
  int cameraPoint = 0;
  bool mirrors = false;
  bool mute = false;
  TiltTuning tuning;
  RunCarryOver carryOver;
  engine::TimeState time;
  int screenWidth = 0;
  int screenHeight = 0;
  engine::InputState::Snapshot input;
};

// One frame of the run: its length in real seconds, the screen, what the input layer took in and
// what reached the run from outside, in that order. Its events lie in the replay's one list of
// them, so that recording a frame asks for no memory of its own.
struct ReplayFrame {
  static constexpr size_t kMaxHappenings = 4;

  double delta = 0.0;
  int screenWidth = 0;
  int screenHeight = 0;
  uint32_t firstEvent = 0;
  uint32_t eventCount = 0;
  engine::InputState::Readings readings;
  std::array<Happening, kMaxHappenings> happenings{};
  uint8_t happeningCount = 0;

  std::span<const Happening> arrived() const { return {happenings.data(), happeningCount}; }
};

// Where the car's body was after a physics step.
struct GhostPose {
  engine::Vector3 position;
  engine::Quaternion rotation;
  bool operator==(const GhostPose&) const = default;
};

// How the run went, to compare a playback with the original.
struct RunSummary {
  int score = 0;
  int coins = 0;
  float distance = 0.0f;
  int closePasses = 0;
  // "crash", "timeout" or "driving" (the run was left or ended on the road).
  std::string end = "driving";
  // The physics step, counted from the run's start, of the end: of the last crash or the time-out,
  // else the last step driven.
  int64_t endStep = 0;
  // The step of every crash, continued runs' included.
  std::vector<int64_t> crashSteps;
  bool operator==(const RunSummary&) const = default;
};

struct Replay {
  ReplayStart start;
  std::vector<ReplayFrame> frames;
  std::vector<engine::InputState::Event> events;
  std::vector<GhostPose> ghost;
  RunSummary summary;

  std::span<const engine::InputState::Event> EventsOf(const ReplayFrame& frame) const {
    return std::span(events).subspan(frame.firstEvent, frame.eventCount);
  }
};
