/*
 * Counts heap requests by defining the malloc family in front of glibc's. Each replacement passes
 * its return address to Note and then forwards to the matching __libc_ function. Note charges the
 * request to the calling thread's active counter, which the constructor installs and the
 * destructor clears, and uses the address to tell set-aside libraries from other callers.
 */
#include "bench/support/AllocationCounter.h"

#include <link.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LU_SANITIZED_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define LU_SANITIZED_MALLOC 1
#endif
#endif

#if defined(__GLIBC__) && !defined(LU_SANITIZED_MALLOC)
#define LU_COUNTS_ALLOCATIONS 1
#else
#define LU_COUNTS_ALLOCATIONS 0
#endif

namespace bench {
namespace {

// Plain and constant-initialised: reading it never allocates, not even on a new thread.
thread_local AllocationCounter* active = nullptr;

// Whether `name` contains one of the '|'-separated parts of `parts`.
bool NameHasAny(std::string_view name, std::string_view parts) {
  // For "a|b" the parts start at 0 and 2; the last end is clamped to 3, so start becomes 4 and the
  // loop stops. Empty parts are skipped because an empty string is found in every name.
  for (size_t start = 0; start <= parts.size();) {
    const size_t end = std::min(parts.find('|', start), parts.size());
    const std::string_view part = parts.substr(start, end - start);
    if (!part.empty() && name.find(part) != std::string_view::npos) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

const bool AllocationCounter::kCounts = LU_COUNTS_ALLOCATIONS;

AllocationCounter::AllocationCounter(bool (*window)(), const char* setAside) : window_(window) {
  assert(!active && "one allocation counter at a time per thread");
  if (setAside) {
    struct Search {
      const char* name;
      std::array<Range, 4>* ranges;
      size_t found = 0;
    } search{setAside, &setAside_};
    // Looks only at objects loaded by now: a library loaded later has no range, so its requests go
    // to the ordinary count.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
          auto& s = *static_cast<Search*>(data);
          if (!info->dlpi_name || !NameHasAny(info->dlpi_name, s.name)) return 0;
          for (int i = 0; i < info->dlpi_phnum && s.found < s.ranges->size(); ++i) {
            const ElfW(Phdr)& segment = info->dlpi_phdr[i];
            // Return addresses lie in code, so only executable segments matter. At most four are
            // kept, over all matching libraries together.
            if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
            const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
            (*s.ranges)[s.found++] = {begin, begin + segment.p_memsz};
          }
          return 0;
        },
        &search);
  }
  // Installed last, so nothing the search above allocates is counted.
  active = this;
}

AllocationCounter::~AllocationCounter() { active = nullptr; }

// Needs a thread without an active counter, since the probe installs its own.
bool AllocationCounter::CountsLibraries() {
  const AllocationCounter probe;
  void* volatile block = ::operator new(1);  // volatile: the pair must not be optimised away
  ::operator delete(block);
  return probe.count() == 1;
}

// Runs inside malloc, so anything allocating here would call back into it. Requests are noted
// before they are forwarded, so failed ones count too.
void AllocationCounter::Note(const void* caller) {
  AllocationCounter* counter = active;
  if (!counter || (counter->window_ && !counter->window_())) return;
  const auto address = reinterpret_cast<uintptr_t>(caller);
  for (const Range& r : counter->setAside_) {
    if (address >= r.begin && address < r.end) {
      ++counter->setAsideCount_;
      return;
    }
  }
  ++counter->count_;
}

}  // namespace bench

#if LU_COUNTS_ALLOCATIONS
// glibc's own entry points stay reachable under these names; the blocks are glibc's, so its free
// and malloc_usable_size serve them unchanged.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) noexcept {
  // Taken here, this is the direct caller: a block that a set-aside library gets through operator
  // new shows the C++ library's address instead.
  bench::AllocationCounter::Note(__builtin_return_address(0));
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
  bench::AllocationCounter::Note(__builtin_return_address(0));
  return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept {
  // A resize counts as one request, even if the block stays in place.
  if (size != 0) bench::AllocationCounter::Note(__builtin_return_address(0));  // realloc to nothing frees
  return __libc_realloc(block, size);
}

void* memalign(size_t alignment, size_t size) noexcept {
  bench::AllocationCounter::Note(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
  bench::AllocationCounter::Note(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, size_t alignment, size_t size) noexcept {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  bench::AllocationCounter::Note(__builtin_return_address(0));
  void* p = __libc_memalign(alignment, size);
  // On failure the caller's pointer is left untouched.
  if (!p) return ENOMEM;
  *block = p;
  return 0;
}
}
#endif
