/*
 * Checks how ReplayStore ranks, keeps and finds finished runs, with small replays made by hand and
 * no game running. Save writes a numbered run file and, when the run beats the old one, a
 * "best-map-mode" file; Best answers from memory or, in a new store, from that file. The tests
 * therefore make a second store on the same folder when they want to see what a later start of the
 * game finds. Without an engine the files can be read as soon as Save returns; with one they are
 * certain to be there only after the engine is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/NetSystem.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Fills only what decides the file name and the ranking; the rest keeps its defaults, and there
// are no frames.
Replay Finished(int map, int mode, int score, float distance) {
  Replay r;
  r.start.map = map;
  r.start.mode = mode;
  r.summary.score = score;
  r.summary.distance = distance;
  return r;
}

// Sorted, so "best-" files come before "run-" files and the runs stand in order of number.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplayStore, TheBestRunIsTheHigherScoreThenTheLongerDriveAndTheFreeDriveGoesByDistance) {
  const struct {
    int mode;
    int scoreA;
    float distanceA;
    int scoreB;
    float distanceB;
    bool beats;
  } cases[] = {
      {0, 10, 1.0f, 5, 3.0f, true},  {0, 5, 3.0f, 10, 1.0f, false}, {1, 10, 2.0f, 10, 1.0f, true},
      {2, 10, 1.0f, 10, 1.0f, false}, {3, 0, 2.0f, 50, 1.0f, true},
  };
  // In mode 0 a score of 10 beats 5 despite the shorter drive; in mode 1 a tie at 10 goes to the
  // longer one. In mode 3 a distance of 2 beats 1 although the score is 0 against 50. A full tie
  // beats nothing, so the older best stays.
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", score " + std::to_string(c.scoreA));
    RunSummary a;
    a.score = c.scoreA;
    a.distance = c.distanceA;
    RunSummary b;
    b.score = c.scoreB;
    b.distance = c.distanceB;
    EXPECT_EQ(ReplayStore::Beats(a, b, c.mode), c.beats);
  }
}

TEST(ReplayStore, KeepsTheLastTwentyRunsAndTheBestOfEachMapAndMode) {
  TempDir dir;
  ReplayStore store(dir.file("replays"));
  // The best of map 0, mode 1 comes first and so is soon among the runs dropped.
  store.Save(Finished(0, 1, 90, 1.0f));
  // With the save above this makes 25 runs, numbered 1 to 25; keeping 20 leaves 6 to 25. Map 1
  // gets the odd scores up to 23, map 0 the even ones up to 22, which never reach its 90.
  for (int i = 0; i < 24; ++i) store.Save(Finished(i % 2, 1, i, 1.0f));
  const std::vector<std::string> names = Names(store.folder());
  ASSERT_EQ(names.size(), static_cast<size_t>(ReplayStore::kKeptRuns) + 2);
  EXPECT_EQ(names.front(), "best-0-1.lureplay");
  EXPECT_EQ(names[1], "best-1-1.lureplay");
  EXPECT_EQ(names[2], "run-000006.lureplay") << "the oldest five are gone";
  EXPECT_EQ(names.back(), "run-000025.lureplay");
  ASSERT_TRUE(store.Best(0, 1));
  // The run with 90 points was number 1 and its file is gone, so the best has to live in a file of
  // its own.
  EXPECT_EQ(store.Best(0, 1)->summary.score, 90);
  EXPECT_EQ(store.Best(1, 1)->summary.score, 23);
  EXPECT_FALSE(store.Best(1, 2)) << "no run of that mode yet";
  for (const std::string& name : names) EXPECT_FALSE(name.ends_with(".tmp")) << "written beside, renamed over";
}

TEST(ReplayStore, ABestRunThatCannotBePlayedGivesWayToTheNextRun) {
  TempDir dir;
  // A store that lasts for this statement only: nothing it remembers can help the one made below.
  ReplayStore(dir.file("replays")).Save(Finished(0, 0, 50, 1.0f));
  dir.Write("replays/best-0-0.lureplay", "damaged");
  // The next start of the game.
  ReplayStore store(dir.file("replays"));
  store.Save(Finished(0, 0, 5, 1.0f));
  ASSERT_TRUE(store.Best(0, 0));
  // Five points would lose to the 50 of the first run, but a best that cannot be read does not
  // compete.
  EXPECT_EQ(store.Best(0, 0)->summary.score, 5);
  std::string error;
  // Best may answer from memory, so the file is read separately to show that the damaged one was
  // replaced.
  const std::optional<Replay> onDisk = ReplayFile::Read(store.BestFile(0, 0), error);
  ASSERT_TRUE(onDisk) << error;
  EXPECT_EQ(onDisk->summary.score, 5);
}

TEST(ReplayStore, TheBestRunIsReadFromItsFileOnceAndThenKeptInMemory) {
  TempDir dir;
  Replay best = Finished(1, 2, 70, 3.0f);
  // Values other than the defaults, so that a field lost on the way to the file and back would
  // show.
  best.start.car = 4;
  best.ghost = {GhostPose{{1.0f, 2.0f, 3.0f}, {}}, GhostPose{{1.0f, 2.0f, 4.0f}, {}}};
  ReplayStore(dir.file("replays")).Save(best);

  ReplayStore store(dir.file("replays"));
  const std::shared_ptr<const ReplayStore::BestRun> read = store.Best(1, 2);
  fs::remove(store.BestFile(1, 2));
  ASSERT_TRUE(read);
  // Compares the pointers, not the contents: with the file removed, the same object must be handed
  // out again.
  EXPECT_EQ(store.Best(1, 2), read) << "not read again";
  EXPECT_EQ(read->summary, best.summary);
  EXPECT_EQ(read->car, 4);
  EXPECT_EQ(read->ghost, best.ghost);
}

TEST(ReplayStore, RunsSavedWhileTheEngineRunsAreWrittenBesideItAndAllOnDiskOnceItHasGone) {
  TempDir dir;
  ReplayStore store(dir.file("replays"));
  {
    engine::Engine engine;
    engine.AddSystem<engine::NetSystem>();
    // Scores of 0, 10 and 20: each run beats the one before, so the best file is written three
    // times and the last write has to win.
    for (int i = 0; i < 3; ++i) store.Save(Finished(0, 1, 10 * i, 1.0f));
    // In memory at once, whether or not the files are written yet.
    ASSERT_TRUE(store.Best(0, 1));
    EXPECT_EQ(store.Best(0, 1)->summary.score, 20);
  }
  // The closing brace above destroyed the engine, and that must not happen before every pending
  // write is done. The store itself outlives it.
  EXPECT_EQ(Names(store.folder()), (std::vector<std::string>{"best-0-1.lureplay", "run-000001.lureplay",
                                                             "run-000002.lureplay", "run-000003.lureplay"}));
  std::string error;
  const std::optional<Replay> best = ReplayFile::Read(store.BestFile(0, 1), error);
  ASSERT_TRUE(best) << error;
  EXPECT_EQ(best->summary.score, 20);
}

}  // namespace
