#pragma once

#include <cstdint>

namespace engine {

// Seeded pseudo-random source (xoshiro256**). The mapping to ranges is our own, so a seed gives the
// same draws on every platform and standard library.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0x5eed);

  void Seed(uint64_t seed);
  uint64_t Next();

  // Uniform integer in [min, maxExclusive); returns min when the range is empty.
  int Int(int min, int maxExclusive);
  // Uniform integer in [min, max], both ends included.
  int IntInclusive(int min, int max);
  // Uniform float in [min, max], both ends included.
  float Float(float min, float max);
  // Uniform float in [0, 1], both ends included.
  float Value();

 private:
  uint64_t state_[4];
};

// Four bytes of the system's strong random source (getrandom(2), else the standard library's
// std::random_device): for what must differ between runs and devices, never for the game's draws.
uint32_t StrongSeed();

// The engine's shared random source, seeded by the runner (--seed).
class Random {
 public:
  static RandomSource& Source();
  static void Seed(uint64_t seed) { Source().Seed(seed); }
  static int Int(int min, int maxExclusive) { return Source().Int(min, maxExclusive); }
  static int IntInclusive(int min, int max) { return Source().IntInclusive(min, max); }
  static float Float(float min, float max) { return Source().Float(min, max); }
  static float Value() { return Source().Value(); }
};

}  // namespace engine
