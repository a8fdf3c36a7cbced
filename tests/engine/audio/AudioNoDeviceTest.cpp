#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;

namespace {

// A machine without sound: OpenAL Soft is given no driver it knows, before it first starts.
class NoDriver : public testing::Environment {
 public:
  void SetUp() override { setenv("ALSOFT_DRIVERS", "no-such-driver", 1); }
};
const auto* const kNoDriver = testing::AddGlobalTestEnvironment(new NoDriver);

TEST(AudioNoDeviceTest, RunsSilentAfterOneLogLineWithEveryCallWorking) {
  std::vector<std::string> lines;
  const int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  Engine engine;
  auto& audio = engine.AddSystem<AudioSystem>();
  Log::RemoveSink(sink);
  EXPECT_EQ(audio.output(), AudioSystem::Output::Silent);
  EXPECT_EQ(lines, (std::vector<std::string>{"Audio: no sound device, running silent"}));

  auto* s = GameObject::Create("Horn")->AddComponent<AudioSource>();
  s->SetPlayOnAwake(false);
  s->SetClip(testing_audio::Tone(500, 0.1f));
  s->SetSpatial(true);
  s->Play();
  s->PlayOneShot(testing_audio::Tone(700, 0.05f));
  AudioSource::PlayClipAtPoint(testing_audio::Tone(300, 0.05f), {1, 0, 1});
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(audio.playingVoiceCount(), 3);
  for (int i = 0; i < 8; ++i) engine.Frame(1.0 / 60);
  EXPECT_FALSE(s->isPlaying()) << "silent sounds still end on time";
  EXPECT_EQ(audio.playingVoiceCount(), 0);
}

}  // namespace
