#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Mono 16-bit PCM, the one sample format the engine plays.
struct PcmSound {
  std::vector<int16_t> samples;
  int frequency = 0;
};

// RIFF WAVE files. Reading takes PCM of 8 or 16 bits with any number of channels, mixed down to
// mono; anything else, or a truncated file, is refused with the reason in `error`.
class WavFile {
 public:
  static std::optional<PcmSound> Parse(std::span<const uint8_t> bytes, std::string& error);
  static std::optional<PcmSound> Read(const std::string& path, std::string& error);
  static std::vector<uint8_t> Encode(const PcmSound& sound);
  static bool Write(const std::string& path, const PcmSound& sound);
};

}  // namespace engine
