#include "tools/soundgen/SoundBank.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/audio/WavFile.h"

namespace soundgen {
namespace {

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A buzzy tone from odd harmonics, kept under the Nyquist limit.
float Buzz(double phase, double frequency) {
  float v = 0.0f;
  for (int k = 1; k * frequency < kRate * 0.45 && k <= 15; k += 2) v += static_cast<float>(std::sin(phase * k) / k);
  return v;
}

// A bright tone from every harmonic, the way a sawtooth sounds.
float Saw(double phase, double frequency) {
  float v = 0.0f;
  for (int k = 1; k * frequency < kRate * 0.45 && k <= 24; ++k) v += static_cast<float>(std::sin(phase * k) / k);
  return v;
}

Buffer Click() {
  Buffer b = Silence(0.04);
  Noise noise(7);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    b[i] = static_cast<float>(std::sin(kTwoPi * 2200.0 * t) * std::exp(-t / 0.006) + noise.Next() * 0.3 * std::exp(-t / 0.002));
  }
  Normalise(b, 0.6f);
  return b;
}

// Two horns a third apart, sounding together; `honks` splits the time into separate blasts.
Buffer Horn(double low, double high, double length, int honks) {
  Buffer b = Silence(length);
  LowPass tone(3200);
  const double blast = length / honks;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const double within = std::fmod(t, blast);
    const float envelope = AttackRelease(within, 0.012, 0.05, blast * (honks > 1 ? 0.7 : 1.0));
    const float v = Buzz(kTwoPi * low * t, low) + Buzz(kTwoPi * high * t, high);
    b[i] = tone.Process(v) * envelope;
  }
  Normalise(b, 0.7f);
  return b;
}

// An impact: a falling thump, a burst of noise and ringing metal. `size` stretches every part.
Buffer Crash(double length, double size, uint32_t seed, bool glass) {
  Buffer b = Silence(length);
  Noise noise(seed);
  LowPass grit(2800);
  const double metal[] = {420, 787, 1233, 1690, 2560};
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const double thumpPitch = 55.0 + 45.0 * std::exp(-t / 0.05);
    double v = std::sin(kTwoPi * thumpPitch * t) * std::exp(-t / (0.09 * size));
    v += grit.Process(noise.Next()) * 1.6 * std::exp(-t / (0.12 * size));
    for (int k = 0; k < 5; ++k) v += std::sin(kTwoPi * metal[k] * t + k) * 0.12 * std::exp(-t / (0.18 * size * (1.0 + 0.2 * k)));
    b[i] = static_cast<float>(v);
  }
  if (glass) {
    // Shards landing a little after the hit.
    for (int shard = 0; shard < 14; ++shard) {
      const double start = 0.06 + (noise.Next() * 0.5 + 0.5) * 0.6;
      const double pitch = 3000.0 + (noise.Next() * 0.5 + 0.5) * 3500.0;
      Buffer ping = Silence(0.12);
      for (size_t i = 0; i < ping.size(); ++i) {
        const double t = TimeOf(i);
        ping[i] = static_cast<float>(std::sin(kTwoPi * pitch * t) * std::exp(-t / 0.025) * 0.25);
      }
      const auto at = static_cast<size_t>(start * kRate);
      for (size_t i = 0; i < ping.size() && at + i < b.size(); ++i) b[at + i] += ping[i];
    }
  }
  Normalise(b, 0.9f);
  return b;
}

// Air rushing past: noise whose brightness and loudness swell and fade.
Buffer Whoosh() {
  Buffer b = Silence(0.7);
  Noise noise(11);
  LowPass air(500);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i) / 0.7;
    const double swell = std::sin(3.14159265 * t);
    air.SetCutoff(400.0 + 3200.0 * swell * swell);
    b[i] = static_cast<float>(air.Process(noise.Next()) * swell * swell);
  }
  Normalise(b, 0.8f);
  return b;
}

