/*
 * Reads, replaces and sets aside whole data files, reporting failures as values instead of
 * exceptions for the file errors it meets. ReadFile checks type and size on the open descriptor,
 * so the file it checks is the one it reads. ReplaceFile goes through a temporary file and keeps
 * the first error that occurs. MoveAside picks an unused name first, then renames the file and its
 * sidecars to match.
 */
#include "engine/platform/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <utility>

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

// Reads errno, so it must run before another call can change it.
std::string Failure(const std::string& what, const std::string& file) {
  return "cannot " + what + " " + file + " (" + std::strerror(errno) + ")";
}

// Closes the descriptor when it goes.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Sets `error` to `text` and errno to `cause`, which building the text may have changed.
std::nullopt_t Refuse(std::string& error, std::string text, int cause) {
  error = std::move(text);
  errno = cause;
  return std::nullopt;
}

// Writes all of `text` to `fd` and syncs it.
bool WriteAll(int fd, std::string_view text) {
  // A write may take only part of the text: if 4096 of 10000 bytes go out, the next round starts
  // with the remaining 5904.
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return ::fsync(fd) == 0;
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& file, size_t maxBytes, std::string& error) {
  const auto refuse = [&](const std::string& why, int cause) {
    return Refuse(error, "cannot read " + file + " (" + why + ")", cause);
  };
  const auto failed = [&](int cause) { return refuse(std::strerror(cause), cause); };
  // Not blocking: opening a pipe for reading would wait for a writer.
  const Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (in.fd < 0) return failed(errno);
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) return failed(errno);
  if (S_ISDIR(info.st_mode)) return refuse("it is a folder", EISDIR);
  if (!S_ISREG(info.st_mode)) return refuse("not a regular file", EINVAL);
  const auto size = static_cast<uintmax_t>(info.st_size);
  if (size > maxBytes) {
    return refuse("it has " + std::to_string(size) + " bytes, more than " + std::to_string(maxBytes), EFBIG);
  }
  std::string bytes;
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return refuse("not enough memory", ENOMEM);
  }
  size_t filled = 0;
  // Reads up to the size found by fstat; anything appended after that is left out.
  while (filled < bytes.size()) {
    const ssize_t got = ::read(in.fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(errno);
    if (got == 0) break;  // it shrank meanwhile
    filled += static_cast<size_t>(got);
  }
  // Drops the zero bytes that the first resize left beyond the data: 100 expected and 60 read
  // leaves 60.
  bytes.resize(filled);
  return bytes;
}

std::string ReplaceFile(const std::string& file, std::string_view text) {
  // In the same folder, so the rename stays within one file system and can replace the target in
  // one step.
  const std::string temporary = file + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure("create", temporary);
  std::string error;
  int cause = 0;
  const auto failed = [&](const std::string& what, const std::string& name) {
    cause = errno;
    error = Failure(what, name);
  };
  if (!WriteAll(fd, text)) failed("write", temporary);
  // Close runs even after a failed write, but its error is reported only if there is none yet.
  if (::close(fd) != 0 && error.empty()) failed("write", temporary);
  if (error.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) failed("replace", file);
  if (!error.empty()) {
    ::unlink(temporary.c_str());
    // Unlink may have changed errno.
    errno = cause;
  }
  return error;
}

std::pair<std::string, std::error_code> MoveAside(const std::string& file,
                                                  std::initializer_list<const char*> sidecars) {
  // A name is also taken when just one of its sidecars exists, because rename would silently
  // overwrite it.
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
  // A second file set aside within the same second ends in "-2", a third in "-3".
  for (int n = 2; taken(aside); ++n) aside = stem + "-" + std::to_string(n);

  std::error_code error;
  std::filesystem::rename(file, aside, error);
  for (const char* sidecar : sidecars) {
    // The first failure stops the loop; files already renamed keep their new names.
    if (error) break;
    std::error_code missing;
    if (std::filesystem::exists(file + sidecar, missing)) std::filesystem::rename(file + sidecar, aside + sidecar, error);
  }
  return {aside, error};
}

}  // namespace engine
