/*
 * Lets any thread hand work to the engine's frame loop. Three static queues, one per update phase,
 * are filled through Enqueue and emptied by RunQueue from the matching callback of an enabled
 * component. The queues belong to the class, so actions added while no dispatcher is enabled wait
 * for the next one. OnEnable and OnDisable keep the pointer to the current dispatcher.
 */
#include "sdk/tools/MainThreadQueue.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ZentuSDK::Tools {

std::atomic<MainThreadQueue*> MainThreadQueue::instance{nullptr};
MainThreadQueue::ActionQueue MainThreadQueue::actionQueuesUpdateFunc;
MainThreadQueue::ActionQueue MainThreadQueue::actionQueuesLateUpdateFunc;
MainThreadQueue::ActionQueue MainThreadQueue::actionQueuesFixedUpdateFunc;

// Queueing an action does not call this, so a dispatcher has to be there already, or be made here,
// for the action to run.
MainThreadQueue& MainThreadQueue::Instance() {
  if (MainThreadQueue* current = instance.load()) return *current;
  for (engine::GameObject* object : engine::Engine::Current().Objects()) {
    MainThreadQueue* found = object->GetComponent<MainThreadQueue>();
    if (found && found->isActiveAndEnabled() && !found->destroyPending()) {
      instance = found;
      return *found;
    }
  }
  engine::GameObject* node = engine::GameObject::Create("MainThreadExecuter");
  engine::Object::DontDestroyOnLoad(node);
  MainThreadQueue* created = node->AddComponent<MainThreadQueue>();
  instance = created;
  return *created;
}

void MainThreadQueue::Enqueue(ActionQueue& queue, Action action) {
  if (!action) throw std::invalid_argument("action");
  std::lock_guard lock(queue.lock);
  queue.actions.push_back(std::move(action));
  queue.noActionQueueToExecute = false;
}

void MainThreadQueue::executeInUpdate(Action action) { Enqueue(actionQueuesUpdateFunc, std::move(action)); }
void MainThreadQueue::executeInLateUpdate(Action action) { Enqueue(actionQueuesLateUpdateFunc, std::move(action)); }
void MainThreadQueue::executeInFixedUpdate(Action action) { Enqueue(actionQueuesFixedUpdateFunc, std::move(action)); }

void MainThreadQueue::executeCoroutine(engine::Routine routine) {
  // Without a dispatcher the routine is dropped, whereas a plain action would wait in its queue.
  if (!instance.load()) return;
  // Actions are copyable; the routine is not, so it travels in a shared box.
  auto box = std::make_shared<engine::Routine>(std::move(routine));
  executeInUpdate([box] {
    if (MainThreadQueue* dispatcher = instance.load()) dispatcher->StartRoutine(std::move(*box));
  });
}

void MainThreadQueue::RunQueue(ActionQueue& queue, std::vector<Action>& copied) {
  // Checked without the lock to keep idle frames cheap; an action added just after the check runs
  // in the next pass.
  if (queue.noActionQueueToExecute.load()) return;
  copied.clear();
  {
    std::lock_guard lock(queue.lock);
    // The swap lets the actions run outside the lock, so they can queue further actions without a
    // deadlock. Those run in a later pass.
    copied.swap(queue.actions);
    // Set under the same lock as the swap: otherwise an action added between the two would be
    // marked as absent and left waiting.
    queue.noActionQueueToExecute = true;
  }
  for (Action& action : copied) {
    // One failing action must not cost the others their turn.
    try {
      action();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("MainThreadQueue: an action failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("MainThreadQueue: an action failed");
    }
  }
  copied.clear();
}

void MainThreadQueue::OnEnable() {
  MainThreadQueue* none = nullptr;
  // Takes the place only if it is free, so a second component does not displace the first.
  instance.compare_exchange_strong(none, this);
}

void MainThreadQueue::OnDisable() {
  MainThreadQueue* self = this;
  // Clears the pointer only if it names this component; disabling a spare one leaves the current
  // dispatcher in place.
  instance.compare_exchange_strong(self, nullptr);
}

void MainThreadQueue::Update() { RunQueue(actionQueuesUpdateFunc, actionCopiedQueueUpdateFunc); }
void MainThreadQueue::LateUpdate() { RunQueue(actionQueuesLateUpdateFunc, actionCopiedQueueLateUpdateFunc); }
void MainThreadQueue::FixedUpdate() { RunQueue(actionQueuesFixedUpdateFunc, actionCopiedQueueFixedUpdateFunc); }

}  // namespace ZentuSDK::Tools
