/*
 * Checks a scoped count of heap blocks by asking for a known number of them while a counter lives
 * and comparing the tally. The tests pass their blocks through one volatile pointer, and the
 * fixture skips them in a build that does not count. Between them they cover the ways of asking, a
 * window that opens and shuts, a second thread, and a library whose blocks are tallied apart.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "bench/support/AllocationCounter.h"

namespace bench {
namespace {

// Where each block goes, so that no allocation is optimised away.
void* volatile sink = nullptr;

void Keep(void* block) { sink = block; }

class AllocationCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AllocationCounter::kCounts) GTEST_SKIP() << "this build does not count allocations";
  }
};

TEST_F(AllocationCounterTest, CountsEveryWayOfAskingForABlockOnce) {
  const struct {
    const char* way;
    void (*ask)();
  } cases[] = {
      {"malloc", [] { Keep(std::malloc(24)); std::free(sink); }},
      {"calloc", [] { Keep(std::calloc(3, 8)); std::free(sink); }},
      {"realloc of nothing", [] { Keep(std::realloc(nullptr, 24)); std::free(sink); }},
      {"aligned_alloc", [] { Keep(std::aligned_alloc(64, 128)); std::free(sink); }},
      {"posix_memalign",
       [] {
         // The address of the volatile sink does not convert to void**, so the block arrives in a
         // local first.
         void* block = nullptr;
         if (posix_memalign(&block, 64, 128) == 0) Keep(block);
         std::free(block);
       }},
      {"operator new", [] { Keep(::operator new(24)); ::operator delete(sink); }},
      {"aligned operator new",
       [] {
         Keep(::operator new(24, std::align_val_t(64)));
         ::operator delete(sink, std::align_val_t(64));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    // Made anew for each case and after the trace, whose own text may take heap blocks.
    const AllocationCounter counter;
    c.ask();
    EXPECT_EQ(counter.count(), 1);
  }
  EXPECT_TRUE(AllocationCounter::CountsLibraries());
}

TEST_F(AllocationCounterTest, ReallocToNothingFreesAndIsNotCounted) {
  // Taken before the counter starts, so that only the realloc falls within the count.
  void* block = std::malloc(24);
  const AllocationCounter counter;
  Keep(std::realloc(block, 0));
  std::free(sink);
  EXPECT_EQ(counter.count(), 0);
}

// Volatile: the compiler knows that malloc reads no variable of ours.
volatile bool windowOpen = false;

TEST_F(AllocationCounterTest, CountsOnlyWhileItsWindowIsOpen) {
  const AllocationCounter counter([] { return windowOpen; });
  // Open on the second, fourth and fifth rounds, which gives the 3 expected below.
  for (bool open : {false, true, false, true, true}) {
    windowOpen = open;
    Keep(std::malloc(8));
    std::free(sink);
  }
  windowOpen = false;
  EXPECT_EQ(counter.count(), 3);
}

TEST_F(AllocationCounterTest, LeavesOtherThreadsOut) {
  std::atomic<bool> go = false;
  // Started before the counter exists, because creating a thread may itself allocate on this one;
  // the loop on go holds its blocks back until counting has begun.
  std::thread other([&] {
    while (!go) {
    }
    for (int i = 0; i < 10; ++i) {
      Keep(std::malloc(8));
      std::free(sink);
    }
  });
  int64_t counted = 0;
  {
    const AllocationCounter counter;
    go = true;
    other.join();
    counted = counter.count();
  }
  EXPECT_EQ(counted, 0);
}

TEST_F(AllocationCounterTest, SetsApartTheBlocksALibraryAsksForItself) {
  // Names are separated by a bar. One that matches no library, or an empty one after the last bar,
  // must change nothing: were the empty name to match everything, the direct malloc would be set
  // apart too and count() would be 0.
  for (const char* names : {"libstdc++", "libnothing-such|libstdc++", "libstdc++|"}) {
    SCOPED_TRACE(names);
    // The C++ library's operator new asks malloc for its block; this file asks directly.
    const AllocationCounter counter(nullptr, names);
    Keep(::operator new(24));
    ::operator delete(sink);
    Keep(std::malloc(24));
    std::free(sink);
    EXPECT_EQ(counter.setAsideCount(), 1);
    EXPECT_EQ(counter.count(), 1);
  }
}

}  // namespace
}  // namespace bench
