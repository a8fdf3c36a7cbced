#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"

namespace {

TEST(HeadlessRun, FiveSecondsReportTheGarageWithTheClocks) {
  TempDir dir;
  const LuRun run = RunHeadless(dir.path().string(), {"--seconds", "5"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(run.report.is_object()) << run.out;
  EXPECT_EQ(run.report["scene"], "Garage");
  EXPECT_NEAR(run.report["realTime"].get<double>(), 5.0, 1.0 / 60);
  EXPECT_NEAR(run.report["physicsSteps"].get<int>(), 250, 1);
  EXPECT_EQ(run.report["frames"], 300);
  EXPECT_EQ(run.report["timeScale"], 1.0);
  EXPECT_TRUE(run.report["prefs"].is_object());
}

TEST(HeadlessRun, WithNoDisplayTheWindowedGameSaysHowToPlayHeadless) {
  // This test's own process only: the game it starts finds no display to draw on.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  TempDir dir;
  const LuRun run = RunLu({"--data-dir", dir.path().string(), "--seconds", "1"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("there is no display to open the game's window on"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("./run --headless"), std::string::npos) << run.err;
}

TEST(HeadlessRun, BadInputExitsNonZeroSayingWhatIsWrong) {
  TempDir dir;
  const std::string badScript = dir.Write("bad.jsonl", "{\"at\": 1, \"fly\": true}\n");
  const struct {
    std::vector<std::string> args;
    int code;
    const char* says;
  } cases[] = {
      {{"--bogus"}, 2, "unknown option \"--bogus\""},
      {{"--script", dir.file("missing.jsonl")}, 2, "cannot read the script"},
      {{"--script", badScript}, 2, "bad.jsonl:1: needs exactly one action"},
  };
  for (const auto& c : cases) {
    const LuRun run = RunHeadless(dir.path().string(), c.args);
    EXPECT_EQ(run.exitCode, c.code) << c.args[0];
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

TEST(HeadlessRun, AScriptTapOnAControlNobodyShowsFailsAndIsLogged) {
  TempDir dir;
  const std::string script = dir.Write("s.jsonl", "{\"at\": 0.5, \"tap\": \"btnNowhere\"}\n");
  const LuRun run =
      RunHeadless(dir.path().string(), {"--script", script, "--seconds", "2", "--log", dir.file("log.txt")});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.err.find("no visible control is named \"btnNowhere\""), std::string::npos) << run.err;
  EXPECT_NEAR(run.report["realTime"].get<double>(), 0.5, 1.0 / 60 + 1e-9);
  std::stringstream log;
  log << std::ifstream(dir.file("log.txt")).rdbuf();
  EXPECT_NE(log.str().find("[E] Script: " + script + ":1: no visible control"), std::string::npos) << log.str();
}

TEST(HeadlessRun, QuitActionEndsTheRunAndTheStoreLivesInTheDataFolder) {
  TempDir dir;
  const std::string script = dir.Write("s.jsonl", "{\"at\": 1, \"quit\": true}\n");
  const LuRun run = RunHeadless(dir.path().string(), {"--script", script});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NEAR(run.report["realTime"].get<double>(), 1.0, 1.0 / 60 + 1e-9);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db"));
}

}  // namespace
