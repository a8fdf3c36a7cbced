#include <gtest/gtest.h>

#include "app/RunOptions.h"

namespace {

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
  ASSERT_EQ(o->settings.size(), 2u);
  EXPECT_EQ(o->settings[0], (std::pair<std::string, std::string>{"a", "b=c"}));
  EXPECT_EQ(o->settings[1], (std::pair<std::string, std::string>{"x", ""}));
  EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
  EXPECT_EQ(o->scriptFile, "s.jsonl");
  EXPECT_EQ(o->reportFile, "-");
  EXPECT_EQ(o->logFile, "l.txt");
  EXPECT_EQ(o->eventsFile, "e.txt");
}

TEST(RunOptions, ADirectRunNamesTheMapAndTheMode) {
  std::string error;
  const auto o = RunOptions::Parse({"--run", "1:2", "--autopilot"}, error);
  ASSERT_TRUE(o) << error;
  ASSERT_TRUE(o->run);
  EXPECT_EQ(o->run->map, 1);
  EXPECT_EQ(o->run->mode, 2);
  EXPECT_TRUE(o->autopilot);
  const auto plain = RunOptions::Parse({}, error);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->run);
  EXPECT_FALSE(plain->autopilot);
}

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
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(RunOptions::Parse(c.args, error));
    EXPECT_EQ(error, c.reason);
  }
}

}  // namespace
