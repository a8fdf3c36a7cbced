/*
 * Plays whole runs by launching the game headless with command-line arguments, then checks its
 * exit code, its error text and the JSON report it leaves. Input comes from a small script file of
 * timed presses and tilts, from the autopilot, or not at all. Tests that read the report first
 * assert exit code 0, so a failed launch stops there with its error text. Stored preferences live
 * in the temporary folder given to the launch: a new folder starts a new profile, and launches
 * sharing one continue the same profile.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// A key the game never stored gives the fallback, so a test that must tell "unset" from 0 asks
// contains() instead.
int Pref(const json& report, const std::string& key, int fallback = 0) {
  const json& prefs = report["prefs"];
  return prefs.contains(key) ? prefs[key].get<int>() : fallback;
}

// Takes in the whole file at once; a log that is absent or empty gives an empty string.
std::string Log(const TempDir& dir) {
  std::stringstream text;
  text << std::ifstream(dir.file("log.txt")).rdbuf();
  return text.str();
}

// A run started from the command line with the throttle held from the start.
LuRun FlatOut(const TempDir& dir, const std::string& run, int seconds, int seed) {
  // The press is never released, so the throttle stays down from 0.1 s to the end of the launch.
  const std::string script = dir.Write("throttle.jsonl", "{\"at\": 0.1, \"press\": \"btnThrottleG\"}\n");
  return RunHeadless(dir.path().string(), {"--run", run, "--seed", std::to_string(seed), "--script", script,
                                           "--seconds", std::to_string(seconds), "--log", dir.file("log.txt")});
}

TEST(RunScenario, ATimedRunWithNoInputEndsByTheClock) {
  TempDir dir;
  const LuRun run = RunHeadless(dir.path().string(), {"--run", "1:2", "--seconds", "120"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json& r = run.report;
  EXPECT_EQ(r["scene"], "Play1");
  EXPECT_EQ(r["currentMap"], 1);
  EXPECT_EQ(r["maps"][1]["type"], 2);
  EXPECT_FALSE(r["run"]["police"].get<bool>());
  EXPECT_EQ(r["run"]["time"], 0);
  // The over flag marks a crash. Running out of time leaves it false and shows itself through the
  // stopped time scale and the "timeout" panel.
  EXPECT_FALSE(r["run"]["over"].get<bool>());
  EXPECT_EQ(r["timeScale"], 0.0);
  EXPECT_EQ(r["screens"]["overPanel"], "timeout");
  EXPECT_EQ(r["screens"]["hud"]["txtTime"], "0");
  EXPECT_TRUE(r["screens"]["hud"]["imgTime"].get<bool>());
  // With no input the car rolls at 28 km/h and passes nothing; the clock ran for at least its 60 s.
  EXPECT_NEAR(r["player"]["CurrentSpeed"].get<double>(), 28.0, 1e-3);
  EXPECT_EQ(r["run"]["score"], 0);
  EXPECT_GE(r["realTime"].get<double>(), 60.0);
  EXPECT_EQ(Pref(r, "STR_COINS"), 1000);
}

TEST(RunScenario, ACrashInEachScoredModeKeepsTheBestUnderItsOwnKeyAndPaysTheCoins) {
  for (int mode : {0, 1, 2}) {
    // One folder serves all four seeds of a mode, so best and coins build up from launch to
    // launch. The next mode gets a new folder, which is why the other modes' keys must be absent
    // below.
    TempDir dir;
    const std::string key = "STR_TYPESCORE" + std::to_string(mode);
    int best = 0;
    int coins = 1000;
    // Driving flat out without steering, about half the runs pass a car before the first crash.
    for (int seed : {3, 4, 5, 6}) {
      const LuRun run = FlatOut(dir, "0:" + std::to_string(mode), 90, seed);
      ASSERT_EQ(run.exitCode, 0) << run.err;
      const json& r = run.report;
      ASSERT_TRUE(r["run"]["over"].get<bool>()) << "mode " << mode << " seed " << seed << ": no crash";
      EXPECT_EQ(r["screens"]["overPanel"], "crash");
      EXPECT_EQ(r["timeScale"], 0.0) << "the crash panel stops the game";
      // The launch before left its best and coins in the store; this one read them back.
      const int score = r["run"]["score"];
      // The expected store is carried along beside the game's own. With scores 5, 0, 10 the best
      // goes 5, 5, 10; with 1, 0, 2 passes the coins go 1014, 1014, 1042.
      best = std::max(best, score);
      coins += r["run"]["coins"].get<int>();
      EXPECT_EQ(Pref(r, key), best) << mode;
      EXPECT_EQ(r["profile"]["score" + std::to_string(mode)], best);
      EXPECT_EQ(r["screens"]["over"]["txtHightScore"], std::to_string(best));
      EXPECT_EQ(Pref(r, "STR_COINS"), coins);
      EXPECT_EQ(r["profile"]["coins"], coins);
      for (int other : {0, 1, 2}) {
        if (other != mode) {
          EXPECT_FALSE(r["prefs"].contains("STR_TYPESCORE" + std::to_string(other)));
        }
      }
      // Each pass pays 14 coins and 5 points, so 3 passes must give 42 and 15.
      EXPECT_EQ(r["run"]["coins"].get<int>(), 14 * r["run"]["miss"].get<int>());
      EXPECT_EQ(r["run"]["score"].get<int>(), 5 * r["run"]["miss"].get<int>());
    }
    // Without a single pass, every sum above would hold with zeros and prove nothing about paying
    // or keeping a best.
    EXPECT_GT(coins, 1000) << "mode " << mode << ": neither run passed a car";
  }
}

TEST(RunScenario, AFreeDriveNeverEnds) {
  TempDir dir;
  const LuRun run = FlatOut(dir, "0:3", 150, 3);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json& r = run.report;
  EXPECT_FALSE(r["run"]["over"].get<bool>());
  EXPECT_TRUE(r["screens"]["overPanel"].is_null());
  EXPECT_EQ(r["timeScale"], 1.0);
  EXPECT_GT(r["run"]["distance"].get<double>(), 3.0);
  EXPECT_GT(r["run"]["miss"].get<int>(), 0);
  // Asks for the key itself, since Pref would hide an absent one behind its fallback.
  EXPECT_FALSE(r["prefs"].contains("STR_COINS")) << "no run ended, so no coins were paid";
}

TEST(RunScenario, ARunNeedsAnExistingMapAndMode) {
  TempDir dir;
  // The mode is valid here and the map is valid in the launch below, so each error can only come
  // from the part under test.
  const LuRun noMap = RunHeadless(dir.path().string(), {"--run", "2:0", "--seconds", "1"});
  EXPECT_EQ(noMap.exitCode, 2);
  EXPECT_NE(noMap.err.find("--run: there is no map 2"), std::string::npos) << noMap.err;
  const LuRun noMode = RunHeadless(dir.path().string(), {"--run", "0:4"});
  EXPECT_EQ(noMode.exitCode, 2);
  EXPECT_NE(noMode.err.find("--run needs MAP:MODE"), std::string::npos) << noMode.err;
}

TEST(RunScenario, AScriptDrivesTheCarThroughTheHudControlsAndTheTilt) {
  const struct {
    const char* what;
    const char* script;
    // Each launch stops soon after its last scripted event, while the effect can still be seen:
    // the nitro is checked half a second after the press, still held.
    double seconds;
    std::function<void(const json& player)> check;
  } cases[] = {
      {"tilt right", "{\"at\": 5, \"tilt\": [0.05, 0, -0.998]}\n", 6.0,
       [](const json& player) { EXPECT_GT(player["position"][0].get<double>(), 2.5); }},
      {"nitro", "{\"at\": 8, \"press\": \"btnFull\"}\n", 8.5,
       [](const json& player) {
         EXPECT_TRUE(player["useFull"].get<bool>());
         // The boost adds 20 km/h while it burns, so this car's top speed without it is 111.
         EXPECT_EQ(player["MaxSpeed"], 131.0);
       }},
      {"brake", "{\"at\": 7, \"release\": \"btnThrottleG\"}\n{\"at\": 7, \"press\": \"btnBrakeG\"}\n", 8.0,
       [](const json& player) { EXPECT_NEAR(player["CurrentSpeed"].get<double>(), 28.0, 1e-3); }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string script =
        dir.Write("s.jsonl", std::string("{\"at\": 0.1, \"press\": \"btnThrottleG\"}\n") + c.script);
    // Mode 3 is the free drive, which no crash can end, so traffic cannot cut a case short before
    // its check.
    const LuRun run =
        RunHeadless(dir.path().string(), {"--run", "0:3", "--script", script, "--seconds", std::to_string(c.seconds)});
    ASSERT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
    c.check(run.report["player"]);
  }
}

// A tilt no phone reports reaches the car within the sensor's range, or not at all, with one line
// in the log for however many frames it lasts.
TEST(RunScenario, AnAbsurdTiltInAScriptIsClampedOrDroppedWithOneLogLine) {
  const struct {
    const char* tilt;
    const char* line;
    bool steers;  // right, to the barrier
  } cases[] = {
      {"[1e39, 0, -1]", "[W] Input: acceleration (inf, 0, -1) g is not a finite number; dropped", false},
      {"[1e30, 0, -1]", "[W] Input: acceleration (1e+30, 0, -1) g is beyond the sensor's range; clamped to (16, 0, -1)",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tilt);
    TempDir dir;
    const std::string script = dir.Write("tilt.jsonl", std::string("{\"at\": 0.1, \"press\": \"btnThrottleG\"}\n") +
                                                           "{\"at\": 5, \"tilt\": " + c.tilt + "}\n");
    const LuRun run = RunHeadless(dir.path().string(), {"--run", "0:3", "--script", script, "--seconds", "12",
                                                        "--log", dir.file("log.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json& player = run.report["player"];
    // JSON has no NaN or infinity and the library writes them as null, so a position spoiled by
    // the tilt would fail here before it is read as a number.
    for (int axis = 0; axis < 3; ++axis) ASSERT_TRUE(player["position"][axis].is_number_float()) << player.dump();
    EXPECT_GT(run.report["run"]["distance"].get<double>(), 0.1);
    const double x = player["position"][0].get<double>();
    // The clamped tilt still steers right, past 2.5; the dropped one must leave the car short of
    // that.
    EXPECT_EQ(x > 2.5, c.steers) << x;
    EXPECT_LT(x, 7.25) << "the barrier holds the car";
    std::vector<std::string> input;
    std::istringstream lines(Log(dir));
    for (std::string line; std::getline(lines, line);) {
      if (line.find("Input: ") != std::string::npos) input.push_back(line);
    }
    // Comparing the whole list also proves the count: the tilt lasts from 5 s to 12 s, yet exactly
    // one line may mention it.
    EXPECT_EQ(input, (std::vector<std::string>{std::string(c.line) + " (later ones are not logged)"}));
  }
}

// With a home folder of its own and no sound server to be found, a headless run neither looks for
// the server (which would write into the home folder) nor lets a sound library speak.
TEST(RunScenario, AHeadlessRunLooksForNoSoundServerOrDevice) {
  TempDir home;
  TempDir data;
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Copied before the environment changes, because the pointer may not outlive unsetenv.
  // Afterwards the pointer only tells whether the variable was set at all.
  const std::string savedRuntime = runtime ? runtime : "";
  setenv("HOME", home.path().c_str(), 1);
  unsetenv("XDG_RUNTIME_DIR");
  const LuRun run = RunHeadless(data.path().string(), {"--run", "0:1", "--seconds", "3"});
  // Restored before the first assertion, which would leave the test early and pass the temporary
  // home on to later tests in this process.
  setenv("HOME", savedHome.c_str(), 1);
  if (runtime) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(home.path() / ".config" / "pulse"));
  EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("AL lib"), std::string::npos) << run.err;
}

// Ten minutes of the autopilot in a mode: clean logs, an intact pool, and the driving it is for.
class AutopilotScenario : public testing::TestWithParam<int> {};

TEST_P(AutopilotScenario, DrivesTenMinutesCleanly) {
  const int mode = GetParam();
  TempDir dir;
  const LuRun run =
      RunHeadless(dir.path().string(), {"--run", "0:" + std::to_string(mode), "--autopilot", "--seconds", "600",
                                        "--log", dir.file("log.txt"), "--events", dir.file("events.txt")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json& r = run.report;
  const std::string log = Log(dir);
  EXPECT_EQ(log.find("[E]"), std::string::npos) << log;
  EXPECT_EQ(log.find("[W]"), std::string::npos) << log;
  EXPECT_TRUE(r["traffic"]["poolIntact"].get<bool>());
  const json& pilot = r["autopilot"];
  std::cout << "[ autopilot ] mode " << mode << ": " << pilot.dump() << "\n";
  EXPECT_GT(pilot["closePasses"].get<int>(), 10) << pilot.dump();
  EXPECT_LE(pilot["crashes"].get<int>(), 5) << pilot.dump();
  if (mode == 2) {
    // Timed runs end mostly by the clock.
    EXPECT_GT(pilot["timeOuts"].get<int>(), pilot["crashes"].get<int>()) << pilot.dump();
  } else {
    // A timed run starts with only 60 s on its clock, so two minutes without a crash is asked only
    // of the other modes.
    EXPECT_GE(pilot["longestRun"].get<double>(), 120.0) << pilot.dump();
  }
}

// The mode number indexes the table, so a mode added to the values below needs a name here too.
// googletest accepts only unique names of letters, digits and underscores.
std::string ModeName(const testing::TestParamInfo<int>& mode) {
  static const char* const names[] = {"One", "Two", "Timer", "No"};
  return names[mode.param];
}

INSTANTIATE_TEST_SUITE_P(EveryMode, AutopilotScenario, testing::Values(0, 1, 2, 3), ModeName);

TEST(RunScenario, TheSameSeedPlaysTheSameRunBitForBit) {
  // Separate folders keep the second launch from starting with what the first one stored.
  TempDir first;
  TempDir second;
  const std::vector<std::string> args = {"--run", "1:1", "--autopilot", "--seed", "11", "--seconds", "60"};
  const LuRun a = RunHeadless(first.path().string(), args);
  const LuRun b = RunHeadless(second.path().string(), args);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  // Compares the printed output as text, so a difference in the last printed digit of any number
  // fails.
  EXPECT_EQ(a.out, b.out);
  // Makes sure traffic was on the road, so the match covers more than an empty one.
  EXPECT_GT(a.report["traffic"]["cars"].size(), 0u);
}

}  // namespace
