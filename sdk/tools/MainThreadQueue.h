#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace ZentuSDK::Tools {

// Runs actions queued from any thread on the main thread: in the next frame update, late-frame
// stage or physics step. The queues belong to the process and outlive any dispatcher; what is
// queued while none exists runs once one does. The dispatcher is a component on a node kept
// across scene loads; its Update, LateUpdate and FixedUpdate run the three queues.
class MainThreadQueue final : public engine::Component {
 public:
  using Action = std::function<void()>;

  // The dispatcher: the current one, else an active one in the scene, else a new node
  // "MainThreadExecuter" kept across scene loads. Main thread only.
  static MainThreadQueue& Instance();

  // Queue `action` from any thread; an empty action throws std::invalid_argument ("action").
  static void executeInUpdate(Action action);
  static void executeInLateUpdate(Action action);
  static void executeInFixedUpdate(Action action);
  // While a dispatcher exists, queues the start of `routine` on it for the next frame update;
  // otherwise drops it.
  static void executeCoroutine(engine::Routine routine);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  // One stage's queue. The flag lets an idle frame pass without taking the lock.
  struct ActionQueue {
    std::mutex lock;
    std::vector<Action> actions;
    std::atomic<bool> noActionQueueToExecute{true};
  };

  static void Enqueue(ActionQueue& queue, Action action);
  // Takes the whole batch under the lock and runs it outside, in queue order; what it queues
  // waits for the next frame.
  static void RunQueue(ActionQueue& queue, std::vector<Action>& copied);

  static std::atomic<MainThreadQueue*> instance;
  static ActionQueue actionQueuesUpdateFunc;
  static ActionQueue actionQueuesLateUpdateFunc;
  static ActionQueue actionQueuesFixedUpdateFunc;

  std::vector<Action> actionCopiedQueueUpdateFunc;
  std::vector<Action> actionCopiedQueueLateUpdateFunc;
  std::vector<Action> actionCopiedQueueFixedUpdateFunc;
};

}  // namespace ZentuSDK::Tools
