/*
 * Checks how RunOptions turns command-line arguments into settings, in two stages. Parse reads the
 * flags and refuses values or combinations that are wrong by themselves; CheckOutputs then looks
 * at the disk to see whether the output files have a folder to go into. Both report a refusal by a
 * false result and a reason in the error string, which the tests compare in full. Only the
 * CheckOutputs test needs real files, so it works in a temporary folder.
 */
#include <gtest/gtest.h>

#include "app/RunOptions.h"

#include <filesystem>

#include "tests/support/TempDir.h"

namespace {

// "--set" splits at the first equals sign only: "a=b=c" gives key "a" with value "b=c", and "x="
// gives "x" with an empty value.
TEST(RunOptions, ReadsEveryFlag) {
  std::string error;
  const auto o = RunOptions::Parse({"--headless", "--data-dir", "/tmp/d", "--seed", "7", "--set", "a=b=c",
                                    "--set", "x=", "--seconds", "2.5", "--script", "s.jsonl", "--report",
                                    "-", "--log", "l.txt", "--events", "e.txt"},
                                   error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->seed, 7u);
  // The size is asserted first because the next lines index into the list.
  ASSERT_EQ(o->settings.size(), 2u);
  EXPECT_EQ(o->settings[0], (std::pair<std::string, std::string>{"a", "b=c"}));
  EXPECT_EQ(o->settings[1], (std::pair<std::string, std::string>{"x", ""}));
  EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
  EXPECT_EQ(o->scriptFile, "s.jsonl");
  EXPECT_EQ(o->reportFile, "-");
  EXPECT_EQ(o->logFile, "l.txt");
  EXPECT_EQ(o->eventsFile, "e.txt");
}

// "1:2" is map 1, mode 2. Without the flag the run stays unset, which differs from map 0, mode 0.
TEST(RunOptions, ADirectRunNamesTheMapAndTheMode) {
  std::string error;
  const auto o = RunOptions::Parse({"--run", "1:2", "--autopilot"}, error);
  ASSERT_TRUE(o) << error;
  ASSERT_TRUE(o->run);
  EXPECT_EQ(o->run->map, 1);
  EXPECT_EQ(o->run->mode, 2);
  EXPECT_TRUE(o->autopilot);
  // No arguments at all is a valid command line.
  const auto plain = RunOptions::Parse({}, error);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->run);
  EXPECT_FALSE(plain->autopilot);
}

// The argument after a flag is taken as its value even when it starts with a dash, so "--seconds
// -1" is refused for the number and not for a missing value. Modes stop at 3, making "0:4" the
// first one refused. The screenshot's time is compared with --seconds whichever comes first on the
// command line, as the two cases in opposite order show.
TEST(RunOptions, RejectsBadFlagsWithTheReason) {
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"--fast"}, "unknown option \"--fast\""},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--seconds", "-1"}, "--seconds needs a non-negative number, not \"-1\""},
      {{"--seconds", "5s"}, "--seconds needs a non-negative number, not \"5s\""},
      {{"--seed", "x"}, "--seed needs a non-negative integer, not \"x\""},
      {{"--set", "novalue"}, "--set needs KEY=VALUE, not \"novalue\""},
      {{"--set", "=v"}, "--set needs KEY=VALUE, not \"=v\""},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--run"}, "--run needs a value"},
      {{"--run", "1"}, "--run needs MAP:MODE with a mode from 0 to 3, not \"1\""},
      {{"--run", ":2"}, "--run needs MAP:MODE with a mode from 0 to 3, not \":2\""},
      {{"--run", "0:"}, "--run needs MAP:MODE with a mode from 0 to 3, not \"0:\""},
      {{"--run", "0:4"}, "--run needs MAP:MODE with a mode from 0 to 3, not \"0:4\""},
      {{"--run", "-1:0"}, "--run needs MAP:MODE with a mode from 0 to 3, not \"-1:0\""},
      {{"--run", "0:1x"}, "--run needs MAP:MODE with a mode from 0 to 3, not \"0:1x\""},
      {{"--screenshot", "5:shot.jpg"}, "--screenshot writes PNG pictures: \"shot.jpg\" does not end in .png"},
      {{"--screenshot", "5:png"}, "--screenshot writes PNG pictures: \"png\" does not end in .png"},
      {{"--screenshot", "5:-"}, "--screenshot writes PNG pictures: \"-\" does not end in .png"},
      {{"--seconds", "10", "--screenshot", "10.5:a.png"},
       "--screenshot at 10.5 s is past the end of the run at 10 s (--seconds)"},
      {{"--screenshot", "12:a.png", "--seconds", "4"}, "--screenshot at 12 s is past the end of the run at 4 s (--seconds)"},
      {{"--report", "-", "--log", "-"}, "only one of --report, --log and --events can write to standard output (\"-\")"},
      {{"--events", "-", "--log", "-"}, "only one of --report, --log and --events can write to standard output (\"-\")"},
  };
  for (const auto& c : cases) {
    // A case may hold a lone flag, such as "--fast", so the second argument is looked at only when
    // it exists.
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    std::string error;
    EXPECT_FALSE(RunOptions::Parse(c.args, error));
    EXPECT_EQ(error, c.reason);
  }
}

