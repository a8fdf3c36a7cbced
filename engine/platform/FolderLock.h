#pragma once

#include <optional>
#include <string>

namespace engine {

// An exclusive lock on a folder for as long as the object lives: one game per data folder. It is an
// flock(2) on the file "lu.lock" in the folder, which names the holder's process; the system
// releases it however the process ends, so a crash leaves no stale lock.
class FolderLock {
 public:
  static constexpr const char* kFileName = "lu.lock";

  // Takes the lock without waiting. Returns nullopt when another process holds it, with `holder`
  // saying which. Where no lock can be had (a read-only folder that has no lock file yet, a file
  // system without locks) the folder is used unlocked: the result holds nothing, and only the file
  // system case is logged, since nothing can be written to a read-only folder anyway.
  static std::optional<FolderLock> Acquire(const std::string& folder, std::string& holder);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  explicit FolderLock(int fd) : fd_(fd) {}

  int fd_ = -1;
};

}  // namespace engine
