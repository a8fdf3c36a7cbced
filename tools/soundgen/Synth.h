#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/WavFile.h"

namespace soundgen {

// Every generated sound uses this rate: plenty for engine hum and effects, small on a phone.
inline constexpr int kRate = 22050;
inline constexpr double kTwoPi = 6.283185307179586;

using Buffer = std::vector<float>;

Buffer Silence(double seconds);
inline double TimeOf(size_t sample) { return static_cast<double>(sample) / kRate; }

// A repeatable white noise source in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();

 private:
  uint32_t state_;
};

// A one-pole low-pass filter; cutoff in hertz.
class LowPass {
 public:
  explicit LowPass(double cutoff) { SetCutoff(cutoff); }
  void SetCutoff(double cutoff);
  float Process(float x) {
    y_ += a_ * (x - y_);
    return y_;
  }

 private:
  float a_ = 1.0f;
  float y_ = 0.0f;
};

// Low-passes a loop as if it repeated forever: the filter runs over it twice and keeps the second
// pass, so its end flows into its start.
void LowPassLoop(Buffer& loop, double cutoff);

// Adds a sound into a loop at a sample offset; whatever runs past the end wraps to the start,
// so decaying tails carry over the seam.
void AddWrapped(Buffer& loop, const Buffer& sound, size_t at, float gain = 1.0f);

// Scales so the loudest sample reaches `peak` (0..1).
void Normalise(Buffer& sound, float peak);

// Rises over `attack` seconds, holds, falls over `release` seconds before `length`.
float AttackRelease(double t, double attack, double release, double length);

engine::PcmSound ToPcm(const Buffer& sound);

}  // namespace soundgen
