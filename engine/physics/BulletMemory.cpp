#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>

namespace engine {
namespace {

constexpr size_t kGrain = 16;  // sizes round up to it; blocks are aligned to it at least
constexpr size_t kLargestRecycled = 1024;
constexpr uint32_t kClasses = kLargestRecycled / kGrain;
constexpr uint32_t kNotRecycled = kClasses;

// The bytes just before each block handed out.
struct Tag {
  uint32_t sizeClass;   // kNotRecycled for a block that goes straight back to the heap
  uint32_t headerSize;  // from the start of the allocation to the block
};

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  std::mutex mutex;
  std::array<FreeBlock*, kClasses> free{};
};

Lists& TheLists() {
  // Never destroyed: Bullet may free blocks while the process exits.
  static Lists& lists = *new Lists;
  return lists;
}

void* Allocate(size_t size, int alignment) {
  const size_t align = std::max(kGrain, static_cast<size_t>(alignment));
  const size_t rounded = (std::max<size_t>(size, 1) + kGrain - 1) / kGrain * kGrain;
  const bool recycled = align == kGrain && rounded <= kLargestRecycled;
  const uint32_t sizeClass = recycled ? static_cast<uint32_t>(rounded / kGrain - 1) : kNotRecycled;

  std::byte* start = nullptr;
  if (recycled) {
    Lists& lists = TheLists();
    const std::lock_guard lock(lists.mutex);
    if (FreeBlock* block = lists.free[sizeClass]) {
      lists.free[sizeClass] = block->next;
      start = reinterpret_cast<std::byte*>(block);
    }
  }
  if (!start) start = static_cast<std::byte*>(::operator new(align + rounded, std::align_val_t(align)));
  std::byte* block = start + align;
  const Tag tag{sizeClass, static_cast<uint32_t>(align)};
  std::memcpy(block - sizeof(Tag), &tag, sizeof(Tag));
  return block;
}

void Free(void* memory) {
  if (!memory) return;
  std::byte* block = static_cast<std::byte*>(memory);
  Tag tag;
  std::memcpy(&tag, block - sizeof(Tag), sizeof(Tag));
  std::byte* start = block - tag.headerSize;
  if (tag.sizeClass == kNotRecycled) {
    ::operator delete(start, std::align_val_t(tag.headerSize));
    return;
  }
  Lists& lists = TheLists();
  const std::lock_guard lock(lists.mutex);
  lists.free[tag.sizeClass] = new (start) FreeBlock{lists.free[tag.sizeClass]};
}

}  // namespace

void UseRecyclingBulletMemory() { btAlignedAllocSetCustomAligned(Allocate, Free); }

}  // namespace engine
