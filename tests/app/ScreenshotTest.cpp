#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/services/DecodedImage.h"
#include "game/progress/PrefStore.h"
#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"

namespace {

engine::DecodedImage Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return engine::DecodedImage::Decode(bytes);
}

// A paint nothing else on the road has.
bool Magenta(const uint8_t* p) { return p[0] > 110 && p[2] > 110 && p[1] * 2 < p[0] && p[1] * 2 < p[2]; }

// The player's car seen by the run, from the chase position behind it.
TEST(ScreenshotTest, ARunShowsTheCarWhereTheChaseCameraPutsItAmongTrafficUnderTheSky) {
  TempDir dir;
  engine::PlayerPrefs::Open(dir.file("prefs.db"));
  PrefStore::SetColor("CarOK0", {0.9f, 0.1f, 0.9f, 1.0f});
  engine::PlayerPrefs::SetInt("STR_CAMERA", 1);
  engine::PlayerPrefs::Close();

  std::vector<std::string> args = {"--run", "0:0", "--autopilot", "--seconds", "30.1"};
  for (int at : {2, 10, 30}) {
    args.insert(args.end(), {"--screenshot", std::to_string(at) + ":" + dir.file("at" + std::to_string(at) + ".png")});
  }
  const LuRun run = RunHeadless(dir.path().string(), args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.report["police"]["active"].get<bool>()) << "the police is awake by 30 s";
  EXPECT_GE(run.report["frames"].get<int>(), 1800);

  for (int at : {2, 10, 30}) {
    const engine::DecodedImage image = Load(dir.file("at" + std::to_string(at) + ".png"));
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    // Rows run bottom first. The car: magenta pixels, centred across the picture in its lower half.
    long count = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (!Magenta(&image.rgba[static_cast<size_t>((y * image.width + x) * 4)])) continue;
        ++count;
        sumX += x;
        sumY += y;
      }
    }
    const double share = static_cast<double>(count) / (image.width * image.height);
    ASSERT_GT(share, 0.02) << at << " s: the car is in view";
    EXPECT_LT(share, 0.3) << at << " s";
    EXPECT_NEAR(static_cast<double>(sumX) / count, image.width / 2.0, image.width * 0.05) << at << " s";
    EXPECT_LT(static_cast<double>(sumY) / count, image.height * 0.45) << at << " s: below the middle";
    // Sky at the top, blue over red.
    const uint8_t* sky = &image.rgba[static_cast<size_t>(((image.height - 3) * image.width + image.width / 2) * 4)];
    EXPECT_GT(sky[2], sky[0]) << at << " s";
    // The road right under the car's bumper: grey asphalt.
    const uint8_t* road = &image.rgba[static_cast<size_t>((6 * image.width + image.width / 2) * 4)];
    EXPECT_LT(std::abs(road[0] - road[2]), 25) << at << " s";
    EXPECT_LT(road[0], 120) << at << " s";
  }
}

}  // namespace
