#include "engine/platform/FolderLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::LogCapture;
using test::TempFolder;

TEST(FolderLock, OneHolderAtATimeAndTheSecondIsToldWhoHoldsIt) {
  TempFolder folder;
  LogCapture log;
  std::string holder;
  std::optional<FolderLock> first = FolderLock::Acquire(folder.path().string(), holder);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->held());

  // flock conflicts between open files, even of one process: a second game would be told the same.
  EXPECT_FALSE(FolderLock::Acquire(folder.path().string(), holder));
  EXPECT_EQ(holder, "process " + std::to_string(getpid()));

  // Moved, the lock stays held; assigned over, it is released and can be had again.
  FolderLock moved = std::move(*first);
  first.reset();
  EXPECT_FALSE(FolderLock::Acquire(folder.path().string(), holder));
  // A folder that does not exist cannot be locked: it is used unlocked, and said so.
  std::optional<FolderLock> none = FolderLock::Acquire(folder.File("nowhere"), holder);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->held());
  moved = std::move(*none);
  const std::optional<FolderLock> again = FolderLock::Acquire(folder.path().string(), holder);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->held());
  EXPECT_TRUE(std::filesystem::exists(folder.File(FolderLock::kFileName)));
  EXPECT_EQ(log.Count(LogLevel::Warning, "FolderLock: cannot open " + folder.File("nowhere")), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
