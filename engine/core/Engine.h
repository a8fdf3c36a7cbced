#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// The running world: objects and their life cycle, scenes, clocks, routines and the frame loop.
// One engine is current at a time; the static facades (Time, SceneManager, GameObject::Create…)
// act on it.
//
// A frame: BeginFrame → fixed steps (Start, FixedUpdate, PhysicsStep) → Start, Update →
// routines → LateUpdate → Render → end-of-frame routines → deferred destruction → scene load.
class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Current();
  static bool Exists();

  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    static_assert(std::is_base_of_v<EngineSystem, T>);
    systems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T&>(*systems_.back());
  }
  template <class T>
  T* FindSystem() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  // Builds a registered scene at once (the first scene of a run).
  void Boot(int buildIndex = 0);
  // Runs one frame that lasted `unscaledDelta` real seconds.
  void Frame(double unscaledDelta);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  const Scene& activeScene() const { return activeScene_; }
  int objectCount() const { return static_cast<int>(objects_.size()); }
  // Every live object in creation order.
  std::vector<GameObject*> Objects() const;

  // --- used by the object model ---
  GameObject* CreateObject(std::string name, Transform* parent);
  Component* Attach(GameObject& object, std::unique_ptr<Component> component);
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);
  void OnParentChanged(GameObject& object);
  void Destroy(Object* object);
  void KeepAcrossLoads(GameObject& object);
  void BeginBuild();
  void EndBuild();

  // --- routines ---
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  void SuspendRoutine(Routine::Handle h, RoutineWait::Kind kind, double seconds);

  // --- scenes ---
  void RegisterScene(std::string name, SceneManager::Builder build);
  int sceneCount() const { return static_cast<int>(sceneBuilds_.size()); }
  int SceneIndex(std::string_view name) const;
  void RequestSceneLoad(int buildIndex);
  int AddSceneLoadedListener(std::function<void(const Scene&)> listener);
  void RemoveSceneLoadedListener(int id);

 private:
  struct RoutineSlot {
    RoutineId id = 0;
    Component* owner = nullptr;
    Routine routine;
    RoutineRoot root;
    bool stopped = false;
    bool running = false;
  };
  struct SceneBuild {
    std::string name;
    SceneManager::Builder build;
  };

  void Wake(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RefreshActivity(GameObject& object);
  void UpdateActivityFlags(GameObject& object);
  void RunStarts();
  void RunFixedSteps();
  template <class Fn>
  void ForEachUpdatable(Fn&& fn);
  void ResumeRoutines(bool endOfFrame);
  void CompactRoutines();
  void Settle();
  void ProcessDestroyQueue();
  void DestroyNow(std::vector<GameObject*> objects, std::vector<Component*> components);
  void LoadSceneNow(int buildIndex);
  void DestroyAll(bool includePersistent);

  TimeState time_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> updateList_;  // creation order; freed entries become null
  std::vector<Component*> startQueue_;
  std::vector<Object*> destroyQueue_;
  int buildDepth_ = 0;
  int buildSceneHandle_ = 0;
  std::vector<GameObject*> dormant_;
  // Objects whose activity changed, waiting for their hooks; a stack shared by the nested calls
  // that hooks make, so that pooled objects come and go without an allocation.
  std::vector<GameObject*> activityChanges_;

  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  RoutineId nextRoutineId_ = 1;

  std::vector<SceneBuild> sceneBuilds_;
  Scene activeScene_;
  int nextSceneHandle_ = 1;
  std::optional<int> pendingLoad_;
  std::vector<std::pair<int, std::function<void(const Scene&)>>> sceneLoadedListeners_;
  int nextListenerId_ = 1;

  bool quitRequested_ = false;
};

}  // namespace engine