// The nitro burn: a roaring hiss over a low rumble, fluttering, looping seamlessly.
Buffer NitroLoop() {
  Buffer hiss = Silence(2.0);
  Noise noise(23);
  for (float& x : hiss) x = noise.Next();
  Buffer low = hiss;
  LowPassLoop(hiss, 3200);
  LowPassLoop(low, 420);
  Buffer b = Silence(2.0);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const double flutter = 1.0 + 0.25 * std::sin(kTwoPi * 6.0 * t);  // whole cycles in the loop
    b[i] = static_cast<float>(((hiss[i] - low[i]) * 1.4 + std::sin(kTwoPi * 55.0 * t) * 0.35 + std::sin(kTwoPi * 110.0 * t) * 0.15) * flutter);
  }
  Normalise(b, 0.7f);
  return b;
}

// A wailing siren: up and down once per loop, around a mean pitch that fits the loop in whole
// cycles, so the seam is smooth.
Buffer SirenLoop() {
  constexpr double kLength = 2.0;
  constexpr double kMean = 1000.0;
  constexpr double kSwing = 350.0;
  Buffer b = Silence(kLength);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    // Phase is the integral of mean + swing · sin(2πt / length).
    const double phase = kTwoPi * (kMean * t + kSwing * kLength / kTwoPi * (1.0 - std::cos(kTwoPi * t / kLength)));
    b[i] = static_cast<float>(std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.15 * std::sin(3.0 * phase));
  }
  Normalise(b, 0.6f);
  return b;
}

struct EngineVoice {
  double firing;                 // hertz at pitch 1; even, so the half-rate rumble loops too
  std::vector<double> harmonics;  // loudness of each multiple of the firing rate
  double roughness;              // combustion noise
  double rumble;                 // the uneven beat of the cylinders, at half the firing rate
};

// An engine at steady revs, one second long: every part repeats a whole number of times, so it
// loops without a click. The game bends its pitch with the revs.
Buffer EngineLoop(const EngineVoice& voice, uint32_t seed) {
  Buffer noise = Silence(1.0);
  Noise source(seed);
  for (float& x : noise) x = source.Next();
  LowPassLoop(noise, voice.firing * 6.0);
  Buffer b = Silence(1.0);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const double phase = kTwoPi * voice.firing * t;
    double v = 0.0;
    for (size_t h = 0; h < voice.harmonics.size(); ++h) {
      if ((h + 1) * voice.firing < kRate * 0.45) v += voice.harmonics[h] * std::sin(phase * static_cast<double>(h + 1) + 0.7 * h);
    }
    // Each firing stroke pushes a breath of noise.
    v += noise[i] * voice.roughness * 4.0 * (0.5 + 0.5 * std::sin(phase));
    v *= 1.0 + voice.rumble * std::sin(phase * 0.5);
    b[i] = static_cast<float>(v);
  }
  Normalise(b, 0.75f);
  return b;
}

// A short rock loop in A minor, four bars at 120 beats a minute: Am, F, C, G.
Buffer MusicLoop() {
  constexpr double kSixteenth = 0.125;
  Buffer loop = Silence(64 * kSixteenth);
  Noise noise(5);
  auto at = [](int sixteenth) { return static_cast<size_t>(std::lround(sixteenth * kSixteenth * kRate)); };
  auto note = [](double frequency, double length, double decay, bool bright) {
    Buffer n = Silence(length);
    LowPass tone(bright ? 2600 : 700);
    for (size_t i = 0; i < n.size(); ++i) {
      const double t = TimeOf(i);
      const double phase = kTwoPi * frequency * t;
      n[i] = tone.Process(bright ? Buzz(phase, frequency) : Saw(phase, frequency)) *
             static_cast<float>(std::exp(-t / decay)) * AttackRelease(t, 0.004, 0.02, length);
    }
    return n;
  };
  Buffer kick = Silence(0.3);
  for (size_t i = 0; i < kick.size(); ++i) {
    const double t = TimeOf(i);
    kick[i] = static_cast<float>(std::sin(kTwoPi * (50.0 * t + 90.0 * 0.03 * (1.0 - std::exp(-t / 0.03)))) * std::exp(-t / 0.12));
  }
  Buffer snare = Silence(0.2);
  LowPass snap(5000);
  for (size_t i = 0; i < snare.size(); ++i) {
    const double t = TimeOf(i);
    snare[i] = static_cast<float>(snap.Process(noise.Next()) * std::exp(-t / 0.06) + std::sin(kTwoPi * 190.0 * t) * 0.4 * std::exp(-t / 0.04));
  }
  Buffer hat = Silence(0.05);
  for (size_t i = 0; i < hat.size(); ++i) {
    const float n = noise.Next();
    hat[i] = static_cast<float>((n - (i ? hat[i - 1] : 0.0f) * 0.5f) * std::exp(-TimeOf(i) / 0.012));
  }

  const int roots[4] = {45, 41, 48, 43};          // A2, F2, C3, G2
  const int chords[4][3] = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};
  for (int bar = 0; bar < 4; ++bar) {
    const int start = bar * 16;
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int octave = eighth % 4 == 3 ? 12 : 0;
      AddWrapped(loop, note(Midi(roots[bar] + octave), 0.24, 0.2, false), at(start + eighth * 2), 0.55f);
      AddWrapped(loop, hat, at(start + eighth * 2), 0.12f);
    }
    for (int beat : {0, 8, 10}) AddWrapped(loop, kick, at(start + beat), 0.9f);
    for (int beat : {4, 12}) AddWrapped(loop, snare, at(start + beat), 0.45f);
    for (int step = 0; step < 16; ++step) {
      const int pattern[4] = {0, 1, 2, 1};
      const int n = chords[bar][pattern[step % 4]] + (step >= 8 ? 12 : 0);
      AddWrapped(loop, note(Midi(n), 0.12, 0.08, true), at(start + step), 0.13f);
    }
  }
  Normalise(loop, 0.8f);
  return loop;
}

}  // namespace

