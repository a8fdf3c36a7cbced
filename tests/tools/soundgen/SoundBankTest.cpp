/*
 * Tests the generated sounds at three stages: as sample buffers in memory, as files written to a
 * temporary folder and loaded through the engine, and as files the build has already placed in its
 * content folder. The set of names the game uses is the common yardstick, so a sound added to or
 * dropped from the generator must be changed there too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioResources.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Resources.h"
#include "tools/soundgen/SoundBank.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The sound manager's folder is "Audio/"; these are the clips the game asks it for, and one engine
// loop per kind of vehicle.
const std::set<std::string> kGameSounds = {
    "Audio/music_muscle",  "Audio/click",          "Audio/Car_Horn2",         "Audio/medium_horn_0",
    "Audio/medium_horn_1", "Audio/ZQ",             "Audio/Collsion",          "Audio/dq",
    "Audio/CC",            "Audio/Siren",          "Audio/Engine_Hatchback",  "Audio/Engine_Sedan",
    "Audio/Engine_Van",    "Audio/Engine_Truck",   "Audio/Engine_SportsCar",  "Audio/Engine_PoliceCar",
    "Audio/Engine_Motorbike"};

// Comparing whole sets catches a sound too many as well as one missing; a path made twice would
// not show.
TEST(SoundBankTest, MakesEverySoundTheGameNames) {
  std::set<std::string> made;
  for (const soundgen::Sound& s : soundgen::Sounds()) made.insert(s.path);
  EXPECT_EQ(made, kGameSounds);
}

TEST(SoundBankTest, SoundsAreCleanAndLoopsJoinWithoutAClick) {
  for (const soundgen::Sound& s : soundgen::Sounds()) {
    SCOPED_TRACE(s.path);
    const soundgen::Buffer b = s.make();
    // The checks below read the first and last samples, so an empty buffer has to end the test
    // here.
    ASSERT_GT(b.size(), 100u);
    float peak = 0, step = 0;
    for (size_t i = 0; i < b.size(); ++i) {
      peak = std::max(peak, std::fabs(b[i]));
      // The largest change between neighbouring samples, against which the loop's seam is measured
      // below.
      if (i) step = std::max(step, std::fabs(b[i] - b[i - 1]));
    }
    EXPECT_GT(peak, 0.3f) << "audible";
    EXPECT_LE(peak, 0.95f) << "no clipping";
    const double seconds = static_cast<double>(b.size()) / soundgen::kRate;
    if (s.loops) {
      EXPECT_GE(seconds, 1.0);
      // The jump from the last sample back to the first is no larger than any inside the loop.
      EXPECT_LE(std::fabs(b.front() - b.back()), step) << "seam";
    } else {
      EXPECT_LT(seconds, 2.0);
      // A one-shot sound cut off well away from zero would end in a click.
      EXPECT_LT(std::fabs(b.back()), 0.03f) << "ends in silence";
    }
  }
}

TEST(SoundBankTest, WrittenFilesResolveAsTheGamesResources) {
  const TempDir temp;
  const fs::path content = temp.path() / "content";
  ASSERT_TRUE(soundgen::WriteAll(content.string()));
  ASSERT_TRUE(engine::AppFolders::Configure((temp.path() / "data").string(), content.string()));
  // Cleared before registering so that the count comes from the files just written, and again at
  // the end because the temporary folder is about to be removed.
  engine::Resources::Clear();
  EXPECT_EQ(engine::AudioResources::RegisterFolder("Audio"), static_cast<int>(kGameSounds.size()));
  for (const std::string& path : kGameSounds) {
    const auto clip = engine::Resources::Load<engine::AudioClip>(path);
    ASSERT_NE(clip, nullptr) << path;
    EXPECT_EQ(clip->frequency(), soundgen::kRate);
  }
  engine::Resources::Clear();
}

TEST(SoundBankTest, TheBuildPutsThemBesideTheGame) {
  // The build folder comes from the environment; without the variable the test fails rather than
  // being skipped.
  const char* build = std::getenv("LU_TEST_BINARY_DIR");
  ASSERT_NE(build, nullptr);
  for (const std::string& path : kGameSounds) {
    EXPECT_TRUE(fs::exists(fs::path(build) / "content" / (path + ".wav"))) << path;
  }
}

}  // namespace
