/*
 * Produces a repeatable stream of numbers and shapes it into ranges, with a separate seed drawn
 * from the system. Seed spreads one 64-bit value over four state words, Next advances them, and
 * Int and Value take the high bits of what Next returns. Every draw moves the state, so on the
 * shared source an added or dropped call changes what later callers get.
 */
#include "engine/core/Random.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace engine {
namespace {

// Advances the caller's x as well, so repeated calls yield a sequence.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

uint32_t StrongSeed() {
  uint8_t bytes[4] = {};
  ssize_t got = -1;
  // A signal can interrupt the call before it delivers anything, so that case is retried.
  do {
    got = getrandom(bytes, sizeof bytes, 0);
  } while (got < 0 && errno == EINTR);
  if (got != static_cast<ssize_t>(sizeof bytes)) return std::random_device{}();  // a kernel without getrandom(2)
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 | static_cast<uint32_t>(bytes[2]) << 16 |
         static_cast<uint32_t>(bytes[3]) << 24;
}

RandomSource::RandomSource(uint64_t seed) { Seed(seed); }

void RandomSource::Seed(uint64_t seed) {
  // The four words come from four different inputs to a one-to-one mix, so at most one is zero. An
  // all-zero state would make Next return 0 forever.
  for (uint64_t& word : state_) word = SplitMix(seed);
}

uint64_t RandomSource::Next() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int RandomSource::Int(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first because the distance between two ints can exceed the range of int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Lemire's multiply-shift with rejection: unbiased for every span.
  const uint64_t threshold = (0 - span) % span;
  for (;;) {
    const uint64_t x = Next() >> 32;
    // The upper half of the product is the draw: x at three quarters of its range with a span of
    // 10 gives 7.5, so 7 is added to min.
    const uint64_t m = x * span;
    if ((m & 0xffffffffULL) >= threshold) return static_cast<int>(min + static_cast<int64_t>(m >> 32));
  }
}

int RandomSource::IntInclusive(int min, int max) {
  if (max < min) return min;
  return static_cast<int>(min + static_cast<int64_t>(
                                    Int(0, static_cast<int>(static_cast<int64_t>(max) - min + 1))));
}

float RandomSource::Value() {
  // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
  return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::Float(float min, float max) { return min + (max - min) * Value(); }

RandomSource& Random::Source() {
  // Built on first use and running on the default seed until Seed is called.
  static RandomSource source;
  return source;
}

}  // namespace engine
