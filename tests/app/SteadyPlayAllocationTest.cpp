// Its own binary: linking the allocation counter puts counting allocation functions in front of
// the C library's for the whole process.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>
#include <utility>

#include "app/GameHost.h"
#include "app/RunOptions.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "tests/support/TempDir.h"

namespace {

// Minutes 2 to 4 of a drive: the road, the traffic and every pool have long reached their sizes.
constexpr int64_t kFirstStep = 6000;
constexpr int64_t kEndStep = 12000;

// That stretch, whole frames: input, the UI, the physics steps and the reports they send, and every
// update of the game.
bool InSteadyPlay() {
  if (!engine::Engine::Exists()) return false;
  const engine::TimeState& time = engine::Engine::Current().time();
  return time.physicsSteps >= kFirstStep && time.physicsSteps < kEndStep;
}

TEST(SteadyPlay, AFreeDriveAsksForNoHeapBlockFromTheSecondToTheFourthMinute) {
  if (!bench::AllocationCounter::kCounts) GTEST_SKIP() << "this build does not count allocations";
  ASSERT_TRUE(bench::AllocationCounter::CountsLibraries());
  TempDir dir;
  std::string error;
  auto options = RunOptions::Parse(
      {"--headless", "--data-dir", dir.path().string(), "--run", "0:3", "--autopilot", "--seconds", "240"}, error);
  ASSERT_TRUE(options) << error;

  // OpenAL Soft takes a block of its own whenever a voice is made or given a clip, as for the
  // sound of a knock; those are counted apart and shown.
  const bench::AllocationCounter counter(InSteadyPlay, "libopenal");
  ASSERT_EQ(GameHost(std::move(*options)).Run(), 0);
  const auto perStep = [](int64_t blocks) { return static_cast<double>(blocks) / (kEndStep - kFirstStep); };
  std::cout << "Heap blocks per physics step: " << perStep(counter.count()) << ", and "
            << perStep(counter.setAsideCount()) << " inside the sound library\n";
  EXPECT_EQ(counter.count(), 0);
}

}  // namespace
