#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ZentuSDK::Tools {

// Whole-file reads and writes with logging and failure events. Stateless: make one for each use.
class FileMgr {
 public:
  // A regular file is at `path`; false for an empty or blank path or one with a NUL in it.
  bool Exists(const std::string& path) const;
  // The file's bytes, or none (logged, with the "FireMgr_ReadFile_Failed" events). Files of 2 GiB or
  // more are refused.
  std::optional<std::vector<uint8_t>> ReadFile(const std::string& filePath) const;
  // Creates or replaces the file with `bytes`, so that a crash or a failure midway leaves the old
  // file or the new one, never a part; a failure is logged and reported the same way.
  void SaveFile(std::span<const uint8_t> bytes, const std::string& path) const;
  // SaveFile with the writing and syncing on the HTTP client's worker, so that no frame waits for
  // the disk (at once without a network system); a failure is logged and reported on the main
  // thread, and `onDone` runs there after it, written or not.
  void SaveFileInBackground(std::vector<uint8_t> bytes, std::string path, std::function<void()> onDone) const;
};

}  // namespace ZentuSDK::Tools
