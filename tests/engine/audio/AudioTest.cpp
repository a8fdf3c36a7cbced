/*
 * Checks audio playback and WAV loading by running an engine with a silent output and measuring
 * the sound it would have made. The fixture's output tap appends each mixed block to one buffer,
 * and Listen clears that buffer, runs a number of 1/60 s frames and returns what arrived. Tests
 * build sources through a helper, change a setting, let a frame or two pass so the mixer picks it
 * up, then measure pitch, peak or channel balance. The later tests need no mixer: they cover
 * sources without an audio system, WAV parsing from bytes, and the registering of sound files as
 * resources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Resources.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace engine::testing_audio;

namespace {

// At 60 frames a second this makes 800 stereo sample pairs per engine frame, so Listen(24) covers
// 19200 pairs, or 0.4 s.
constexpr int kRate = 48000;

// The headless mixer renders exactly one frame's worth of sound per engine frame, so what the
// listener hears is known sample for sample, with no device and no waiting.
class AudioTest : public testing::Test {
 protected:
  void SetUp() override {
    // The tap holds a pointer to the fixture and appends, so a Listen of several frames gathers
    // all their blocks in order.
    audio.SetOutputTap([this](std::span<const int16_t> s) { heard.insert(heard.end(), s.begin(), s.end()); });
    GameObject* ears = GameObject::Create("Listener");
    listener = ears->AddComponent<AudioListener>();
  }
  // Runs frames and returns the stereo sound they made.
  std::vector<int16_t> Listen(int frames) {
    // Dropping earlier sound first means a measurement holds only the frames asked for. Tests use
    // this to skip a transition: they call Listen and ignore the result, then call it again to
    // measure.
    heard.clear();
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
    return heard;
  }
  // Builds a source that stays silent until the test calls Play. Play-on-awake is switched off
  // before the clip is set, so no sound starts by itself. By default the clip loops, which lets a
  // one-second tone outlast long measurements.
  AudioSource* Source(Vector3 at, std::shared_ptr<AudioClip> clip, bool loop = true) {
    GameObject* o = GameObject::Create("Source");
    o->transform()->SetPosition(at);
    auto* s = o->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(std::move(clip));
    s->SetLoop(loop);
    return s;
  }
  // Measures the left channel only, which is enough for pitch.
  static double Hz(const std::vector<int16_t>& stereo) { return Frequency(Channel(stereo, 0), kRate); }

  Engine engine;
  // The engine must be declared before this reference, since members are initialised in order and
  // the system is added to it. The silent output is fixed at kRate and stereo, which the frequency
  // and channel helpers rely on.
  AudioSystem& audio = engine.AddSystem<AudioSystem>(
      AudioSystem::Options{.headless = true, .silentFrequency = kRate, .silentStereo = true});
  AudioListener* listener = nullptr;
  std::vector<int16_t> heard;
};

TEST_F(AudioTest, PitchTwoDoublesTheFrequencyAndMuteSilences) {
  ASSERT_EQ(audio.output(), AudioSystem::Output::Silent);
  ASSERT_EQ(audio.outputChannels(), 2);
  // One second of 500 Hz is exactly 500 cycles, so the loop has no seam that would add or lose a
  // crossing.
  AudioSource* s = Source({}, Tone(500, 1));
  s->Play();
  Listen(3);  // past the start
  EXPECT_NEAR(Hz(Listen(24)), 500.0, 5.0);
  s->SetPitch(2);
  Listen(1);
  const std::vector<int16_t> octave = Listen(24);
  EXPECT_NEAR(Hz(octave), 1000.0, 10.0);
  // The tone peaks near 16384, half of full scale, so 4000 tells sound from silence while leaving
  // room for any gain applied by the mix.
  EXPECT_GT(Peak(octave), 4000);

  s->SetMute(true);
  Listen(2);  // the mixer takes a change at its next mix and fades rather than clicks
  EXPECT_EQ(Peak(Listen(10)), 0);
  EXPECT_TRUE(s->isPlaying()) << "a muted source plays on, silently";
  s->SetMute(false);
  Listen(2);
  EXPECT_GT(Peak(Listen(5)), 4000);
}

TEST_F(AudioTest, VolumeScalesTheLoudness) {
  AudioSource* s = Source({}, Tone(500, 1));
  s->Play();
  Listen(2);
  const int full = Peak(Listen(10));
  s->SetVolume(0.5f);
  Listen(1);
  // The margin is 3 % of the full peak: a full peak of 16000 would accept 8000 give or take 480.
  EXPECT_NEAR(Peak(Listen(10)), full / 2, full * 0.03);
  // Volume is clamped, so 7 is stored as 1.
  s->SetVolume(7);
  EXPECT_EQ(s->volume(), 1.0f);
}

TEST_F(AudioTest, ClipsEndOnTimeAndOneShotsOverlap) {
  // 0.1 s is six frames, so the checks after five and after seven frames fall on either side of
  // the end.
  AudioSource* shortSound = Source({}, Tone(500, 0.1f), false);
  shortSound->Play();
  EXPECT_TRUE(shortSound->isPlaying());
  Listen(5);  // 0.083 s
  EXPECT_TRUE(shortSound->isPlaying());
  Listen(2);  // 0.117 s
  EXPECT_FALSE(shortSound->isPlaying());

  AudioSource* loop = Source({}, Tone(300, 1));
  loop->Play();
  loop->PlayOneShot(Tone(700, 0.1f));
  loop->PlayOneShot(Tone(900, 0.1f), 0.5f);
  // The loop and both one-shots each hold a voice, as one-shots are added to the source's own
  // sound and do not replace it.
  EXPECT_EQ(audio.playingVoiceCount(), 3);
  // Nine frames are 0.15 s, longer than the 0.1 s one-shots.
  Listen(9);
  EXPECT_EQ(audio.playingVoiceCount(), 1) << "the one-shots ended, the loop plays on";
  EXPECT_TRUE(loop->isPlaying());
  // This one-shot lasts a whole second, so only Stop can account for the voice count falling to 0.
  loop->PlayOneShot(Tone(700, 1));
  loop->Stop();
  EXPECT_EQ(audio.playingVoiceCount(), 0) << "Stop ends the one-shots too";
  Listen(2);
  EXPECT_EQ(Peak(Listen(3)), 0);
}

TEST_F(AudioTest, PlayPositionCanBeSetBeforePlayAndFollowsTheClock) {
  AudioSource* s = Source({}, Tone(500, 1));
  // A position set on a stopped source is kept, and Play starts from there: 0.5 s plus 15 frames
  // of 1/60 s gives 0.75 s.
  s->SetTime(0.5f);
  EXPECT_FLOAT_EQ(s->time(), 0.5f);
  s->Play();
  Listen(15);  // a quarter of a second
  EXPECT_NEAR(s->time(), 0.75f, 0.01f);
  s->Pause();
  // Had the clock kept running, these ten frames would have moved the position on to about 0.92 s.
  Listen(10);
  EXPECT_NEAR(s->time(), 0.75f, 0.01f);
  EXPECT_FALSE(s->isPlaying());
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, SpatialSoundsPanWithTheListenerAndFadeWithDistance) {
  auto tone = Tone(500, 1);
  AudioSource::PlayClipAtPoint(tone, {3, 0, 0});
  auto right = Listen(6);
  EXPECT_GT(Peak(Channel(right, 1)), Peak(Channel(right, 0)) * 2) << "a sound to the right is heard on the right";
  // Sixty more frames outlast the one-second clip, so the first sound does not mix into the next
  // measurement.
  Listen(60);
  listener->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
  AudioSource::PlayClipAtPoint(tone, {3, 0, 0});
  auto left = Listen(6);
  EXPECT_GT(Peak(Channel(left, 0)), Peak(Channel(left, 1)) * 2) << "turned round, it is on the left";
  listener->transform()->SetRotation(Quaternion::Identity());

  AudioSource* s = Source({0, 0, 2}, tone);
  s->SetSpatial(true);
  s->SetMinDistance(1);
  s->SetMaxDistance(100);
  s->Play();
  Listen(2);
  // With a minimum distance of 1, the gain at 2 units is 1/2 and at 20 units 1/20, hence the ratio
  // of 10 below.
  const int near = Peak(Channel(Listen(6), 0));
  s->transform()->SetPosition({0, 0, 20});
  Listen(2);
  const int far = Peak(Channel(Listen(6), 0));
  EXPECT_NEAR(static_cast<double>(near) / far, 10.0, 0.5) << "volume falls as minDistance / distance";
  // The source is still 20 units away, but its distance now counts as 5. The gain is 1/5, and 1/2
  // over 1/5 gives 2.5.
  s->SetMaxDistance(5);
  Listen(2);
  EXPECT_NEAR(static_cast<double>(near) / Peak(Channel(Listen(6), 0)), 2.5, 0.15) << "and stops falling at maxDistance";
}

// Moves its object toward the listener at a steady speed.
class Approach final : public Component {
 public:
  // World units per second.
  float speed = 0;

 protected:
  // Moves along negative world z, so it nears a listener at the origin only from the positive z
  // side. The test starts at z = 200 and covers about 19 units, so the source never passes the
  // listener.
  void Update() override { transform()->Translate({0, 0, -speed * Time::DeltaTime()}, Space::World); }
};

TEST_F(AudioTest, DopplerRaisesThePitchOfAnApproachingSourceByItsLevel) {
  // The level scales the speed used in the formula: level 1 gives about 555.6 Hz, level 0.5 halves
  // the speed and gives about 526.3 Hz, and level 0 leaves 500 Hz.
  struct Row {
    float level;
    double expected;
  };
  // A tenth of the speed of sound toward the listener: f' = f · c / (c − v).
  for (const Row row : {Row{1.0f, 500.0 * 343.3 / (343.3 - 34.33)}, Row{0.0f, 500.0}, Row{0.5f, 500.0 * 343.3 / (343.3 - 17.165)}}) {
    SCOPED_TRACE(row.level);
    AudioSource* s = Source({0, 0, 200}, Tone(500, 1));
    s->SetSpatial(true);
    s->SetMaxDistance(1000);
    s->SetDopplerLevel(row.level);
    s->gameObject()->AddComponent<Approach>()->speed = 34.33f;
    s->Play();
    Listen(3);
    // Half a second of sound resolves the pitch to 2 Hz, well inside the 1 % margin of at least 5
    // Hz.
    EXPECT_NEAR(Hz(Listen(30)), row.expected, row.expected * 0.01);
    // Destruction waits for the end of a frame, so one more frame runs before the next row adds
    // its source. Otherwise two tones would sound together.
    Object::Destroy(s->gameObject());
    Listen(1);
  }
}

TEST_F(AudioTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
  GameObject* o = GameObject::Create("Horn");
  auto* s = o->AddComponent<AudioSource>();
  s->SetClip(Tone(500, 1));
  s->SetLoop(true);
  // The component was enabled inside AddComponent, before it had a clip. Switching the object off
  // and on gives play-on-awake another chance, now with a clip to play.
  o->SetActive(false);
  o->SetActive(true);  // playOnAwake is on by default
  EXPECT_TRUE(s->isPlaying());
  o->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // refused while disabled, with a warning
  EXPECT_FALSE(s->isPlaying());
  Listen(2);
  EXPECT_EQ(Peak(Listen(3)), 0);
  o->SetActive(true);
  Listen(2);
  EXPECT_GT(Peak(Listen(3)), 4000);
  s->SetClip(Tone(600, 1));
  EXPECT_FALSE(s->isPlaying()) << "a new clip stops the old";
}

// No AudioSystem is added to this engine, so the calls have nothing to play through. Each must
// return quietly, leaving the source stopped at time 0.
TEST(AudioWithoutSystemTest, EveryCallIsSafeAndNothingPlays) {
  Engine engine;
  GameObject* o = GameObject::Create("Source");
  auto* s = o->AddComponent<AudioSource>();
  s->SetClip(Tone(500, 1));
  s->Play();
  s->PlayOneShot(Tone(600, 1));
  s->SetMute(true);
  s->Pause();
  s->UnPause();
  AudioSource::PlayClipAtPoint(Tone(500, 1), {1, 2, 3});
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

TEST(WavFileTest, RoundTripsAndMixesDownWhatItReads) {
  // The samples include both 16-bit limits, which would show any clipping or sign error in the
  // round trip.
  const PcmSound tone{{0, 1000, -1000, 32767, -32768}, 22050};
  std::string error;
  const auto back = WavFile::Parse(WavFile::Encode(tone), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->samples, tone.samples);
  EXPECT_EQ(back->frequency, 22050);

  // 8-bit stereo with an extra chunk before the data: channels average, 128 is silence.
  std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                              'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 8, 0,
                              'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0,
                              'd', 'a', 't', 'a', 4, 0, 0, 0, 128, 128, 255, 129};
  // The LIST chunk declares 3 bytes but takes up 4, because chunks are padded to an even length;
  // the parser must skip the pad byte to find the data chunk. The RIFF size field is 0 and is not
  // held against the file.
  const auto mixed = WavFile::Parse(wav, error);
  ASSERT_TRUE(mixed) << error;
  EXPECT_EQ(mixed->frequency, 8000);
  // The pair 128, 128 gives 0. The pair 255, 129 lies 127 and 1 above silence; scaled by 256 and
  // averaged, that is 16384.
  EXPECT_EQ(mixed->samples, (std::vector<int16_t>{0, (127 + 1) * 256 / 2}));
}

TEST(WavFileTest, RefusesWhatItCannotPlay) {
  std::vector<uint8_t> good = WavFile::Encode({{1, 2, 3}, 8000});
  struct Row {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;
  };
  // The data chunk still declares 6 bytes, but only 4 remain.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 2);
  std::vector<uint8_t> floatFormat = good;
  // Byte 20 is the low byte of the format tag in the fmt chunk, where 1 means PCM and 3 means
  // floating point.
  floatFormat[20] = 3;
  // The first 36 bytes are the 12-byte RIFF header and the 24-byte fmt chunk, so the file ends
  // just before its data chunk.
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
  const std::vector<Row> rows = {{"empty", {}, "not a RIFF WAVE file"},
                                 {"truncated", truncated, "a chunk runs past the end of the file"},
                                 {"float samples", floatFormat, "only 8- or 16-bit PCM plays"},
                                 {"no data", noData, "no sample data"}};
  for (const Row& row : rows) {
    std::string error;
    EXPECT_FALSE(WavFile::Parse(row.bytes, error)) << row.name;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and lets the message carry further detail.
    EXPECT_EQ(error.rfind(row.error, 0), 0u) << row.name << ": " << error;
  }
  std::vector<std::string> lines;
  // The sink refers to a local vector, so it is removed again before that vector goes out of
  // scope.
  const int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(AudioClip::LoadWav("/nonexistent/click.wav"), nullptr);
  Log::RemoveSink(sink);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Audio: cannot read /nonexistent/click.wav (No such file or directory)");
}

TEST(AudioResourcesTest, RegistersTheSoundFilesUnderTheirPaths) {
  namespace fs = std::filesystem;
  const TempDir temp;
  const fs::path& root = temp.path();
  fs::create_directories(root / "content" / "Audio" / "Engines");
  WavFile::Write((root / "content" / "Audio" / "click.wav").string(), {{1, 2}, 8000});
  WavFile::Write((root / "content" / "Audio" / "Engines" / "Sedan.wav").string(), {{3}, 8000});
  std::ofstream((root / "content" / "Audio" / "notes.txt").string()) << "not a sound";
  ASSERT_TRUE(AppFolders::Configure((root / "data").string(), (root / "content").string()));
  // Registered resources are shared by the whole process, so they are cleared here and again at
  // the end to keep tests apart.
  Resources::Clear();

  // Two files count: the search goes into subfolders and passes over notes.txt. Each key is the
  // path below the content folder without its extension.
  EXPECT_EQ(AudioResources::RegisterFolder("Audio"), 2);
  const auto click = Resources::Load<AudioClip>("Audio/click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->samples(), 2);
  EXPECT_EQ(click->name(), "click");
  EXPECT_EQ(Resources::Load<AudioClip>("Audio/click"), click) << "loaded once";
  EXPECT_NE(Resources::Load<AudioClip>("Audio/Engines/Sedan"), nullptr);
  EXPECT_EQ(Resources::Load<AudioClip>("Audio/notes"), nullptr);
  EXPECT_EQ(AudioResources::RegisterFolder("NoSuchFolder"), 0);
  Resources::Clear();
}

}  // namespace
