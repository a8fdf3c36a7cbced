/*
 * Tests coroutines that a component starts and the engine resumes frame by frame. The Host
 * component offers routines that wait in different ways and write to its trace when they get past
 * a wait, so the trace shows what has run and in which order. The tests run a counted number of
 * 1/60 s frames and look at the trace just before and just after a wait should end. They also
 * cover stopping, disabled or destroyed owners, and exceptions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class Host : public Component {
 public:
  std::vector<std::string> trace;

  // Appended rather than written `"f" + std::to_string(n)`, which GCC 12 at -O3 flags with a false
  // -Wrestrict warning.
  void Trace(std::string label, long long number) { trace.push_back(label.append(std::to_string(number))); }

  // Writes its first entry before waiting, so the trace tells a routine that began from one that
  // was never run.
  Routine Scaled(float seconds) {
    trace.push_back("begin");
    co_await WaitForSeconds{seconds};
    trace.push_back("scaled done");
  }
  Routine Real(float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    trace.push_back("real done");
  }
  Routine Frames() {
    Trace("f", Time::FrameCount());
    co_await NextFrame{};
    Trace("f", Time::FrameCount());
    co_await EndOfFrame{};
    Trace("end f", Time::FrameCount());
  }
  // With n = 0 it finishes without waiting once, which tests awaiting a routine that is done as
  // soon as it starts.
  Routine Child(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame{};
      Trace("child ", i);
    }
  }
  Routine Parent() {
    trace.push_back("parent");
    co_await Child(2);
    trace.push_back("parent again");
    co_await Child(0);
    trace.push_back("parent done");
  }
  Routine Failing() {
    // Waiting first puts the exception in a later frame, where the engine resumes the routine, and
    // not inside StartRoutine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
};

class RoutineTest : public testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  Engine engine;
  // Declared after the engine because creating an object needs a live engine.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, ScaledWaitFreezesWithTheTimeScaleRealWaitDoesNot) {
  Time::SetTimeScale(0);
  host->StartRoutine(host->Scaled(1));
  host->StartRoutine(host->Real(1));
  // StartRoutine runs the routine up to its first wait at once, before any frame.
  EXPECT_EQ(host->trace, (std::vector<std::string>{"begin"}));
  // One real second is 60 frames, so after 59 neither wait may have ended.
  Frames(59);
  EXPECT_EQ(host->trace.size(), 1u);
  Frames(1);
  EXPECT_EQ(host->trace.back(), "real done");
  Frames(600);
  EXPECT_EQ(host->trace.size(), 2u);  // the scaled wait has not moved

  Time::SetTimeScale(1);
  // The frozen frames did not count toward the scaled wait, which still needs its full 60 frames.
  Frames(59);
  EXPECT_EQ(host->trace.size(), 2u);
  Frames(1);
  EXPECT_EQ(host->trace.back(), "scaled done");
}

TEST_F(RoutineTest, TimeScaleShortensScaledWaits) {
  Time::SetTimeScale(2);
  host->StartRoutine(host->Scaled(1));
  // At double speed each frame adds 1/30 s of scaled time, so one second takes 30 frames.
  Frames(29);
  EXPECT_EQ(host->trace.size(), 1u);
  Frames(1);
  EXPECT_EQ(host->trace.back(), "scaled done");
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
  // Moves the frame count to 1 first, so the routine starts in frame 1 and resumes in frame 2.
  engine.Frame(1.0 / 60);
  host->StartRoutine(host->Frames());
  Frames(1);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"f1", "f2", "end f2"}));
}

TEST_F(RoutineTest, AwaitedRoutinesRunToTheirEndFirst) {
  host->StartRoutine(host->Parent());
  Frames(3);
  EXPECT_EQ(host->trace,
            (std::vector<std::string>{"parent", "child 0", "child 1", "parent again", "parent done"}));
}

TEST_F(RoutineTest, RoutinesStopWhenTheOwnerIsDisabledOrDestroyed) {
  host->StartRoutine(host->Scaled(0.5f));
  host->SetEnabled(false);
  // Enabling again does not revive the routine. Its wait of 30 frames would have ended within the
  // 60 run below and added an entry.
  host->SetEnabled(true);
  Frames(60);
  EXPECT_EQ(host->trace.size(), 1u);

  host->StartRoutine(host->Scaled(0.5f));
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  Frames(60);
  // The second entry is the new routine's "begin"; neither routine reached its end.
  EXPECT_EQ(host->trace.size(), 2u);

  Host* other = GameObject::Create("other")->AddComponent<Host>();
  other->StartRoutine(other->Child(100));
  Object::Destroy(other->gameObject());
  Frames(3);  // resuming a freed owner's routine would crash here
  EXPECT_EQ(engine.objectCount(), 1);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
  const RoutineId a = host->StartRoutine(host->Scaled(0.1f));
  host->StartRoutine(host->Real(0.1f));
  host->StopRoutine(a);
  // Both waits take 6 frames, so ten would have been enough for the stopped one to finish too.
  Frames(10);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"begin", "real done"}));
}

TEST_F(RoutineTest, AFailingRoutineEndsWithAnErrorLine) {
  std::vector<std::string> errors;
  const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  host->StartRoutine(host->Failing());
  // Further frames run after the failure, showing that the exception does not escape Frame and is
  // reported only once.
  Frames(3);
  Log::RemoveSink(sink);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(RoutineTest, AnInactiveComponentCannotStartARoutine) {
  host->gameObject()->SetActive(false);
  // Id 0 means nothing was started. Calling Scaled only creates the routine; its body waits for
  // StartRoutine, so not even "begin" is written.
  EXPECT_EQ(host->StartRoutine(host->Scaled(0.1f)), 0u);
  EXPECT_TRUE(host->trace.empty());
}

}  // namespace
