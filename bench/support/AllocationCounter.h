#pragma once

#include <array>
#include <cstdint>

namespace bench {

// Counts the heap blocks that the calling thread asks for while the counter lives: every malloc,
// calloc, realloc and aligned allocation, and so every operator new and the blocks of C libraries
// and Bullet. Other threads are not counted. One counter at a time per thread. Linking it into a
// binary puts counting allocation functions in front of the C library's (glibc only; under
// AddressSanitizer or ThreadSanitizer, which own malloc, nothing is counted: see `kCounts`).
class AllocationCounter {
 public:
  static const bool kCounts;
  // Whether a block that a library asks for (here operator new, in the C++ library) reaches the
  // counter: the check that linking put the counting functions in front.
  static bool CountsLibraries();

  // With a window, only blocks asked for while window() is true count; it must not allocate.
  // Blocks that the code of a loaded shared library whose file name contains `setAside` (or one
  // of several names separated by '|') asks for itself are counted apart, in setAsideCount().
  explicit AllocationCounter(bool (*window)() = nullptr, const char* setAside = nullptr);
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  int64_t count() const { return count_; }
  int64_t setAsideCount() const { return setAsideCount_; }

  // Called by the allocation functions with the address they return to.
  static void Note(const void* caller);

 private:
  struct Range {
    uintptr_t begin = 0;
    uintptr_t end = 0;
  };

  bool (*window_)();
  std::array<Range, 4> setAside_{};  // the library's code
  int64_t count_ = 0;
  int64_t setAsideCount_ = 0;
};

}  // namespace bench
