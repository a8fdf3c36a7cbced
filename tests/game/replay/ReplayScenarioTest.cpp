/*
 * Starts the game headless in a process of its own, lets it record runs into the "replays" folder
 * of a temporary directory, then starts it again with --replay and compares the two JSON reports.
 * RunHeadless makes the recording, RunFiles finds what was written, Watch plays one file back in
 * the same data folder, and ReplayFile opens a recording directly where a test needs its frames or
 * summary. Each test has its own TempDir, so runs, best replays and progress never mix between
 * tests. The order matters: the recording process has to be finished before its files are listed
 * or watched.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/replay/ReplayFile.h"
#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What a run is, as the report tells it: these sections of a playback equal the original's.
const char* const kRunSections[] = {"run", "player", "police", "traffic", "input", "screens"};

// The run files in order of their names. The numbers in them are padded with zeros, so this is
// also the order of recording: front() is the oldest run and back() the newest. The "best-" copies
// in the same folder are left out by the prefix.
std::vector<std::string> RunFiles(const TempDir& data) {
  std::vector<std::string> files;
  const fs::path folder = data.path() / "replays";
  // directory_iterator throws on a folder that does not exist; a game that recorded nothing counts
  // as no files instead.
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("run-")) files.push_back(entry.path().string());
  }
  // The directory is listed in no particular order, and callers rely on front() and back().
  std::sort(files.begin(), files.end());
  return files;
}

// Reads in binary, so no byte is translated on the way. A file that cannot be opened gives an
// empty string, not an error.
std::string Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs in the folder the recording was made in, so the playback meets the same saved progress. No
// script is passed: what happens has to come from the replay.
LuRun Watch(const TempDir& data, const std::string& file, std::vector<std::string> more = {}) {
  std::vector<std::string> args{"--replay", file};
  args.insert(args.end(), more.begin(), more.end());
  return RunHeadless(data.path().string(), args);
}

// Plays every recorded run back: each matches its original, and the last one, which was still on
// when the game ended, ends with the original's report.
void ExpectEveryRunReplays(const TempDir& data, const LuRun& original) {
  const std::vector<std::string> files = RunFiles(data);
  // Without this an empty folder would pass the loop with nothing checked. A failed ASSERT leaves
  // only this helper; the calling test goes on.
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const LuRun playback = Watch(data, file);
    ASSERT_EQ(playback.exitCode, 0) << playback.err;
    const json& replay = playback.report["replay"];
    EXPECT_TRUE(replay["matched"].get<bool>()) << replay.dump(2);
    // Besides the game's own verdict in "matched", the two summaries are compared here, so a wrong
    // verdict would not hide a difference.
    EXPECT_EQ(replay["playback"], replay["original"]);
    // The original's report is written once, when its process ends, so its sections describe the
    // last run only. Earlier runs have just their summaries to be compared with.
    if (file != files.back()) continue;
    for (const char* section : kRunSections) {
      SCOPED_TRACE(section);
      EXPECT_EQ(playback.report[section], original.report[section]);
    }
  }
}

// Each case names a map and a mode as "map:mode". The short cases stay within a single run; the
// long ones last until the autopilot has had to start again, which gives several files to play
// back.
TEST(ReplayScenario, EveryRunOfTheAutopilotReplaysBitForBitInEveryModeWithItsRestarts) {
  const struct {
    const char* run;
    const char* seconds;
    bool restarts;  // the runs end, and the driver starts them again
  } cases[] = {
      {"0:0", "45", false},
      {"1:1", "150", true},   // two-way traffic: crashes
      {"0:2", "140", true},   // timed: the clock runs out
      {"1:3", "45", false},   // free drive
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.run);
    TempDir data;
    const LuRun original = RunHeadless(data.path().string(), {"--run", c.run, "--autopilot", "--seed", "7", "--seconds", c.seconds});
    ASSERT_EQ(original.exitCode, 0) << original.err;
    const int runs = original.report["autopilot"]["runs"].get<int>();
    // Guards the case itself: if the autopilot stopped crashing or running out of time, the
    // restarts would no longer be covered, and this line tells so.
    EXPECT_EQ(runs > 1, c.restarts) << original.report["autopilot"].dump();
    EXPECT_EQ(RunFiles(data).size(), static_cast<size_t>(runs)) << "a restart starts a new run, in a file of its own";
    ExpectEveryRunReplays(data, original);
  }
}

// Into the oncoming traffic with the throttle and nitro held: a crash.
const char* const kHeadOn =
    "{\"at\": 0.5, \"press\": \"btnThrottleG\"}\n"
    "{\"at\": 4, \"tilt\": [-0.3, 0, -1]}\n"
    "{\"at\": 5.5, \"tilt\": [0, 0, -1]}\n"
    "{\"at\": 6, \"key\": \"LeftShift\", \"down\": true}\n";

// The first crash of the head-on drive, in seconds of the game's clock.
double FirstCrash(const TempDir& data) {
  // Answers -1 when there is no run, the file cannot be read or nothing crashed, so the caller's
  // check for a time above 0 covers all three.
  const std::vector<std::string> files = RunFiles(data);
  if (files.empty()) return -1;
  std::string error;
  const std::optional<Replay> replay = ReplayFile::Read(files.front(), error);
  if (!replay || replay->summary.crashSteps.empty()) return -1;
  // Crash steps are counted from the start of the run at 0.02 s each, while scripts go by the
  // game's clock, so the start time is added. A run begun at 0.5 s that crashes at step 400 gives
  // 0.5 + 8 = 8.5 s.
  return replay->start.time.realtime + static_cast<double>(replay->summary.crashSteps.front()) * 0.02;
}

// Drives twice. The first drive shows when the crash comes; the second repeats the same input in a
// fresh folder and adds taps timed from that moment. This works only because the same script leads
// to the same crash.
TEST(ReplayScenario, ACrashedRunReplaysToTheSameStepAndAContinuedOneGoesOnAsItDid) {
  TempDir first;
  const std::string headOn = first.Write("headon.jsonl", kHeadOn);
  const LuRun crashed = RunHeadless(first.path().string(), {"--run", "0:1", "--script", headOn, "--seconds", "30"});
  ASSERT_EQ(crashed.exitCode, 0) << crashed.err;
  const double crashAt = FirstCrash(first);
  // The second script is built from this time; with -1 its taps would land before the crash.
  ASSERT_GT(crashAt, 0.0) << "the drive was meant to crash";
  {
    // The braces end this trace before the second half, which sets one of its own.
    SCOPED_TRACE("crashed");
    const LuRun playback = Watch(first, RunFiles(first).front());
    ASSERT_EQ(playback.exitCode, 0) << playback.err;
    const json& replay = playback.report["replay"];
    EXPECT_EQ(replay["playback"]["end"], "crash");
    EXPECT_EQ(replay["playback"]["endStep"], replay["original"]["endStep"]);
    EXPECT_EQ(replay["playback"]["crashSteps"], replay["original"]["crashSteps"]);
    EXPECT_TRUE(replay["matched"].get<bool>());
  }

  // The same drive, continued through a rewarded video once the offer is up (the interstitial before
  // it closed), and on into traffic.
  TempDir second;
  std::ostringstream script;
  // With a crash at 8 s the added lines fall at 10.5, 11, 13 and 14 s. They come after the last
  // line of the head-on script at 6 s, so the times keep rising.
  script << kHeadOn << "{\"at\": " << crashAt + 2.5 << ", \"tap\": \"BtnClose\"}\n"
         << "{\"at\": " << crashAt + 3.0 << ", \"tap\": \"btnFree\"}\n"
         << "{\"at\": " << crashAt + 5.0 << ", \"tilt\": [0.3, 0, -1]}\n"
         << "{\"at\": " << crashAt + 6.0 << ", \"tilt\": [0, 0, -1]}\n";
  const std::string continued = second.Write("continued.jsonl", script.str());
  // Fifteen seconds longer than the first drive, to leave room for the advertisements, the
  // continue and the driving after it.
  const LuRun original = RunHeadless(second.path().string(), {"--run", "0:1", "--script", continued, "--seconds", "45"});
  ASSERT_EQ(original.exitCode, 0) << original.err;
  SCOPED_TRACE("continued");
  ExpectEveryRunReplays(second, original);
  std::string error;
  const std::optional<Replay> replay = ReplayFile::Read(RunFiles(second).front(), error);
  ASSERT_TRUE(replay) << error;
  // Counts the frames in which the reward arrived: it must be stored in the recording itself,
  // since the playback has no video to wait for.
  const auto paid = std::count_if(replay->frames.begin(), replay->frames.end(), [](const ReplayFrame& f) {
    return std::ranges::find(f.arrived(), Happening::RewardPaid) != f.arrived().end();
  });
  EXPECT_EQ(paid, 1) << "the continue is part of the run";
  ASSERT_FALSE(replay->summary.crashSteps.empty());
  EXPECT_GT(replay->summary.endStep, replay->summary.crashSteps.front()) << "the run went on after the crash";
}

TEST(ReplayScenario, ARunQuitFromThePauseScreenKeepsWhenItsInterstitialEndedAndPlaysBackWithoutOne) {
  TempDir data;
  const std::string quit = data.Write("quit.jsonl",
                                      "{\"at\": 0.5, \"press\": \"btnThrottleG\"}\n"
                                      "{\"at\": 3, \"tap\": \"btnPause\"}\n"
                                      "{\"at\": 4, \"tap\": \"btnShowQuit\"}\n"
                                      "{\"at\": 5, \"tap\": \"BtnClose\"}\n");
  const LuRun original = RunHeadless(data.path().string(), {"--run", "0:1", "--script", quit, "--seconds", "12"});
  ASSERT_EQ(original.exitCode, 0) << original.err;
  // Shows that the quit went all the way through, past the interstitial closed at 5 s, before
  // anything is said about the recording.
  ASSERT_EQ(original.report["scene"], "Garage");
  const std::vector<std::string> files = RunFiles(data);
  ASSERT_EQ(files.size(), 1u);
  std::string error;
  const std::optional<Replay> replay = ReplayFile::Read(files.front(), error);
  ASSERT_TRUE(replay) << error;
  const auto over = std::count_if(replay->frames.begin(), replay->frames.end(), [](const ReplayFrame& f) {
    return std::ranges::find(f.arrived(), Happening::InterstitialOver) != f.arrived().end();
  });
  EXPECT_EQ(over, 1) << "the advertisement's end is part of the run";

  // The playback's quit waits for that moment, not for an advertisement of its own.
  const LuRun playback = Watch(data, files.front());
  ASSERT_EQ(playback.exitCode, 0) << playback.err;
  EXPECT_TRUE(playback.report["replay"]["matched"].get<bool>()) << playback.report["replay"].dump(2);
  // Nothing taps "BtnClose" in the playback, so reaching the garage shows that the recorded end of
  // the interstitial let the quit go on.
  EXPECT_EQ(playback.report["scene"], "Garage");
}

TEST(ReplayScenario, ADamagedOrForeignReplayIsRefusedBeforeAnyOfItPlays) {
  TempDir data;
  const LuRun original = RunHeadless(data.path().string(), {"--run", "0:3", "--autopilot", "--seconds", "5"});
  ASSERT_EQ(original.exitCode, 0) << original.err;
  const std::string good = RunFiles(data).front();
  const std::string bytes = Bytes(good);
  std::string error;
  // The decoded replay is the raw material for the last two cases, which encode it again under
  // another build or format. Their contents are sound, so the refusal has to come from that one
  // field and not from the checksum.
  const std::optional<Replay> replay = ReplayFile::Decode(bytes, error);
  ASSERT_TRUE(replay) << error;

  std::string flipped = bytes;
  // Flips a single bit in the middle and keeps the length, so only the checksum can tell.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x10);
  const struct {
    const char* name;
    std::string bytes;
    std::string says;
  } cases[] = {
      {"one byte changed", flipped, "is damaged (its checksum does not match)"},
      {"cut short", bytes.substr(0, bytes.size() - 100), "is damaged (its checksum does not match)"},
      {"no replay at all", "{\"at\": 1, \"quit\": true}\n", "is not a replay of this game"},
      {"another build", ReplayFile::Encode(*replay, "0123456789abcdef"), "was recorded by another build of the game"},
      {"another format", ReplayFile::Encode(*replay, ReplayFile::BuildId(), ReplayFile::kFormatVersion + 1),
       "is of replay format 2"},
  };
  // Each case must be refused for its own reason: the exact words are compared, not just the
  // failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = data.Write(std::string(c.name) + ".lureplay", c.bytes);
    const LuRun run = Watch(data, file);
    // A refusal ends the process with 2, where a finished playback ends with 0.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("lu: the replay \"" + file + "\" is refused: it " + c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "nothing of it was played, and no report written";
  }
  // A file that is not there ends with the same code but another message, as there are no contents
  // to judge.
  const LuRun missing = Watch(data, data.file("none.lureplay"));
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("cannot read the replay"), std::string::npos) << missing.err;
}

TEST(ReplayScenario, WatchingAReplayChangesNoProgressAndRecordsNothing) {
  TempDir data;
  // A timed run that ends by the clock pays its coins and may set the mode's best.
  const LuRun original = RunHeadless(data.path().string(), {"--run", "0:2", "--autopilot", "--seed", "7", "--seconds", "140"});
  ASSERT_EQ(original.exitCode, 0) << original.err;
  const std::vector<std::string> before = RunFiles(data);
  const std::string best = (data.path() / "replays" / "best-0-2.lureplay").string();
  const std::string bestBytes = Bytes(best);
  // A start that ends at once, only to have the saved progress reported. Taken after the run and
  // before the playback, it is the baseline for the same zero-second start further down.
  const LuRun saved = RunHeadless(data.path().string(), {"--seconds", "0"});

  const LuRun playback = Watch(data, before.front());
  ASSERT_EQ(playback.exitCode, 0) << playback.err;
  // The run must have ended by the clock, or there would be no payment that a playback could
  // wrongly repeat.
  EXPECT_EQ(playback.report["replay"]["original"]["end"], "timeout");
  EXPECT_TRUE(playback.report["replay"]["matched"].get<bool>());

  const LuRun after = RunHeadless(data.path().string(), {"--seconds", "0"});
  EXPECT_EQ(after.report["prefs"], saved.report["prefs"]) << "no coins paid again, no best score, nothing saved";
  EXPECT_EQ(RunFiles(data), before) << "a playback is no run of its own";
  EXPECT_EQ(Bytes(best), bestBytes);
}

TEST(ReplayScenario, WatchReplayOnTheResultsPlaysTheRunInTheGameAndComesBackToTheSavedProgress) {
  // Two games alike but for the tap on "btnReplay": the progress at the end is the same.
  const std::string results =
      std::string(kHeadOn) + "{\"at\": 13.5, \"tap\": \"BtnClose\"}\n{\"at\": 14, \"tap\": \"btnCancel\"}\n";
  // A folder for each game, so that neither can see the other's progress or runs.
  TempDir watched;
  TempDir plain;
  const std::string watching = watched.Write("watch.jsonl", results + "{\"at\": 15, \"tap\": \"btnReplay\"}\n");
  const std::string not_watching = plain.Write("plain.jsonl", results);
  // Both games run for the same 40 s, which leaves the replay time to finish and return to the
  // garage.
  const LuRun withReplay = RunHeadless(watched.path().string(), {"--run", "0:1", "--script", watching, "--seconds", "40"});
  const LuRun without = RunHeadless(plain.path().string(), {"--run", "0:1", "--script", not_watching, "--seconds", "40"});
  ASSERT_EQ(withReplay.exitCode, 0) << withReplay.err;
  ASSERT_EQ(without.exitCode, 0) << without.err;

  const json& replay = withReplay.report["replay"];
  EXPECT_EQ(replay["source"], "the last run");
  EXPECT_TRUE(replay["matched"].get<bool>()) << replay.dump(2);
  EXPECT_EQ(replay["original"]["end"], "crash");
  EXPECT_EQ(withReplay.report["scene"], "Garage") << "after the replay, the garage";
  EXPECT_EQ(withReplay.report["prefs"], without.report["prefs"]);
  // The run that was driven is the only one kept; watching it added no second file.
  EXPECT_EQ(RunFiles(watched).size(), 1u);
}

TEST(ReplayScenario, AReplaysFolderThatCannotBeListedKeepsNoRunRatherThanTakeTheNumberOfAKeptOne) {
  TempDir dir;
  const fs::path data = dir.path() / "data";
  const fs::path replays = data / "replays";
  fs::create_directories(replays);
  // This is the number a store would give its first run, so a folder wrongly taken for empty would
  // lead to this very file being overwritten.
  const std::string kept = (replays / "run-000001.lureplay").string();
  { std::ofstream(kept, std::ios::binary) << "a kept run"; }
  // Files can be made in it, but it cannot be listed (by anyone but root: the game runs as nobody).
  for (const fs::path& folder : {dir.path(), data}) chmod(folder.c_str(), 0777);
  // Write and search permission without read: names in the folder can be created and opened, but
  // not listed.
  chmod(replays.c_str(), 0333);
  fs::create_directory(dir.path() / "home");
  // The unprivileged process needs a home it can write to, so it gets one inside the temporary
  // directory.
  chmod((dir.path() / "home").c_str(), 0777);
  const LuLaunch launch{.env = {"HOME=" + (dir.path() / "home").string()}, .unprivileged = true};

  const LuRun run = RunHeadless(data.string(), {"--run", "0:0", "--autopilot", "--seconds", "3"}, launch);
  // Restored before the first ASSERT, which may leave the test early: the listing below and the
  // removal of the folder need read permission.
  chmod(replays.c_str(), 0755);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Bytes(kept), "a kept run");
  // The whole error output is compared, so the message must come exactly once and with nothing
  // beside it.
  EXPECT_EQ(run.err, "error: Replays: cannot list the folder \"" + replays.string() +
                        "\" (Permission denied); the run is not kept\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(replays)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"run-000001.lureplay"});
}

}  // namespace
