#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::LogCapture;
using test::RawDatabase;
using test::TempFolder;

constexpr int kKeysPerGeneration = 12;

std::string Key(int i) { return "key" + std::to_string(i); }

// The child: writes generation after generation, every key of one generation in one save, and
// reports each generation once it is committed. Runs until it is killed.
[[noreturn]] void WriteGenerations(const std::string& file, int reportFd) {
  PlayerPrefs::Open(file);
  for (std::int32_t generation = PlayerPrefs::GetInt("generation") + 1;; ++generation) {
    for (int i = 0; i < kKeysPerGeneration; ++i) PlayerPrefs::SetInt(Key(i), generation);
    PlayerPrefs::SetString("note", "generation " + std::to_string(generation));
    PlayerPrefs::SetInt("generation", generation);
    PlayerPrefs::Save();
    if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(2);
  }
}

TEST(PlayerPrefsKillTest, KillingTheWriterAtAnyMomentNeverLeavesAStoreThatFailsToOpen) {
  TempFolder folder;
  const std::string file = folder.File("prefs.db");
  LogCapture log;
  std::minstd_rand killPoint(20240607);
  constexpr int kRounds = 40;

  std::int32_t committed = 0;  // the last generation known to be on disk
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // 0 reports kills the child while it opens the file (or creates it, in the first round).
    const int reportsBeforeKill = static_cast<int>(killPoint() % 6);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      WriteGenerations(file, report[1]);
    }
    close(report[1]);
    std::int32_t reported = committed;
    bool reportsInOrder = true;
    for (int i = 0; i < reportsBeforeKill && reportsInOrder; ++i) {
      std::int32_t generation = 0;
      reportsInOrder = read(report[0], &generation, sizeof generation) == sizeof generation &&
                       generation == reported + 1;
      reported = generation;
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(report[0]);
    ASSERT_TRUE(reportsInOrder);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    committed = reported;

    EXPECT_EQ(RawDatabase(file).Text("PRAGMA integrity_check"), "ok");
    PlayerPrefs::Open(file);
    const std::int32_t stored = PlayerPrefs::GetInt("generation");
    EXPECT_GE(stored, committed);
    // One save is all or nothing: every key holds the same generation.
    for (int i = 0; i < kKeysPerGeneration; ++i) EXPECT_EQ(PlayerPrefs::GetInt(Key(i)), stored);
    if (stored > 0) {
      EXPECT_EQ(PlayerPrefs::GetString("note"), "generation " + std::to_string(stored));
    }
    PlayerPrefs::Close();
    committed = stored;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_GT(committed, 0);
}

}  // namespace
}  // namespace engine
