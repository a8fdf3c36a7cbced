/*
 * Starts the built game as a separate process and judges it from outside, by its exit code,
 * standard output, standard error, JSON report and the files it leaves behind. Each test makes a
 * temporary folder, which serves as the game's data folder or holds its scripts and logs, so no
 * test sees another's state. The exit codes expected here are 0 for a completed run, 1 for a run
 * that could not start or missed a screenshot, 2 for bad input and 3 for a failed script action.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"

namespace {

// Five seconds at 60 frames a second make 300 frames, and 250 physics steps in the same span mean
// 50 a second, or 0.02 s each. The step count may be one off; the frame count must be exact.
TEST(HeadlessRun, FiveSecondsReportTheGarageWithTheClocks) {
  TempDir dir;
  const LuRun run = RunHeadless(dir.path().string(), {"--seconds", "5"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Stops here when there is no report, since the lookups below need a JSON object.
  ASSERT_TRUE(run.report.is_object()) << run.out;
  EXPECT_EQ(run.report["scene"], "Garage");
  EXPECT_NEAR(run.report["realTime"].get<double>(), 5.0, 1.0 / 60);
  EXPECT_NEAR(run.report["physicsSteps"].get<int>(), 250, 1);
  EXPECT_EQ(run.report["frames"], 300);
  EXPECT_EQ(run.report["timeScale"], 1.0);
  EXPECT_TRUE(run.report["prefs"].is_object());
}

TEST(HeadlessRun, WithNoDisplayTheWindowedGameSaysHowToPlayHeadless) {
  TempDir dir;
  // The game's own environment only: it finds no display to draw on.
  const LuRun run = RunLu({"--data-dir", dir.path().string(), "--seconds", "1"},
                          {.env = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}});
  EXPECT_EQ(run.exitCode, 1);
  // One thing said, and nothing of a window drawn offscreen.
  EXPECT_EQ(run.out, "");
  // The whole text is compared, so rewording the message or its example commands means changing
  // this test too.
  EXPECT_EQ(run.err,
            "lu: there is no display to open the game's window on\n"
            "Play headless instead:   ./run --headless --run 0:0 --autopilot --seconds 60 --report -\n"
            "or take a picture of it: ./run --headless --run 0:0 --autopilot --seconds 10 --screenshot 10:shot.png\n");
}

TEST(HeadlessRun, BadInputExitsNonZeroSayingWhatIsWrongBeforeTouchingTheDataFolder) {
  TempDir dir;
  const std::string badScript = dir.Write("bad.jsonl", "{\"at\": 1, \"fly\": true}\n");
  const std::string backwards = dir.Write("back.jsonl", "{\"at\": 2, \"quit\": true}\n{\"at\": 1, \"quit\": true}\n");
  // This path is never created, so paths below it have no parent folder.
  const std::string missing = dir.file("missing");
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--script", dir.file("missing.jsonl")}, "cannot read the script \"" + dir.file("missing.jsonl") + "\": it does not exist"},
      {{"--script", dir.path().string()}, "cannot read the script \"" + dir.path().string() + "\": it is a folder"},
      {{"--script", badScript}, "bad.jsonl:1: needs exactly one action"},
      {{"--script", backwards}, "back.jsonl:2: \"at\" goes back in time"},
      {{"--log", missing + "/log.txt", "--seconds", "100"}, "--log: the folder \"" + missing + "\" does not exist"},
      {{"--events", missing + "/e.txt"}, "--events: the folder \"" + missing + "\" does not exist"},
      {{"--screenshot", "1:" + missing + "/a.png"}, "--screenshot: the folder \"" + missing + "\" does not exist"},
      {{"--seconds", "5", "--screenshot", "6:" + dir.file("a.png")}, "--screenshot at 6 s is past the end of the run"},
      {{"--screenshot", "1:" + dir.file("a.jpg")}, "does not end in .png"},
      {{"--log", "-"}, "only one of --report, --log and --events can write to standard output"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    // A fresh folder for each case, so that the emptiness check below speaks of this run alone.
    TempDir data;
    // The last case passes only "--log -", which is allowed by itself; it clashes here because the
    // report already goes to standard output.
    const LuRun run = RunHeadless(data.path().string(), c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
  }
  // A report that cannot be written fails too, before the run rather than after it.
  TempDir data;
  // RunLu is used because the command line gives its own --report, pointing at a file instead of
  // standard output.
  const LuRun run = RunLu({"--headless", "--data-dir", data.path().string(), "--report", missing + "/r.json"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "lu: --report: the folder \"" + missing + "\" does not exist\n");
  EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

// A failed action ends the run at once: the report shows about 0.5 s although --seconds allowed 2,
// and it is still written.
TEST(HeadlessRun, AScriptTapOnAControlNobodyShowsFailsAndIsLogged) {
  TempDir dir;
  const std::string script = dir.Write("s.jsonl", "{\"at\": 0.5, \"tap\": \"btnNowhere\"}\n");
  const LuRun run =
      RunHeadless(dir.path().string(), {"--script", script, "--seconds", "2", "--log", dir.file("log.txt")});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.err.find("no visible control is named \"btnNowhere\""), std::string::npos) << run.err;
  // The run may stop one 1/60 s frame away from the action's time; the extra 1e-9 absorbs rounding
  // when it is exactly one frame off.
  EXPECT_NEAR(run.report["realTime"].get<double>(), 0.5, 1.0 / 60 + 1e-9);
  std::stringstream log;
  log << std::ifstream(dir.file("log.txt")).rdbuf();
  EXPECT_NE(log.str().find("[E] Script: " + script + ":1: no visible control"), std::string::npos) << log.str();
}

// With no --seconds the options hold no end to compare the screenshot with, so the miss comes to
// light only once the script quits at 1 s.
TEST(HeadlessRun, ARunThatEndsBeforeAScreenshotIsDueFails) {
  TempDir dir;
  const std::string script = dir.Write("s.jsonl", "{\"at\": 1, \"quit\": true}\n");
  const LuRun run = RunHeadless(dir.path().string(), {"--script", script, "--screenshot", "3:" + dir.file("late.png")});
  EXPECT_EQ(run.exitCode, 1);
  // The prefix fits an end on the frame at 1 s or on the next one, at about 1.017 s.
  EXPECT_TRUE(run.err.starts_with("lu: the run ended at 1.0")) << run.err;
  EXPECT_TRUE(run.err.ends_with(" s, before the screenshot at 3 s (" + dir.file("late.png") + ")\n")) << run.err;
  EXPECT_TRUE(run.report.is_object());
  EXPECT_FALSE(std::filesystem::exists(dir.file("late.png")));
}

// The quit action is the only end this run is given, as no --seconds is passed.
TEST(HeadlessRun, QuitActionEndsTheRunAndTheStoreLivesInTheDataFolder) {
  TempDir dir;
  const std::string script = dir.Write("s.jsonl", "{\"at\": 1, \"quit\": true}\n");
  const LuRun run = RunHeadless(dir.path().string(), {"--script", script});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NEAR(run.report["realTime"].get<double>(), 1.0, 1.0 / 60 + 1e-9);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db"));
}

}  // namespace
