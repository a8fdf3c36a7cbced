#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/services/DecodedImage.h"

// The promotion client's files: the cached list and the pictures, in the SDK file folder.
class FileManager {
 public:
  // A bigger picture is neither downloaded nor read.
  static constexpr size_t kMaxPictureBytes = engine::DecodedImage::kMaxEncodedBytes;

  // `filename` in the SDK file folder, by the SDK tools' rule.
  static std::string PathForFile(std::string_view filename);
  // The whole file, or none with `error` saying why and errno its cause, as engine::ReadFile.
  // Logs nothing.
  static std::optional<std::string> ReadFile(const std::string& filePath, size_t maxBytes, std::string& error);
  // Creates or replaces the file with `bytes`, so that a crash midway leaves the old file or the
  // new one, never a part. Returns why it failed; empty when it did not. Logs nothing.
  static std::string SaveNativeFile(std::string_view bytes, const std::string& path);
  // Saves the file beside the main thread (a synced write can take a frame's time on a phone's
  // storage); then, back on the main thread in a later frame, runs `onSaved` when it was saved
  // and logs why when it was not.
  static void SaveInBackground(std::string bytes, std::string path, std::function<void()> onSaved);
  // A routine: GETs `url`; once it has all of the answer, saves it as `filePath` (off the main
  // thread) and then raises AdsTovi::bUpdateImageToBtn. A failed transfer (network, an HTTP error
  // status, the HTTP client's time-out, more than kMaxPictureBytes) or a failed save is logged and
  // writes nothing.
  static engine::Routine DownloadFile(std::string url, std::string filePath);
};
