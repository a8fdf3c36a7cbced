#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// OpenAL Soft reads its configuration once, when it first starts; this binary gives it the wave
// writer as the one sound device before any test runs.
const TempDir& Folder() {
  static const TempDir folder;
  return folder;
}
std::filesystem::path WaveFile() { return Folder().path() / "device.wav"; }

class WaveDriver : public testing::Environment {
 public:
  void SetUp() override {
    const std::string conf = Folder().Write("alsoft.conf", "[wave]\nfile=" + WaveFile().string() + "\n");
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
};
const auto* const kWaveDriver = testing::AddGlobalTestEnvironment(new WaveDriver);

TEST(AudioDeviceTest, OpensTheDefaultDeviceAndPlaysThroughIt) {
  std::filesystem::remove(WaveFile());
  {
    Engine engine;
    auto& audio = engine.AddSystem<AudioSystem>();
    ASSERT_EQ(audio.output(), AudioSystem::Output::Device);
    EXPECT_FALSE(audio.deviceName().empty());
    EXPECT_GT(audio.outputFrequency(), 0);
    EXPECT_TRUE(std::filesystem::exists(WaveFile())) << "the device opened its recording";
    auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
    s->SetClip(testing_audio::Tone(440, 1));
    s->SetLoop(true);
    s->Play();
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(s->isPlaying());  // the device's own mixer plays it, in real time
  }
  // Closing the device finishes the recording.
  std::ifstream file(WaveFile(), std::ios::binary);
  char riff[4] = {};
  file.read(riff, 4);
  EXPECT_EQ(std::string(riff, 4), "RIFF");
}

TEST(AudioDeviceTest, HeadlessRunsNeverOpenIt) {
  std::filesystem::remove(WaveFile());
  Engine engine;
  auto& audio = engine.AddSystem<AudioSystem>(AudioSystem::Options{.headless = true});
  EXPECT_EQ(audio.output(), AudioSystem::Output::Silent);
  EXPECT_FALSE(std::filesystem::exists(WaveFile()));
}

}  // namespace
