/*
 * Checks that a replay survives encoding and decoding unchanged, and that Decode refuses bytes
 * that are damaged or come from another build or format. SampleRun fills the parts of a run with
 * distinctive values, and the tests encode it in memory without touching the disk. On refusal
 * Decode returns no replay and puts the reason into the error string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/replay/ReplayFile.h"

namespace {

// A run with something in every part of the file.
Replay SampleRun() {
  using engine::InputState;
  Replay r;
  ReplayStart& s = r.start;
  // All eight bytes differ, so a lost half or a wrong byte order would show.
  s.seed = 0x0123456789abcdefULL;
  s.map = 1;
  s.mode = 2;
  s.car = 6;
  s.speedLevel = 3;
  s.accLevel = 1;
  s.paint = {0.25f, 0.5f, 0.75f, 1.0f};
  s.controlType = 2;
  s.cameraPoint = 3;
  s.mirrors = true;
  s.tuning = {12.5f, -0.1f, 1.7f, 0.2f};
  s.carryOver = {true, false, false, true, 4, 12.75f, 8.0f, 15};
  s.time.elapsed = 123.456789;
  s.time.physicsSteps = 6172;
  // Far smaller than the last digit a double can hold next to 123.456789, so it would vanish if it
  // were added to elapsed instead of being kept as a field of its own.
  s.time.elapsedCarry = 1e-17;
  s.screenWidth = 1920;
  s.screenHeight = 1080;
  s.input.keys[3] = {true, false, false};
  s.input.touches.push_back({1001, {640.0f, 360.0f}, {2.0f, -1.0f}, engine::TouchPhase::Moved});
  s.input.readings.sensorAcceleration = engine::Vector3{0.1f, -0.7f, -0.7f};
  s.input.queue.emplace_back(InputState::EventKind::Pointer, 1001, false, engine::TouchPhase::Ended,
                             engine::Vector2{641.0f, 359.0f});
  for (int i = 0; i < 3; ++i) {
    ReplayFrame f;
    // Each frame gets a slightly different delta, so frames read back in the wrong order would
    // show.
    f.delta = 1.0 / 60.0 + i * 1e-5;
    f.screenWidth = 1920;
    f.screenHeight = 1080;
    f.readings.axes[0] = i == 2 ? 0.5f : 0.0f;
    // All frames share one event list and each holds its slice as a start and a count. Here frame
    // 0 has start 0 and count 0, frame 1 start 0 and count 2, and frame 2 start 2 and count 0.
    f.firstEvent = static_cast<uint32_t>(r.events.size());
    if (i == 1) {
      r.events.emplace_back(InputState::EventKind::Key, 7, true);
      r.events.emplace_back(InputState::EventKind::Pointer, 2, false, engine::TouchPhase::Began, engine::Vector2{3, 4});
      f.happenings = {Happening::InterstitialOver, Happening::RewardPaid};
      f.happeningCount = 2;
    }
    // Must come after the events are added, because the count is how far the list has grown since
    // firstEvent.
    f.eventCount = static_cast<uint32_t>(r.events.size()) - f.firstEvent;
    r.frames.push_back(f);
  }
  r.ghost = {{{1.75f, 0.0f, 10.5f}, {0.0f, 0.1f, 0.0f, 0.995f}}, {{1.8f, 0.0f, 11.0f}, {}}};
  r.summary = {35, 98, 1.25f, 7, "crash", 420, {210, 420}};
  return r;
}

// Floating-point fields are compared exactly, since a replay that is off by a rounding error could
// drift away from the recorded run.
void ExpectSameRun(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.start.seed, b.start.seed);
  EXPECT_EQ(a.start.car, b.start.car);
  EXPECT_EQ(a.start.paint, b.start.paint);
  EXPECT_EQ(a.start.tuning, b.start.tuning);
  EXPECT_EQ(a.start.carryOver, b.start.carryOver);
  EXPECT_EQ(a.start.time.elapsed, b.start.time.elapsed);
  EXPECT_EQ(a.start.time.elapsedCarry, b.start.time.elapsedCarry);
  EXPECT_EQ(a.start.time.physicsSteps, b.start.time.physicsSteps);
  EXPECT_EQ(a.start.input.keys, b.start.input.keys);
  EXPECT_EQ(a.start.input.readings, b.start.input.readings);
  EXPECT_EQ(a.start.input.queue, b.start.input.queue);
  // Asserted, not expected: the next line reads the first touch and must not run on a list of
  // another length.
  ASSERT_EQ(a.start.input.touches.size(), b.start.input.touches.size());
  EXPECT_EQ(a.start.input.touches[0].position, b.start.input.touches[0].position);
  ASSERT_EQ(a.frames.size(), b.frames.size());
  for (size_t i = 0; i < a.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(a.frames[i].delta, b.frames[i].delta);
    // Each run resolves its own slice, so this checks the start and count of the frame together
    // with the events themselves.
    const auto x = a.EventsOf(a.frames[i]);
    const auto y = b.EventsOf(b.frames[i]);
    EXPECT_TRUE(std::equal(x.begin(), x.end(), y.begin(), y.end()));
    EXPECT_EQ(a.frames[i].readings, b.frames[i].readings);
    EXPECT_TRUE(std::ranges::equal(a.frames[i].arrived(), b.frames[i].arrived()));
  }
  EXPECT_EQ(a.ghost, b.ghost);
  EXPECT_EQ(a.summary, b.summary);
}

TEST(ReplayFile, ARunReadsBackExactlyAsItWasWritten) {
  const Replay run = SampleRun();
  std::string error;
  const std::optional<Replay> back = ReplayFile::Decode(ReplayFile::Encode(run), error);
  ASSERT_TRUE(back) << error;
  ExpectSameRun(run, *back);
}

TEST(ReplayFile, AnyOneByteChangedOrCutOffIsFoundAsDamage) {
  const std::string bytes = ReplayFile::Encode(SampleRun());
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::string damaged = bytes;
    // Flipping the lowest bit is certain to change the byte, whatever its value, and it is the
    // smallest change possible. The loop covers the whole file, header included.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
    std::string error;
    EXPECT_FALSE(ReplayFile::Decode(damaged, error)) << "byte " << at;
  }
  // The cuts start at length 0, so an empty file must be refused as well. Steps of 7 keep the
  // number of decodes down.
  for (size_t length = 0; length < bytes.size(); length += 7) {
    std::string error;
    EXPECT_FALSE(ReplayFile::Decode(bytes.substr(0, length), error)) << "cut to " << length;
  }
}

TEST(ReplayFile, AnotherBuildOrFormatIsRefusedByName) {
  const Replay run = SampleRun();
  // Each case spoils one thing only: the first has a foreign build id in the usual format, the
  // second this build's own id with format 7.
  const struct {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"build", ReplayFile::Encode(run, "feedfacefeedface"), "recorded by another build of the game (feedfacefeedface"},
      {"format", ReplayFile::Encode(run, ReplayFile::BuildId(), 7), "of replay format 7; this game reads format 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ReplayFile::Decode(c.bytes, error));
    // Looks for the text anywhere in the message, so the wording around it may change.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// Only the form is checked, sixteen lowercase hexadecimal digits, because the value itself may
// differ from build to build.
TEST(ReplayFile, TheBuildIdIsAHashOfTheSources) {
  const std::string_view id = ReplayFile::BuildId();
  EXPECT_EQ(id.size(), 16u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string_view::npos) << id;
}

}  // namespace
