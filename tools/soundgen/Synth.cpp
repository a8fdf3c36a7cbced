/*
 * Works on float samples that may pass 1 while sounds are being mixed; Normalise brings them back
 * under a chosen peak and ToPcm clamps what is left into 16 bits.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f); }

float Noise::Next() {
  // xorshift32: cheap, and the same on every machine.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on zero.
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void LowPass::SetCutoff(double cutoff) {
  // A cutoff of 3200 gives about 0.6, the share of the gap to the input closed per sample. The 1
  // hertz floor keeps it above zero, where the output would freeze.
  a_ = static_cast<float>(1.0 - std::exp(-kTwoPi * std::max(1.0, cutoff) / kRate));
}

void LowPassLoop(Buffer& loop, double cutoff) {
  LowPass filter(cutoff);
  for (float x : loop) filter.Process(x);
  for (float& x : loop) x = filter.Process(x);
}

void AddWrapped(Buffer& loop, const Buffer& sound, size_t at, float gain) {
  if (loop.empty()) return;
  for (size_t i = 0; i < sound.size(); ++i) loop[(at + i) % loop.size()] += sound[i] * gain;
}

void Normalise(Buffer& sound, float peak) {
  float loudest = 0.0f;
  for (float x : sound) loudest = std::max(loudest, std::fabs(x));
  // A silent buffer stays as it is, avoiding a division by zero.
  if (loudest <= 0.0f) return;
  const float k = peak / loudest;
  for (float& x : sound) x *= k;
}

float AttackRelease(double t, double attack, double release, double length) {
  if (t < 0.0 || t > length) return 0.0f;
  const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
  const double fall = release > 0.0 ? std::min(1.0, (length - t) / release) : 1.0;
  return static_cast<float>(rise * fall);
}

engine::PcmSound ToPcm(const Buffer& sound) {
  engine::PcmSound pcm;
  pcm.frequency = kRate;
  pcm.samples.reserve(sound.size());
  for (float x : sound) pcm.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)));
  return pcm;
}

}  // namespace soundgen
