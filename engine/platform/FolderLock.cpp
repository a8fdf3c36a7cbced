#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AppFolders.h"

namespace engine {
namespace {

// "process 1234" from the holder's lock file; the file may be empty while the holder starts.
std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  std::string_view pid(text, n > 0 ? static_cast<size_t>(n) : 0);
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.remove_suffix(1);
  return pid.empty() ? "another process" : "process " + std::string(pid);
}

// Leaves our process id in the file for whoever finds the folder locked.
void WriteHolder(int fd) {
  const std::string pid = std::to_string(getpid()) + "\n";
  // Best effort: the name only makes a second game's message clearer.
  [[maybe_unused]] const bool written =
      ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

}  // namespace

std::optional<FolderLock> FolderLock::Acquire(const std::string& folder, std::string& holder) {
  const std::string file = folder + "/" + kFileName;
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // flock needs no write access: a read-only lock file locks as well.
  if (fd < 0 && AppFolders::IsWriteRefusal(errno)) {
    fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FolderLock(-1);
  }
  if (fd < 0) {
    Log::Warning("FolderLock: cannot open " + file + " (" + std::strerror(errno) +
                 "); a second game on this folder would not be stopped");
    return FolderLock(-1);
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      holder = HolderOf(fd);
      close(fd);
      return std::nullopt;
    }
    close(fd);
    Log::Warning("FolderLock: cannot lock " + file + " (" + std::strerror(error) +
                 "); a second game on this folder would not be stopped");
    return FolderLock(-1);
  }
  WriteHolder(fd);
  return FolderLock(fd);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

}  // namespace engine
