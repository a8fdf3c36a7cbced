/*
 * Runs the audio system where no sound device can be opened and checks that it falls back to
 * silent output, says so in one log line and still plays sounds to their end. The environment
 * variables are set before any test starts the sound library. Standard error is diverted to a file
 * while the system starts, to show that the libraries print nothing there.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// A machine without a sound card: before OpenAL Soft first starts, it is left only ALSA, whose
// configuration names no device at all.
const TempDir& Folder() {
  static const TempDir folder;
  return folder;
}

class NoCard : public testing::Environment {
 public:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", Folder().Write("alsa.conf", "").c_str(), 1);
    // A level inherited from the shell could make the library write to standard error, which the
    // test expects empty.
    unsetenv("ALSOFT_LOGLEVEL");
  }
};
// Registered during static initialisation, so its SetUp runs before the first test; googletest
// owns and deletes it.
const auto* const kNoCard = testing::AddGlobalTestEnvironment(new NoCard);

// What the process writes to standard error while it lives.
class StandardErrorCapture {
 public:
  StandardErrorCapture() : saved_(dup(STDERR_FILENO)) {
    // Text still buffered belongs to the old standard error and must leave before the switch.
    std::fflush(stderr);
    const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
  }
  ~StandardErrorCapture() { Restore(); }
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  std::string Text() {
    // Ends the capture, so a failure reported afterwards reaches the real standard error.
    Restore();
    std::stringstream text;
    text << std::ifstream(path_).rdbuf();
    return text.str();
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    // Marks the descriptor as given back: the destructor runs Restore again after Text, and must
    // not close a number that may since name another file.
    saved_ = -1;
  }

  std::string path_ = Folder().file("stderr.txt");
  int saved_;
};

TEST(AudioNoDeviceTest, RunsSilentAfterOneLogLineWithEveryCallWorking) {
  std::vector<std::string> lines;
  const int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  Engine engine;
  StandardErrorCapture standardError;
  auto& audio = engine.AddSystem<AudioSystem>();
  EXPECT_EQ(standardError.Text(), "") << "the sound libraries keep quiet";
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
  // One voice each for Play, the one-shot and the clip at a point.
  EXPECT_EQ(audio.playingVoiceCount(), 3);
  // Eight frames are about 0.133 s, past the longest clip's 0.1 s.
  for (int i = 0; i < 8; ++i) engine.Frame(1.0 / 60);
  EXPECT_FALSE(s->isPlaying()) << "silent sounds still end on time";
  EXPECT_EQ(audio.playingVoiceCount(), 0);
}

}  // namespace
