/*
 * Checks what the player hears, from the pitch of a single source up to the mixed output. A bare
 * car with LineCarAudio shows how revs become pitch; the fixtures built on RoadTest run the real
 * game. EngineSoundTest taps the samples leaving AudioSystem and measures them with Rms for
 * loudness and Fundamental for frequency, so a pitch that is set but not heard would fail. The
 * remaining tests look at SoundManager: which sounds cut each other, what an unknown name does,
 * and how the saved mute setting takes effect at the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/progress/PrefStore.h"
#include "game/progress/Set.h"
#include "game/run/LineCarAudio.h"
#include "game/run/LineCarControl.h"
#include "game/run/MusicName.h"
#include "game/run/SoundManager.h"
#include "tests/game/run/RoadFixture.h"

namespace roadtest {
namespace {

TEST(EnginePitchTest, RevsBendThePitchFromAQuarterToAHalfAboveTheThrottleLift) {
  engine::Engine engine;
  const engine::Template car("Car", [] {
    engine::GameObject* go = engine::GameObject::Create("Car");
    go->AddComponent<LineCarControl>();
    auto* source = go->AddComponent<engine::AudioSource>();
    // The audio component is handed its source while the object is being built, before the copy
    // made by Instantiate runs a frame.
    go->AddComponent<LineCarAudio>()->source = source;
    return go;
  });
  engine::GameObject* go = car.Instantiate();
  auto* control = go->GetComponent<LineCarControl>();
  auto* audio = go->GetComponent<LineCarAudio>();
  const struct {
    float revs, lift, pitch;
  } cases[] = {{0.0f, 0.0f, 0.25f}, {1.0f, 0.0f, 0.5f}, {0.5f, 0.1f, 0.475f}, {0.2f, 0.25f, 0.55f},
               // Revs past the top are held at pitchMax.
               {1.5f, 0.0f, 0.5f}};
  // The revs, held between 0 and 1, move the pitch from 0.25 to 0.5, and the lift is added on top.
  // Revs of 0.5 give 0.375, and a lift of 0.1 makes it 0.475; revs of 0.2 give 0.3, and a lift of
  // 0.25 makes it 0.55.
  for (const auto& c : cases) {
    control->Revs = c.revs;
    audio->p = c.lift;
    // Revs and lift must be set before the frame, as the pitch is worked out during it.
    engine.Frame(1.0 / 60.0);
    EXPECT_NEAR(audio->source->pitch(), c.pitch, 1e-5f) << c.revs << " " << c.lift;
  }
  // The builder sets none of these on the source, so they come from the components themselves.
  EXPECT_TRUE(audio->source->loop());
  EXPECT_EQ(audio->source->dopplerLevel(), 0.0f);
  EXPECT_EQ(audio->source->minDistance(), 5.0f);
  EXPECT_EQ(audio->source->maxDistance(), 500.0f);
}

// The fundamental of a mix by autocorrelation, between 40 and 400 Hz: the shortest period that
// repeats nearly as well as the best one (a whole number of periods repeats as well).
double Fundamental(const std::vector<int16_t>& mix, int rate) {
  // Lags are periods in samples: at 48000 Hz they run from 120 to 1200. The mix must be longer
  // than the largest lag, or the unsigned subtraction below wraps round.
  const size_t lo = static_cast<size_t>(rate / 400);
  const size_t hi = static_cast<size_t>(rate / 40);
  std::vector<double> score(hi + 1, 0.0);
  for (size_t lag = lo; lag <= hi; ++lag) {
    double sum = 0.0;
    for (size_t i = 0; i + lag < mix.size(); ++i) sum += static_cast<double>(mix[i]) * mix[i + lag];
    // Longer lags have fewer pairs to add up; the mean keeps them comparable with short ones.
    score[lag] = sum / static_cast<double>(mix.size() - lag);
  }
  // Entries below the shortest lag were never worked out, so the search leaves them aside.
  const double best = *std::max_element(score.begin() + static_cast<std::ptrdiff_t>(lo), score.end());
  size_t lag = lo;
  while (lag < hi && (score[lag] < 0.85 * best || score[lag] < score[lag + 1])) ++lag;
  // For a 150 Hz tone at 48000 Hz the peaks lie at lags 320, 640 and 960. The walk stops on the
  // first, the top of a peak within 85% of the best, and 48000 / 320 gives 150.
  return static_cast<double>(rate) / static_cast<double>(lag);
}

// An empty mix counts as silence, which also avoids dividing by zero.
double Rms(const std::vector<int16_t>& mix) {
  double sum = 0.0;
  for (int16_t s : mix) sum += static_cast<double>(s) * s;
  return mix.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(mix.size()));
}

class EngineSoundTest : public RoadTest {
 protected:
  // Half a second of what the player hears.
  std::vector<int16_t> Listen() {
    engine::AudioSystem* audio = engineInstance->FindSystem<engine::AudioSystem>();
    std::vector<int16_t> heard;
    // The tap holds a reference to the local vector, so it must not stay in place after this
    // method returns.
    audio->SetOutputTap([&heard](std::span<const int16_t> samples) { heard.insert(heard.end(), samples.begin(), samples.end()); });
    Seconds(0.5);
    // Takes the tap away while the vector it writes to still exists.
    audio->SetOutputTap(nullptr);
    return heard;
  }
  int Rate() const { return engineInstance->FindSystem<engine::AudioSystem>()->outputFrequency(); }
};

TEST_F(EngineSoundTest, TheEngineIsHeardHigherUnderThrottleAndNotAtAllWhenMuted) {
  StartRun(0, Map::Type::No);
  EmptyRoad();
  // Below the police's 80 km/h, on an empty road: the engine is all there is to hear.
  Car().MaxSpeed = 75.0f;
  Seconds(2.0);
  // Read just before listening, so that it is the pitch in force when the samples are taken.
  const float rollingPitch = Car().lineCarAudio->source->pitch();
  const std::vector<int16_t> rolling = Listen();
  Cruise(75.0f);
  Seconds(3.0);
  const float throttlePitch = Car().lineCarAudio->source->pitch();
  const std::vector<int16_t> throttle = Listen();

  // In silence every lag scores the same and Fundamental would answer about 400 Hz, so there must
  // be sound before its result means anything.
  ASSERT_GT(Rms(rolling), 300.0) << "the engine is heard";
  const double rollingHz = Fundamental(rolling, Rate());
  const double throttleHz = Fundamental(throttle, Rate());
  EXPECT_GT(throttlePitch, rollingPitch * 1.15f);
  // The clip's 150 Hz hum, shifted by the source's pitch.
  EXPECT_NEAR(rollingHz, 150.0 * rollingPitch, 150.0 * rollingPitch * 0.05);
  // Both measurements go through the same method, so the ratio tests the shift alone. The hum must
  // stay within the 40 to 400 Hz searched: a pitch under about 0.27 would take 150 Hz below it.
  EXPECT_NEAR(throttleHz / rollingHz, throttlePitch / rollingPitch, 0.05);

  SetManager::Instance()->SoundMute(true);
  EXPECT_TRUE(Car().lineCarAudio->source->mute());
  // The mixer fades a change in over its next mix.
  Steps(2);
  EXPECT_LT(Rms(Listen()), 1.0);
}

class SoundManagerTest : public RoadTest {};

TEST_F(SoundManagerTest, AnEffectCutsTheOneBeforeEffectsAtAPlaceOverlapAndAnUnknownNameChangesNothing) {
  Frame();
  SoundManager& sound = *SoundManager::Instance();
  EXPECT_TRUE(sound.isBGMPlaying());
  EXPECT_EQ(sound.musicAudioCSource->clip()->name(), "music_muscle");
  // Both names play through the one button source, so the second takes the place of the first.
  sound.PlayAudio("click");
  sound.PlayAudio("Car_Horn2");
  EXPECT_EQ(sound.btnAudioSource->clip()->name(), "Car_Horn2");
  EXPECT_TRUE(sound.btnAudioSource->isPlaying());

  engine::AudioSystem* audio = engineInstance->FindSystem<engine::AudioSystem>();
  // Counted beforehand, because the music and the horn may hold voices of their own; only the two
  // added ones matter.
  const int voices = audio->playingVoiceCount();
  sound.PlayAudio(MusicName::ZQ, engine::Vector3{0.0f, 0.0f, 5.0f});
  sound.PlayAudio(MusicName::ZQ, engine::Vector3{0.0f, 0.0f, 6.0f});
  EXPECT_EQ(audio->playingVoiceCount(), voices + 2);

  sound.PlayAudio("NoSuchSound");
  sound.PlayBGM("NoSuchMusic");
  // One error for each unknown name, and the checks below show that neither source lost its clip.
  EXPECT_EQ(errors, (std::vector<std::string>{"路径存在错误", "路径存在错误"}));
  errors.clear();
  EXPECT_EQ(sound.btnAudioSource->clip()->name(), "Car_Horn2");
  EXPECT_EQ(sound.musicAudioCSource->clip()->name(), "music_muscle");
  EXPECT_TRUE(sound.isBGMPlaying());

  sound.StopBGM();
  EXPECT_FALSE(sound.isBGMPlaying());
  // Stopping also lets go of the clip, so the music is not merely paused.
  EXPECT_EQ(sound.musicAudioCSource->clip(), nullptr);
}

class MutedStartTest : public RoadTest {
  // Puts the setting into the stored preferences; the test never calls SoundMute, so the silence
  // can come only from what was saved.
  void SeedPrefs() override { PrefStore::SetBool(Set::STR_MUTE, true); }
};

TEST_F(MutedStartTest, WithSoundOffNoMusicOrEffectPlaysAndTheEngineStartsMuted) {
  Frame();
  SoundManager& sound = *SoundManager::Instance();
  EXPECT_TRUE(sound.Mute());
  EXPECT_FALSE(sound.isBGMPlaying());
  sound.PlayAudio("click");
  EXPECT_FALSE(sound.btnAudioSource->isPlaying());
  StartRun(0, Map::Type::No);
  // Unlike the click, which is not started at all, the engine's loop does run and is only muted.
  EXPECT_TRUE(Car().lineCarAudio->source->isPlaying());
  EXPECT_TRUE(Car().lineCarAudio->source->mute());
}

}  // namespace
}  // namespace roadtest
