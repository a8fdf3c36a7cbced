/*
 * Makes test tones and measures recorded samples, so that tests can compare pitch, loudness and
 * channel balance as plain numbers.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Mathf.h"

namespace engine::testing_audio {

// A sine tone: whole cycles per second, so it loops without a click.
inline std::shared_ptr<AudioClip> Tone(float hertz, float seconds, int rate = 48000, float amplitude = 0.5f) {
  // The length is cut to whole samples: 0.1 s at 48000 gives 4800.
  std::vector<int16_t> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < samples.size(); ++i) {
    const double phase = 2.0 * 3.14159265358979 * hertz * static_cast<double>(i) / rate;
    // The default amplitude peaks near 16384. An amplitude above 1 would no longer fit in 16 bits.
    samples[i] = static_cast<int16_t>(std::lround(std::sin(phase) * amplitude * 32767.0));
  }
  return std::make_shared<AudioClip>("tone", std::move(samples), rate);
}

// Frequency from rising zero crossings.
inline double Frequency(std::span<const int16_t> mono, int rate) {
  // Each cycle crosses upward once, so 200 crossings in 19200 samples at 48000 Hz are 200 / 0.4 s
  // = 500 Hz. The span must not be empty, because its length is the divisor.
  int crossings = 0;
  for (size_t i = 1; i < mono.size(); ++i) crossings += mono[i - 1] < 0 && mono[i] >= 0 ? 1 : 0;
  return crossings / (static_cast<double>(mono.size()) / rate);
}

// Widening to int before taking the absolute value lets -32768 count as 32768. An empty span gives
// 0.
inline int Peak(std::span<const int16_t> samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// One channel of an interleaved stereo mix.
inline std::vector<int16_t> Channel(std::span<const int16_t> stereo, int channel) {
  // Left is channel 0 and right is channel 1: {10, 20, 30, 40} with channel 1 gives {20, 40}.
  std::vector<int16_t> out;
  for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

}  // namespace engine::testing_audio
