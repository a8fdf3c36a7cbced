#include "tests/engine/render/Allocations.h"

#include <cstdlib>
#include <new>

// Kept apart from the tests so that no caller sees the pair inlined. Every form that frees
// through these deletes is replaced, so a sanitizer's own versions never meet ours.
namespace {

void* Allocate(std::size_t size) noexcept {
  if (Allocations::armed) ++Allocations::count;
  return std::malloc(size ? size : 1);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