const std::vector<Sound>& Sounds() {
  static const std::vector<Sound> sounds = {
      {"Audio/music_muscle", true, MusicLoop},
      {"Audio/click", false, Click},
      {"Audio/Car_Horn2", false, [] { return Horn(415, 523, 0.7, 1); }},
      {"Audio/medium_horn_0", false, [] { return Horn(370, 466, 0.5, 1); }},
      {"Audio/medium_horn_1", false, [] { return Horn(330, 415, 0.55, 2); }},
      {"Audio/ZQ", false, [] { return Crash(0.45, 1.0, 3, false); }},
      {"Audio/Collsion", false, [] { return Crash(1.6, 2.6, 9, true); }},
      {"Audio/dq", true, NitroLoop},
      {"Audio/CC", false, Whoosh},
      {"Audio/Siren", true, SirenLoop},
      {"Audio/Engine_Hatchback", true, [] { return EngineLoop({150, {1, 0.7, 0.35, 0.5, 0.2, 0.15, 0.1}, 0.12, 0.3}, 101); }},
      {"Audio/Engine_Sedan", true, [] { return EngineLoop({130, {1, 0.5, 0.25, 0.3, 0.1, 0.05}, 0.08, 0.2}, 102); }},
      {"Audio/Engine_Van", true, [] { return EngineLoop({110, {1, 0.6, 0.4, 0.3, 0.2, 0.1}, 0.12, 0.3}, 103); }},
      {"Audio/Engine_Truck", true,
       [] { return EngineLoop({70, {0.8, 1, 0.7, 0.6, 0.5, 0.4, 0.35, 0.3, 0.25, 0.2}, 0.3, 0.5}, 104); }},
      {"Audio/Engine_SportsCar", true,
       [] { return EngineLoop({190, {1, 0.8, 0.6, 0.7, 0.5, 0.45, 0.35, 0.3, 0.25, 0.2, 0.15}, 0.15, 0.25}, 105); }},
      {"Audio/Engine_PoliceCar", true, [] { return EngineLoop({140, {1, 0.6, 0.3, 0.4, 0.2, 0.1}, 0.1, 0.2}, 106); }},
      {"Audio/Engine_Motorbike", true,
       [] { return EngineLoop({220, {1, 0.3, 0.8, 0.2, 0.6, 0.15, 0.4, 0.1, 0.3}, 0.18, 0.35}, 107); }},
  };
  return sounds;
}

bool WriteAll(const std::string& contentFolder) {
  namespace fs = std::filesystem;
  for (const Sound& sound : Sounds()) {
    const fs::path file = fs::path(contentFolder) / (sound.path + ".wav");
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (!engine::WavFile::Write(file.string(), ToPcm(sound.make()))) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace soundgen
