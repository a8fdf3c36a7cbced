/*
 * Records what each frame takes in, feeds it to a second state and demands that both agree after
 * every frame. A replay needs two things: the snapshot saved when recording began, which carries
 * held keys and waiting events, and one tape entry per frame. Recording queues events, begins the
 * frame and then takes the entry; playback feeds the entry and then begins the frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/Screen.h"

using namespace engine;

namespace {

// Everything a frame can see of the state.
void ExpectSameState(const InputState& a, const InputState& b, int frame) {
  SCOPED_TRACE("frame " + std::to_string(frame));
  const InputState::Snapshot x = a.Save();
  const InputState::Snapshot y = b.Save();
  EXPECT_EQ(x.keys, y.keys);
  EXPECT_EQ(x.mouse, y.mouse);
  EXPECT_EQ(x.pad, y.pad);
  EXPECT_EQ(x.mousePosition, y.mousePosition);
  EXPECT_EQ(x.readings, y.readings);
  EXPECT_EQ(x.queue, y.queue) << "events waiting for the next frame";
  // Stops here on a mismatch, since the loop below indexes both lists by the size of the first.
  ASSERT_EQ(x.touches.size(), y.touches.size());
  for (size_t i = 0; i < x.touches.size(); ++i) {
    EXPECT_EQ(x.touches[i].fingerId, y.touches[i].fingerId);
    EXPECT_EQ(x.touches[i].position, y.touches[i].position);
    EXPECT_EQ(x.touches[i].deltaPosition, y.touches[i].deltaPosition);
    EXPECT_EQ(x.touches[i].phase, y.touches[i].phase);
  }
  EXPECT_EQ(a.focusLost(), b.focusLost());
  EXPECT_EQ(a.acceleration(), b.acceleration());
}

TEST(InputTape, FramesFedBackAsTheyWereRecordedGiveTheSameStateFrameByFrame) {
  // The clamp of the pointer sent to (5000, -20) depends on the screen size, so it is fixed before
  // anything is queued.
  Screen::SetSize(1280, 720);
  InputState original;
  // Held before the recording starts, and an event still waiting.
  original.QueueKey(Key::W, true);
  original.BeginFrame();
  original.QueuePointer(3, TouchPhase::Began, {100, 100});
  original.SetTape(InputState::Tape::Recording);
  // Pointer 3 was queued before the tape started and will not be on it; only this snapshot carries
  // it into the replay.
  const InputState::Snapshot start = original.Save();

  // What each frame brings, between frames.
  const std::vector<std::function<void(InputState&)>> frames = {
      [](InputState& s) { s.QueueKey(Key::Space, true); },
      // A tap within one frame: its end waits for the next.
      [](InputState& s) {
        s.QueuePointer(1, TouchPhase::Began, {640, 360});
        s.QueuePointer(1, TouchPhase::Ended, {640, 360});
        // Space is still down from the frame before, so this frame brings two changes of one key,
        // a release and a new press.
        s.QueueKey(Key::Space, false);
        s.QueueKey(Key::Space, true);
      },
      [](InputState& s) {
        s.SetInjectedAcceleration({0.2f, 0.0f, -0.98f});
        s.QueuePointer(3, TouchPhase::Moved, {5000, -20});  // off the screen: clamped on the way in
      },
      [](InputState& s) {
        s.SetGamepadConnected(true);
        s.SetGamepadAxis(GamepadAxis::LeftX, -0.6f);
        s.QueueGamepadButton(GamepadButton::A, true);
        s.QueueMouseMove({10, 20});
      },
      [](InputState& s) { s.QueueReleaseAll(); },
      [](InputState&) {},
  };
  std::vector<InputState::FrameInput> tape;
  for (const auto& bring : frames) {
    bring(original);
    original.BeginFrame();
    // The entry covers only the latest frame, so it is stored before the next BeginFrame replaces
    // it.
    tape.push_back(original.recordedFrame());
  }

  InputState playback;
  playback.Restore(start);
  playback.SetTape(InputState::Tape::Playing);
  InputState replayed;  // the original once more, to compare frame by frame
  replayed.Restore(start);
  replayed.SetTape(InputState::Tape::Recording);
  // The first run has already moved on to its last frame, so a second run from the same start
  // supplies the states in between.
  for (size_t i = 0; i < frames.size(); ++i) {
    frames[i](replayed);
    replayed.BeginFrame();
    // The player's own devices say something else; a playback does not hear them.
    playback.QueueKey(Key::Escape, true);
    playback.SetInjectedAcceleration({-1.0f, 0.0f, 0.0f});
    playback.Feed(tape[i].events, tape[i].readings);
    playback.BeginFrame();
    ExpectSameState(replayed, playback, static_cast<int>(i));
  }
}

TEST(InputTape, ARecordedFrameHoldsOnlyWhatCameInSinceTheFrameBefore) {
  Screen::SetSize(1280, 720);
  InputState s;
  s.QueuePointer(1, TouchPhase::Began, {10, 10});
  s.QueuePointer(1, TouchPhase::Ended, {10, 10});
  // Both pointer events are already queued, so a snapshot saved now would hold them. If the tape
  // listed them too, a replay would apply them twice.
  s.SetTape(InputState::Tape::Recording);
  s.BeginFrame();
  EXPECT_TRUE(s.recordedFrame().events.empty()) << "what was queued before the recording belongs to its start";
  s.QueueKey(Key::A, true);
  s.BeginFrame();
  ASSERT_EQ(s.recordedFrame().events.size(), 1u) << "the finger's end, waiting a frame, is not taken in again";
  EXPECT_EQ(s.recordedFrame().events[0].kind, InputState::EventKind::Key);
}

}  // namespace
