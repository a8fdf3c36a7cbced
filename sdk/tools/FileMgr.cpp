/*
 * Reads and writes whole files and turns each failure into a log line and an analytics event.
 * ReadAll and WriteAll throw a FileError, which ErrorFor builds from errno, and it is caught
 * before it reaches the caller of a public method. Written makes the write without logging or
 * reporting, which lets SaveFileInBackground run it on a worker and leave the reporting for later.
 */
#include "sdk/tools/FileMgr.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/DataFiles.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/EventType.h"

namespace ZentuSDK::Tools {
namespace {

// This is 2147483648 bytes. ReadAll passes one less as its limit, so a file of exactly 2 GiB is
// already refused.
constexpr uint64_t kMaxFileBytes = uint64_t{2} << 30;

// A failed file operation: the kind of error by its conventional short type name (what the
// failure events carry) and a message for the log.
struct FileError {
  std::string_view typeName;
  std::string message;
};

// A NUL is refused because system calls take C strings and would stop at it, reaching a different
// file than the one named. The cast matters as well: isspace is undefined for negative char
// values, which bytes of UTF-8 names can be.
bool ValidPath(const std::string& path) {
  return !path.empty() && path.find('\0') == std::string::npos &&
         !std::all_of(path.begin(), path.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

FileError ErrorFor(int error, const std::string& path) {
  switch (error) {
    case ENOENT: {
      // A missing folder on the way is told apart from a missing file.
      std::error_code ignored;
      const std::filesystem::path parent = std::filesystem::path(path).parent_path();
      // A bare name such as "a.txt" has an empty parent and lies in the current folder, so only
      // the file can be missing. The error_code overload does not throw; a folder that cannot be
      // checked counts as missing.
      if (parent.empty() || std::filesystem::is_directory(parent, ignored)) {
        return {"FileNotFoundException", "Could not find file '" + path + "'."};
      }
      return {"DirectoryNotFoundException", "Could not find a part of the path '" + path + "'."};
    }
    case ENOTDIR: return {"DirectoryNotFoundException", "Could not find a part of the path '" + path + "'."};
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return {"UnauthorizedAccessException", "Access to the path '" + path + "' is denied."};
    case ENAMETOOLONG: return {"PathTooLongException", "The path '" + path + "' is too long."};
    case EFBIG: return {"IOException", "The file '" + path + "' is too long: files of 2 GiB or more are not read."};
    case ENOMEM: return {"OutOfMemoryException", "Not enough memory to read '" + path + "'."};
    case EINVAL: return {"IOException", "The path '" + path + "' is not a regular file."};
    default: return {"IOException", std::string(std::strerror(error)) + " : '" + path + "'"};
  }
}

FileError InvalidPath() { return {"ArgumentException", "The path is empty or not valid."}; }

std::vector<uint8_t> ReadAll(const std::string& path) {
  if (!ValidPath(path)) throw InvalidPath();
  std::string ignored;
  const std::optional<std::string> bytes = engine::ReadFile(path, kMaxFileBytes - 1, ignored);
  // errno must still be the one the failed read left, so nothing that could change it may come
  // between. It is passed by value, which keeps the folder check in ErrorFor from disturbing it.
  if (!bytes) throw ErrorFor(errno, path);
  return {bytes->begin(), bytes->end()};
}

void WriteAll(std::span<const uint8_t> bytes, const std::string& path) {
  if (!ValidPath(path)) throw InvalidPath();
  // Written beside and renamed over: a cut-off write never leaves a part of a picture or a
  // catalogue in place, which would be taken for the whole.
  const std::string error = engine::ReplaceFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  if (!error.empty()) throw ErrorFor(errno, path);
}

void ReportFailure(FireMgrEnum operation, const FileError& error) {
  Analytics::Analytics::Event({EventType::FireMgr, operation, Result::Failed, error.typeName}, {2});
}

void ReportSaveFailure(const FileError& error) {
  engine::Log::Error("FileMgr: SaveFile Error:" + error.message);
  ReportFailure(FireMgrEnum::SaveFile, error);
}

// Why the bytes could not be written; none when they were. Safe on any thread.
std::optional<FileError> Written(std::span<const uint8_t> bytes, const std::string& path) {
  try {
    WriteAll(bytes, path);
  } catch (const FileError& error) {
    return error;
  }
  return std::nullopt;
}

}  // namespace

bool FileMgr::Exists(const std::string& path) const {
  if (!ValidPath(path)) return false;
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file counts, while a folder does not.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<uint8_t>> FileMgr::ReadFile(const std::string& filePath) const {
  engine::Log::Info("FileMgr: ReadFile Path:" + filePath);
  try {
    return ReadAll(filePath);
  } catch (const FileError& error) {
    engine::Log::Error("FileMgr: ReadFile Error:" + error.message);
    ReportFailure(FireMgrEnum::ReadFile, error);
  }
  return std::nullopt;
}

void FileMgr::SaveFile(std::span<const uint8_t> bytes, const std::string& path) const {
  engine::Log::Info("FileMgr: SaveFile Path:" + path);
  if (const std::optional<FileError> failure = Written(bytes, path)) ReportSaveFailure(*failure);
}

void FileMgr::SaveFileInBackground(std::vector<uint8_t> bytes, std::string path, std::function<void()> onDone) const {
  engine::Log::Info("FileMgr: SaveFile Path:" + path);
  // The work has two stages: this lambda writes and returns a second one that carries the outcome.
  // Bytes and path are moved in, so neither may be used below.
  auto save = [bytes = std::move(bytes), path = std::move(path), onDone = std::move(onDone)]() -> engine::HttpClient::Task {
    // The write happens here, while the capture is being set up, and so still in the first stage.
    // Only the body waits for the second.
    return [failure = Written(bytes, path), onDone] {
      if (failure) ReportSaveFailure(*failure);
      if (onDone) onDone();
    };
  };
  if (engine::NetSystem* net = engine::NetSystem::Current()) {
    net->http().PostWork(std::move(save));
  } else {
    // The first call writes, the second reports and runs `onDone`, all before this method returns.
    save()();
  }
}

}  // namespace ZentuSDK::Tools
