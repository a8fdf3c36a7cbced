/*
 * Turns RIFF WAVE bytes into mono 16-bit samples and back. Read loads a file of limited size and
 * hands it to Parse, which walks the chunks, remembers the format and converts the first data
 * chunk; Write stores what Encode builds. The helpers handle numbers byte by byte, lowest first,
 * so the machine's own byte order does not matter. They check no bounds, so the caller must know
 * that the bytes are there.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>

#include "engine/platform/DataFiles.h"

namespace engine {
namespace {

uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) { return std::memcmp(b.data() + at, tag, 4) == 0; }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::optional<PcmSound> WavFile::Parse(std::span<const uint8_t> b, std::string& error) {
  if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = U32(b, at + 4);
    const size_t body = at + 8;
    // The loop condition ensures that body is at most b.size(), so the subtraction cannot wrap.
    // Past this check the whole chunk body is readable.
    if (size > b.size() - body) {
      error = "a chunk runs past the end of the file";
      return std::nullopt;
    }
    // A format chunk shorter than 16 bytes is skipped like an unknown one.
    if (Tag(b, at, "fmt ") && size >= 16) {
      format = U16(b, body);
      channels = U16(b, body + 2);
      rate = U32(b, body + 4);
      bits = U16(b, body + 14);
      haveFormat = true;
    } else if (Tag(b, at, "data")) {
      if (!haveFormat) {
        error = "the sample data comes before its format";
        return std::nullopt;
      }
      // 0xFFFE is WAVE_FORMAT_EXTENSIBLE, which still carries plain PCM in the files we read.
      if ((format != 1 && format != 0xFFFE) || (bits != 8 && bits != 16) || channels == 0 || rate == 0 ||
          rate > 384000) {
        error = "only 8- or 16-bit PCM plays (format " + std::to_string(format) + ", " + std::to_string(bits) +
                " bits, " + std::to_string(channels) + " channels, " + std::to_string(rate) + " Hz)";
        return std::nullopt;
      }
      const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
      // The division drops a partial last frame: 10 bytes of 16-bit stereo give 2 frames and leave
      // 2 bytes unused.
      const size_t frames = size / frameBytes;
      PcmSound sound;
      sound.frequency = static_cast<int>(rate);
      sound.samples.resize(frames);
      for (size_t f = 0; f < frames; ++f) {
        int sum = 0;
        for (size_t c = 0; c < channels; ++c) {
          const size_t p = body + f * frameBytes + c * (bits / 8);
          // 8-bit samples are unsigned with silence at 128, so 128 becomes 0, 255 becomes 32512
          // and 0 becomes -32768.
          sum += bits == 16 ? static_cast<int16_t>(U16(b, p)) : (static_cast<int>(b[p]) - 128) * 256;
        }
        // The average stays within 16 bits: 1000 and 2000 give 1500. The sum fits an int even for
        // 65535 channels at -32768.
        sound.samples[f] = static_cast<int16_t>(sum / static_cast<int>(channels));
      }
      return sound;
    }
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  error = "no sample data";
  return std::nullopt;
}

std::optional<PcmSound> WavFile::Read(const std::string& path, std::string& error) {
  // Ten minutes of CD-quality stereo; no sound of a game is near it.
  constexpr size_t kMaxBytes = size_t{100} << 20;
  const std::optional<std::string> bytes = ReadFile(path, kMaxBytes, error);
  if (!bytes) return std::nullopt;
  auto sound = Parse(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), error);
  // Parse does not know the path, so it is added here.
  if (!sound) error = path + ": " + error;
  return sound;
}

std::vector<uint8_t> WavFile::Encode(const PcmSound& sound) {
  const auto dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
  // header, then the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(sound.frequency));
  // Bytes per second. The next two fields are bytes per frame and bits per sample, and all three
  // must agree with 16-bit mono.
  Put32(out, static_cast<uint32_t>(sound.frequency) * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (int16_t s : sound.samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

bool WavFile::Write(const std::string& path, const PcmSound& sound) {
  const std::vector<uint8_t> bytes = Encode(sound);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace engine
