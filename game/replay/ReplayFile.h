#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/replay/Replay.h"

// The replay file: "LUREPLAY", a checksum of everything after it, the format version, the build
// that recorded it, then the run. A run repeats bit for bit only on the code that recorded it, so
// a file of another build or version is refused, and so is a damaged one, before any of it plays.
class ReplayFile {
 public:
  static constexpr uint32_t kFormatVersion = 1;
  static constexpr const char* kExtension = ".lureplay";

  // The build this program is: a hash of its sources and of how they were compiled.
  static std::string_view BuildId();

  static std::string Encode(const Replay& replay, std::string_view buildId = BuildId(),
                            uint32_t version = kFormatVersion);
  // The replay, or nothing with the reason.
  static std::optional<Replay> Decode(std::string_view bytes, std::string& error);

  // A longer file is refused unread: a seven-minute run takes about 1 MiB.
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;

  // Reads and decodes a file; the reason names it.
  static std::optional<Replay> Read(const std::string& file, std::string& error);
};
