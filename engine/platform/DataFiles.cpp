#include "engine/platform/DataFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace engine {
namespace {

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

std::string Failure(const std::string& what, const std::string& file) {
  return "cannot " + what + " " + file + " (" + std::strerror(errno) + ")";
}

// Writes all of `text` to `fd` and syncs it.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return ::fsync(fd) == 0;
}

}  // namespace

std::string ReplaceFile(const std::string& file, std::string_view text) {
  const std::string temporary = file + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure("create", temporary);
  const bool written = WriteAll(fd, text);
  std::string error = written ? std::string() : Failure("write", temporary);
  if (::close(fd) != 0 && error.empty()) error = Failure("write", temporary);
  if (error.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) error = Failure("replace", file);
  if (!error.empty()) ::unlink(temporary.c_str());
  return error;
}

std::pair<std::string, std::error_code> MoveAside(const std::string& file,
                                                  std::initializer_list<const char*> sidecars) {
  auto taken = [&sidecars](const std::string& name) {
    std::error_code ignored;
    if (std::filesystem::exists(name, ignored)) return true;
    for (const char* sidecar : sidecars) {
      if (std::filesystem::exists(name + sidecar, ignored)) return true;
    }
    return false;
  };
  const std::string stem = file + ".damaged-" + UtcStamp();
  std::string aside = stem;
  for (int n = 2; taken(aside); ++n) aside = stem + "-" + std::to_string(n);

  std::error_code error;
  std::filesystem::rename(file, aside, error);
  for (const char* sidecar : sidecars) {
    if (error) break;
    std::error_code missing;
    if (std::filesystem::exists(file + sidecar, missing)) std::filesystem::rename(file + sidecar, aside + sidecar, error);
  }
  return {aside, error};
}

}  // namespace engine
