/*
 * Runs the program headless on scripted input and checks the JSON report it gives at the end. A
 * test writes a script of timed actions, one JSON object per line, starts a run with it for a set
 * number of seconds and then reads the final state. The report holds only that last moment, so the
 * length of the run decides what can be seen, such as a drag half done or a load not yet finished.
 * Where the order of events matters, the log file is read instead.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// A file that cannot be opened gives an empty string, in which the searches below find nothing.
std::string Read(const std::string& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// Switches to the button scheme in the pause screen's settings, as a player would, by 1.5 s.
const char* const kButtonScheme =
    "{\"at\": 0.5, \"tap\": \"btnPause\"}\n"
    "{\"at\": 0.7, \"tap\": \"btnShowSet\"}\n"
    "{\"at\": 0.9, \"select\": \"dropControl\", \"index\": 1}\n"
    "{\"at\": 1.1, \"tap\": \"btnCloseSet\"}\n"
    "{\"at\": 1.3, \"tap\": \"btnResume\"}\n";

TEST(RunScreensScenario, TwoFingersSteerAndAccelerateAtOnce) {
  TempDir dir;
  // Both buttons go down at the same moment and are never released, so they are still held when
  // the run stops at 4.5 s.
  const std::string script = dir.Write("s.jsonl", std::string(kButtonScheme) +
                                                      "{\"at\": 4, \"press\": \"btnThrottleA\"}\n"
                                                      "{\"at\": 4, \"press\": \"btnSteerRight\"}\n");
  const LuRun run = RunHeadless(dir.path().string(), {"--run", "0:3", "--script", script, "--seconds", "4.5"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json& r = run.report;
  EXPECT_EQ(r["prefs"]["STR_CONTROL"], 1);
  EXPECT_EQ(r["input"]["scheme"], "buttons");
  EXPECT_EQ(r["input"]["motorInput"], 1.0);
  EXPECT_EQ(r["input"]["steerInput"], 1.0) << "full lock after half a second";
  // Both held together: the car gathered speed while it moved right of its lane.
  EXPECT_GT(r["player"]["CurrentSpeed"].get<double>(), 28.0 + 3.6 * 2.5 * 0.4);
  // The car's sideways position is compared with that of its spawn point, the first of the
  // coordinates.
  EXPECT_GT(r["player"]["position"][0].get<double>(), r["run"]["spawnParentTemp"][0].get<double>() + 1.0);
  // A hidden button is left out of the report altogether, so a count of 0 means hidden.
  EXPECT_EQ(r["ui"]["GameView"]["buttons"].count("btnThrottleA"), 1u);
  EXPECT_EQ(r["ui"]["GameView"]["buttons"].count("btnThrottleG"), 0u) << "the tilt scheme's pedals are hidden";
}

TEST(RunScreensScenario, PausingShowsTheRunSoFarAndStopsTheClock) {
  TempDir dir;
  // The clock starts at 60, so a pause at 6 s should leave it near 54, although the program goes
  // on until 8 s.
  const std::string script = dir.Write("s.jsonl", "{\"at\": 6, \"tap\": \"btnPause\"}\n");
  const LuRun run = RunHeadless(dir.path().string(), {"--run", "1:2", "--script", script, "--seconds", "8"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json& r = run.report;
  EXPECT_EQ(r["timeScale"], 0.0);
  EXPECT_EQ(r["run"]["GameState"], "PAUSE");
  ASSERT_TRUE(r["ui"].contains("PauseView"));
  EXPECT_FALSE(r["ui"].contains("GameView"));
  const json& texts = r["ui"]["PauseView"]["texts"];
  EXPECT_EQ(texts["txtScore"], std::to_string(r["run"]["score"].get<int>()));
  // The expected text is built from the distance in the same report, so the check holds however
  // far the car got.
  const double km = r["run"]["distance"].get<double>();
  char distance[32];
  std::snprintf(distance, sizeof distance, "%.1fKM", km);
  EXPECT_EQ(texts["txtDistance"], distance);
  // The HUD's texts are reported apart from the shown views, so the time can be read while the HUD
  // is hidden.
  EXPECT_EQ(r["screens"]["hud"]["txtTime"], std::to_string(r["run"]["time"].get<int>()));
  // The clock runs from the set-up; two more seconds would have taken it to 52.
  EXPECT_NEAR(r["run"]["time"].get<int>(), 54, 1) << "the clock stopped with the pause";
}

TEST(RunScreensScenario, QuittingFromThePauseGoesThroughTheInterstitialAndTheLoadingScreenToTheGarage) {
  TempDir dir;
  const std::string script = dir.Write("s.jsonl",
                                       "{\"at\": 4, \"tap\": \"btnPause\"}\n"
                                       "{\"at\": 4.5, \"tap\": \"btnShowQuit\"}\n");
  // The tap at 4.5 s plus 1.5 s of loading puts the change of scene at 6.0 s. One run stops just
  // before that, at 5.9 s, and the other just after, at 6.2 s.
  const LuRun early = RunHeadless(dir.path().string(), {"--run", "0:0", "--script", script, "--seconds", "5.9",
                                                        "--log", dir.file("early.txt")});
  ASSERT_EQ(early.exitCode, 0) << early.err;
  EXPECT_EQ(early.report["scene"], "Play0") << "still loading 1.4 s after the tap";
  const LuRun late = RunHeadless(dir.path().string(), {"--run", "0:0", "--script", script, "--seconds", "6.2",
                                                       "--log", dir.file("late.txt")});
  ASSERT_EQ(late.exitCode, 0) << late.err;
  EXPECT_EQ(late.report["scene"], "Garage");
  const std::string log = Read(dir.file("late.txt"));
  const auto asked = log.find("Ads: interstitial requested");
  const auto left = log.find("Maro++ExitMenu");
  // Both lines must be found before their places are compared: a missing second one would give
  // npos, the largest value, and pass as later.
  ASSERT_NE(asked, std::string::npos) << log;
  ASSERT_NE(left, std::string::npos) << log;
  EXPECT_LT(asked, left);
}

// The three Escapes do different things: the first pauses, the second closes the settings and the
// third resumes the run.
TEST(RunScreensScenario, EscapePausesAndResumesAndTheMouseTurnsTheWheel) {
  TempDir dir;
  // The wheel is centred 164 px from the lower left corner at 1280×720.
  const std::string script = dir.Write("s.jsonl",
                                       "{\"at\": 0.5, \"key\": \"Escape\"}\n"
                                       "{\"at\": 0.7, \"tap\": \"btnShowSet\"}\n"
                                       "{\"at\": 0.9, \"select\": \"dropControl\", \"index\": 2}\n"
                                       "{\"at\": 1.1, \"key\": \"Escape\"}\n"
                                       "{\"at\": 1.3, \"key\": \"Escape\"}\n"
                                       "{\"at\": 4, \"drag\": {\"from\": [164, 274], \"to\": [274, 164], \"seconds\": 0.3}}\n");
  // The drag goes from 110 px above the wheel's centre to 110 px right of it, a clockwise quarter
  // turn. It lasts from 4 to 4.3 s, so stopping at 4.25 s catches the wheel still held.
  const LuRun run = RunHeadless(dir.path().string(), {"--run", "0:3", "--script", script, "--seconds", "4.25"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json& r = run.report;
  EXPECT_EQ(r["timeScale"], 1.0);
  EXPECT_EQ(r["run"]["GameState"], "PLAY");
  EXPECT_EQ(r["input"]["scheme"], "wheel");
  EXPECT_GT(r["input"]["wheelAngle"].get<double>(), 30.0) << "the drag is under way, clockwise";
  EXPECT_GT(r["input"]["steerInput"].get<double>(), 0.15);
}

}  // namespace
