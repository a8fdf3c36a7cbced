/*
 * Plays the game as a separate headless process and checks its report to show that the ghost
 * repeats the recorded best run without disturbing the live one. A first run leaves a record in
 * one data folder, which is copied to a second where the ghost is switched on. The same drive then
 * runs in both folders and the reports are compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/replay/ReplayFile.h"
#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The ghost switch in the settings window, as a player turns it on.
void TurnTheGhostOn(const TempDir& data) {
  // The last tap comes at 1 second and the run ends at 1.2, which leaves it time to take effect.
  const std::string script = data.Write("ghost.jsonl", "{\"at\": 0.2, \"tap\": \"btnGDPRClose\"}\n{\"at\": 0.5, \"tap\": \"btnSet\"}\n{\"at\": 1, \"tap\": \"btnGhost\"}\n");
  const LuRun run = RunHeadless(data.path().string(), {"--script", script, "--seconds", "1.2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.report["prefs"]["STR_GHOST"], "true");
}

TEST(GhostScenario, TheGhostDrivesTheBestRunStepByStepAndTheLiveRunGoesAsItWouldWithoutIt) {
  TempDir off;
  const LuRun best = RunHeadless(off.path().string(), {"--run", "0:3", "--autopilot", "--seed", "3", "--seconds", "30"});
  ASSERT_EQ(best.exitCode, 0) << best.err;
  TempDir on;
  // Copied before the switch is turned on, so both folders hold the same record and the first
  // stays without a ghost.
  fs::copy(off.path(), on.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  TurnTheGhostOn(on);
  std::string error;
  const std::optional<Replay> record = ReplayFile::Read((on.path() / "replays" / "best-0-3.lureplay").string(), error);
  ASSERT_TRUE(record) << error;

  // Another drive on the same road and mode, once without the ghost and once with it.
  const std::vector<std::string> drive{"--run", "0:3", "--autopilot", "--seed", "9", "--seconds", "12"};
  const LuRun without = RunHeadless(off.path().string(), drive);
  const LuRun with = RunHeadless(on.path().string(), drive);
  ASSERT_EQ(without.exitCode, 0) << without.err;
  ASSERT_EQ(with.exitCode, 0) << with.err;
  for (const char* section : {"run", "player", "police", "traffic", "input", "screens", "physicsSteps"}) {
    SCOPED_TRACE(section);
    EXPECT_EQ(with.report[section], without.report[section]);
  }
  EXPECT_FALSE(without.report["ghost"]["shown"].get<bool>()) << "off unless switched on";

  const json& ghost = with.report["ghost"];
  ASSERT_TRUE(ghost["shown"].get<bool>()) << ghost.dump();
  const int64_t step = ghost["step"].get<int64_t>();
  ASSERT_GT(step, 0);
  ASSERT_LE(step, static_cast<int64_t>(record->ghost.size()));
  // Steps count from 1 and poses from 0, so after step 1 the ghost stands at ghost[0].
  const GhostPose& pose = record->ghost[static_cast<size_t>(step - 1)];
  EXPECT_EQ(ghost["position"], json::array({pose.position.x, pose.position.y, pose.position.z}))
      << "where the best run was after as many steps";
  EXPECT_NE(ghost["position"], with.report["player"]["position"]) << "a drive of its own";
}

}  // namespace