TEST(RunOptions, AScreenshotMayFallOnTheLastFrameAndAnyOneStreamOnStandardOutput) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--seconds", "10", "--screenshot", "10:a.PNG", "--screenshot", "2:b.png"},
           {"--log", "-"},
           {"--events", "-", "--report", "r.json"}}) {
    SCOPED_TRACE(args[0]);
    std::string error;
    EXPECT_TRUE(RunOptions::Parse(args, error)) << error;
  }
}

// Each case must parse, even with a missing folder, because Parse leaves the disk alone; the
// refusal has to come from CheckOutputs.
TEST(RunOptions, OutputsAreCheckedBeforeTheRun) {
  TempDir dir;
  // Serves twice: as an output that already exists, which is accepted, and as a plain file
  // standing where a parent folder should be, which is reported as a folder that does not exist.
  const std::string existing = dir.Write("old.json", "{}");
  const std::string folder = dir.file("folder");
  std::filesystem::create_directory(folder);
  const std::string missing = dir.file("missing");
  const struct {
    std::vector<std::string> args;
    std::string reason;  // empty: fine
  } cases[] = {
      {{"--report", "-", "--log", dir.file("new.txt"), "--events", existing}, ""},
      {{"--report", missing + "/r.json"}, "--report: the folder \"" + missing + "\" does not exist"},
      {{"--log", missing + "/l.txt"}, "--log: the folder \"" + missing + "\" does not exist"},
      {{"--events", missing + "/e.txt"}, "--events: the folder \"" + missing + "\" does not exist"},
      {{"--screenshot", "1:" + dir.file("a.png"), "--screenshot", "2:" + missing + "/b.png"},
       "--screenshot: the folder \"" + missing + "\" does not exist"},
      {{"--report", folder}, "--report: \"" + folder + "\" is a folder"},
      {{"--report", existing + "/r.json"}, "--report: the folder \"" + existing + "\" does not exist"},
  };
  for (const auto& c : cases) {
    // Traces the value instead of the flag, since several cases begin with --report.
    SCOPED_TRACE(c.args[1]);
    std::string error;
    const std::optional<RunOptions> o = RunOptions::Parse(c.args, error);
    ASSERT_TRUE(o) << error;
    // An empty reason means the check must succeed, and the next line then requires that the error
    // was left empty. In the case with two screenshots the first path is fine and the second is
    // not, so looking at the first alone would fail here.
    EXPECT_EQ(o->CheckOutputs(error), c.reason.empty());
    EXPECT_EQ(error, c.reason);
  }
}

}  // namespace
