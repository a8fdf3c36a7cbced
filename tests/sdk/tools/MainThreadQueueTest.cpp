/*
 * Checks how work queued from any thread reaches the main thread: static calls put actions into
 * queues, and a dispatcher component runs them in the matching stage of a frame. Instance() finds
 * or makes that dispatcher, so a test calls it before expecting anything to run. Actions queued
 * without a dispatcher wait for one, whereas a routine handed over at such a time is dropped.
 * Nothing runs until the test advances the engine with Frames.
 */
#include "sdk/tools/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/sdk/core/SdkTestSupport.h"

namespace ZentuSDK::Tools {
namespace {

class MainThreadQueueTest : public test::SdkTest {};

TEST_F(MainThreadQueueTest, ActionsFromSeveralThreadsRunOnTheMainThreadInTheNextFrameInTheirOrder) {
  // Made here on the main thread, before the workers start, so that they do nothing but queue.
  MainThreadQueue::Instance();
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::pair<int, int>> ran;  // (thread, sequence); touched on the main thread only
  bool offMainThread = false;

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // The numbers are copied because both loop variables have moved on or gone by the time the
        // action runs; the results are shared by reference and outlive the frame below.
        MainThreadQueue::executeInUpdate([&, t, i] {
          offMainThread |= std::this_thread::get_id() != main;
          ran.emplace_back(t, i);
        });
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_TRUE(ran.empty());

  Frames(1);
  ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kEach));
  EXPECT_FALSE(offMainThread);
  std::vector<int> next(kThreads, 0);
  // Threads may interleave freely, but each one's actions must keep their order; next[t] is the
  // number due from thread t. (0,0), (2,0), (0,1) passes, while (0,1) before (0,0) fails.
  for (const auto& [t, i] : ran) EXPECT_EQ(i, next[t]++) << "thread " << t;
}

TEST_F(MainThreadQueueTest, ActionsQueuedWhileABatchRunsWaitForTheNextFrame) {
  MainThreadQueue::Instance();
  std::vector<std::string> ran;
  MainThreadQueue::executeInUpdate([&] {
    ran.push_back("first");
    // If a running batch took in new actions, one that queues itself again would keep the frame
    // from ending.
    MainThreadQueue::executeInUpdate([&] { ran.push_back("queued by first"); });
  });
  Frames(1);
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "queued by first"}));
}

TEST_F(MainThreadQueueTest, TheLateAndPhysicsQueuesRunInTheirStages) {
  MainThreadQueue::Instance();
  std::vector<std::string> ran;
  MainThreadQueue::executeInLateUpdate([&] { ran.push_back("late"); });
  MainThreadQueue::executeInUpdate([&] { ran.push_back("update"); });
  MainThreadQueue::executeInFixedUpdate([&] { ran.push_back(engine::Time::InPhysicsStep() ? "physics step" : "outside"); });
  // The first physics step falls into the second frame (steps of 0.02 s, frames of 1/60 s).
  Frames(2);
  // The order follows the stages, not the calls. After one frame 0.0167 s have passed, too little
  // for a step, so update and late come first; after two it is 0.0333 s and the step runs.
  EXPECT_EQ(ran, (std::vector<std::string>{"update", "late", "physics step"}));
}

TEST_F(MainThreadQueueTest, TheQueuesOutliveTheDispatcherWhichOutlivesSceneLoads) {
  engine.RegisterScene("A", [] {});
  engine.RegisterScene("B", [] {});
  engine.Boot(0);
  int ran = 0;
  MainThreadQueue::executeInUpdate([&] { ++ran; });
  Frames(1);
  EXPECT_EQ(ran, 0);  // no dispatcher yet

  MainThreadQueue& dispatcher = MainThreadQueue::Instance();
  EXPECT_EQ(dispatcher.gameObject()->name(), "MainThreadExecuter");
  EXPECT_EQ(&MainThreadQueue::Instance(), &dispatcher);
  Frames(1);
  EXPECT_EQ(ran, 1);

  engine::SceneManager::LoadScene("B");
  Frames(1);
  EXPECT_EQ(&MainThreadQueue::Instance(), &dispatcher);
  MainThreadQueue::executeInUpdate([&] { ++ran; });
  Frames(1);
  EXPECT_EQ(ran, 2);

  // A disabled dispatcher is no longer the one; the next one is made afresh.
  dispatcher.SetEnabled(false);
  MainThreadQueue& replacement = MainThreadQueue::Instance();
  EXPECT_NE(&replacement, &dispatcher);
  // The disabled dispatcher and its replacement share the static queues; a count of 3 shows that
  // the action ran once, not once for each.
  MainThreadQueue::executeInUpdate([&] { ++ran; });
  Frames(1);
  EXPECT_EQ(ran, 3);
}

TEST_F(MainThreadQueueTest, AnEmptyActionIsRefusedAndAFailingOneSparesTheRest) {
  MainThreadQueue::Instance();
  try {
    // An empty action is refused at the call, where the caller can still be found, rather than
    // when the frame runs it.
    MainThreadQueue::executeInUpdate({});
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "action");
  }
  EXPECT_THROW(MainThreadQueue::executeInLateUpdate(nullptr), std::invalid_argument);

  bool after = false;
  // The exception is caught around this one action and logged with its text, so the next action
  // still runs in the same frame.
  MainThreadQueue::executeInUpdate([] { throw std::runtime_error("boom"); });
  MainThreadQueue::executeInUpdate([&] { after = true; });
  Frames(1);
  EXPECT_TRUE(after);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "boom"), 1);
}

// Counts before it waits, so the frame in which it starts is included. It has no end of its own
// and writes through the reference, so the counter must live while frames run.
engine::Routine CountFrames(int& frames) {
  for (;;) {
    ++frames;
    co_await engine::NextFrame{};
  }
}

TEST_F(MainThreadQueueTest, ARoutineStartsOnTheDispatcherInTheNextFrameOnlyWhenOneExists) {
  int dropped = 0;
  MainThreadQueue::executeCoroutine(CountFrames(dropped));
  // A dispatcher made after the hand-over does not pick the routine up.
  MainThreadQueue::Instance();
  Frames(2);
  EXPECT_EQ(dropped, 0);

  int frames = 0;
  MainThreadQueue::executeCoroutine(CountFrames(frames));
  EXPECT_EQ(frames, 0);
  Frames(3);
  // One count for the start in the first frame and one for each resumption in the next two.
  EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace ZentuSDK::Tools
