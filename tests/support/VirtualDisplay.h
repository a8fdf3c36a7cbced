#pragma once

#include <sys/types.h>

#include <string>

// An X display of its own (Xvfb) for window runs, started by the test and ended with it.
class VirtualDisplay {
 public:
  // Throws when Xvfb cannot be started.
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};
