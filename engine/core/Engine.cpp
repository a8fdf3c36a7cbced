/*
 * Owns the objects, components, routines and systems, and drives them frame by frame. Frame
 * advances the clocks, runs physics steps, Update, routines, LateUpdate, rendering and
 * end-of-frame routines, then frees destroyed objects and loads a requested scene. Destroy and
 * RequestSceneLoad only mark or queue, so pointers stay valid while update hooks run. Several
 * loops go by index because hooks can append to the list being walked. Objects made between
 * BeginBuild and EndBuild stay dormant, so their hooks wait until the whole group exists.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

Engine* current = nullptr;
// Clock comparisons tolerate the rounding of summed frame times (60 frames of 1/60 s make 1 s).
constexpr double kClockSlack = 1e-9;

// Parents come before their children in the list.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform()->children()) CollectSubtree(*child->gameObject(), out);
}

}  // namespace

Engine::Engine() {
  if (current) Log::Error("A second engine was created while one is running");
  current = this;
}

Engine::~Engine() {
  // Hooks run during this call may use the engine and its systems, so routines, systems and the
  // current pointer go only afterwards.
  DestroyAll(true);
  routines_.clear();
  systems_.clear();
  if (current == this) current = nullptr;
}

// Dereferences without a check; Exists() tells whether a call is allowed.
Engine& Engine::Current() { return *current; }
bool Engine::Exists() { return current != nullptr; }

std::vector<GameObject*> Engine::Objects() const {
  std::vector<GameObject*> result;
  result.reserve(objects_.size());
  for (const auto& o : objects_) result.push_back(o.get());
  return result;
}

// ---------------------------------------------------------------- objects and life cycle

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* object = owned.get();
  objects_.push_back(std::move(owned));
  auto transform = std::unique_ptr<Component>(new Transform());
  transform->gameObject_ = object;
  transform->updatable_ = false;
  // The transform does not pass through Attach. Marked as awoken and kept out of updateList_, it
  // gets no Awake, Start or Update.
  transform->awoken_ = true;
  object->transform_ = static_cast<Transform*>(transform.get());
  object->components_.push_back(std::move(transform));

  if (parent) {
    // A child takes its parent's scene even during a build. Other objects go to the scene being
    // built, if one is set, or else to the active one.
    object->sceneHandle_ = parent->gameObject()->sceneHandle_;
  } else if (buildDepth_ > 0 && buildSceneHandle_ != 0) {
    object->sceneHandle_ = buildSceneHandle_;
  } else {
    object->sceneHandle_ = activeScene_.handle;
  }
  if (buildDepth_ > 0) {
    // While an object is dormant, Attach calls no hooks on it and RefreshActivity passes it over;
    // EndBuild wakes it.
    object->dormant_ = true;
    dormant_.push_back(object);
  }
  if (parent) {
    // Local placement starts at the parent's origin.
    Transform* t = object->transform_;
    t->parent_ = parent;
    parent->children_.push_back(t);
    t->MarkDirty();
    object->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  }
  return object;
}

Component* Engine::Attach(GameObject& object, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = &object;
  object.components_.push_back(std::move(component));
  updateList_.push_back(c);
  if (!object.dormant_ && object.activeInHierarchy_) {
    // Set before the call, so that an Awake which switches its object off and on again is not run
    // twice.
    c->awoken_ = true;
    c->Awake();
    // Tested again because Awake may have disabled, deactivated or destroyed the component.
    if (c->enabled_ && object.activeInHierarchy_ && !c->destroyPending()) EnableComponent(*c);
  }
  return c;
}

void Engine::EnableComponent(Component& c) {
  if (c.enableInvoked_) return;
  // Pairs the hooks: a repeated enable is dropped, and DisableComponent acts only after an enable.
  // It is set before OnEnable so that the hook can already start routines.
  c.enableInvoked_ = true;
  c.OnEnable();
  if (!c.started_ && !c.startQueued_ && c.updatable_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
}

void Engine::DisableComponent(Component& c) {
  if (!c.enableInvoked_) return;
  // Cleared before OnDisable, so StartRoutine refuses a routine begun inside that hook.
  c.enableInvoked_ = false;
  StopRoutines(c);
  c.OnDisable();
}

// Awake (first time) and OnEnable for each component of an object that has become active.
void Engine::Wake(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    // Checked for each component, since a hook of an earlier one may have deactivated the object.
    if (!object.activeInHierarchy_) return;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && object.activeInHierarchy_ && !c->destroyPending()) EnableComponent(*c);
  }
}

void Engine::RefreshActivity(GameObject& root) {
  // Flags first for the whole subtree, then the callbacks, so hooks see a consistent hierarchy.
  // By index: the hooks' own calls stack their changes above this call's and take them off again.
  const size_t first = activityChanges_.size();
  UpdateActivityFlags(root);
  const size_t end = activityChanges_.size();
  for (size_t i = first; i < end; ++i) {
    GameObject* o = activityChanges_[i];
    if (o->dormant_) continue;
    // Reads the flag as it is now, because an earlier hook may have changed it again. The
    // enableInvoked_ checks keep OnEnable and OnDisable from running twice in a row.
    if (o->activeInHierarchy_) {
      Wake(*o);
    } else {
      for (auto& c : o->components_) DisableComponent(*c);
    }
  }
  activityChanges_.resize(first);
}

// Parents first, as each object's activity follows its parent's.
void Engine::UpdateActivityFlags(GameObject& object) {
  const GameObject* parent = object.ParentObject();
  const bool active = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
  // Only real changes are listed: activating a child under an inactive parent changes its
  // activeSelf_ and calls no hook.
  if (active != object.activeInHierarchy_) {
    object.activeInHierarchy_ = active;
    activityChanges_.push_back(&object);
  }
  for (Transform* child : object.transform()->children()) UpdateActivityFlags(*child->gameObject());
}

void Engine::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  RefreshActivity(object);
}

void Engine::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  GameObject& object = *c.gameObject_;
  // The flag is already stored, so Wake will respect it when the object becomes active.
  if (object.dormant_ || !object.activeInHierarchy_ || !c.awoken_) return;
  if (enabled) {
    EnableComponent(c);
  } else {
    DisableComponent(c);
  }
}

void Engine::OnParentChanged(GameObject& object) {
  const GameObject* parent = object.ParentObject();
  // An object follows its new parent's scene. When it is detached there is no parent, and it keeps
  // the scene it had.
  if (parent && parent->sceneHandle_ != object.sceneHandle_) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) o->sceneHandle_ = parent->sceneHandle_;
  }
  RefreshActivity(object);
}

void Engine::KeepAcrossLoads(GameObject& object) {
  // The whole tree is marked from its root, because DestroyAll decides by the root's handle and
  // takes everything below it.
  GameObject& root = *object.transform()->root()->gameObject();
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* o : subtree) o->sceneHandle_ = SceneManager::kPersistentHandle;
}

void Engine::Destroy(Object* object) {
  if (!object || object->destroyPending_) return;
  if (dynamic_cast<Transform*>(object)) {
    Log::Error("A transform cannot be destroyed on its own; destroy its game object");
    return;
  }
  // A destroyed object acts no more: its whole subtree stops updating now and goes at frame end.
  object->destroyPending_ = true;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    std::vector<GameObject*> subtree;
    CollectSubtree(*go, subtree);
    for (GameObject* o : subtree) {
      o->destroyPending_ = true;
      for (auto& c : o->components_) c->destroyPending_ = true;
    }
  }
  // Only the given object is queued. ProcessDestroyQueue collects the subtree again, which
  // includes children added in the meantime.
  destroyQueue_.push_back(object);
}

void Engine::BeginBuild() {
  // Builds can nest: only the outermost one resets the scene handle, and objects wait for the
  // outermost EndBuild.
  if (buildDepth_++ == 0) buildSceneHandle_ = 0;
}

void Engine::EndBuild() {
  if (--buildDepth_ > 0) return;
  std::vector<GameObject*> built;
  // Taken out first, since hooks run by Wake may start builds of their own that fill dormant_
  // again.
  built.swap(dormant_);
  buildSceneHandle_ = 0;
  // Every mark is cleared before the first Wake, so a hook that activates another object of the
  // group is not ignored.
  for (GameObject* o : built) o->dormant_ = false;
  for (GameObject* o : built) {
    if (!o->destroyPending() && o->activeInHierarchy_) Wake(*o);
  }
}

// ---------------------------------------------------------------- destruction

void Engine::ProcessDestroyQueue() {
  // Hooks may destroy more objects. Those land in the emptied queue and are handled in the next
  // round.
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    std::unordered_set<GameObject*> seen;
    for (Object* o : batch) {
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        std::vector<GameObject*> subtree;
        CollectSubtree(*go, subtree);
        for (GameObject* s : subtree) {
          // A child queued along with its parent turns up in both subtrees; seen lets it through
          // once.
          if (seen.insert(s).second) objects.push_back(s);
        }
      } else {
        components.push_back(static_cast<Component*>(o));
      }
    }
    // A component whose object goes too is freed with it.
    std::erase_if(components, [&](Component* c) { return seen.count(c->gameObject_) > 0; });
    DestroyNow(std::move(objects), std::move(components));
  }
}

// Runs the hooks first, while all the objects are still in memory, then removes them from each
// list that refers to them, and frees them last. A hook can therefore still read another object
// that is going in the same call.
void Engine::DestroyNow(std::vector<GameObject*> objects, std::vector<Component*> components) {
  auto retire = [this](Component& c) {
    c.destroyPending_ = true;
    DisableComponent(c);
    // A component that never woke gets no OnDestroy.
    if (c.awoken_) c.OnDestroy();
  };
  for (GameObject* o : objects) {
    o->destroyPending_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) retire(*o->components_[i]);
  }
  for (Component* c : components) retire(*c);

  // Reports about these objects are delivered while they are still readable.
  Settle();
  CompactRoutines();

  std::unordered_set<const Component*> freed;
  for (Component* c : components) freed.insert(c);
  for (GameObject* o : objects) {
    for (auto& c : o->components_) freed.insert(c.get());
  }
  for (Component*& c : updateList_) {
    // Slots are nulled to keep the list's positions; ForEachUpdatable skips them and Frame removes
    // them later.
    if (c && freed.count(c)) c = nullptr;
  }
  std::erase_if(startQueue_, [&](Component* c) { return freed.count(c) > 0; });
  std::erase_if(dormant_, [&](GameObject* g) { return std::find(objects.begin(), objects.end(), g) != objects.end(); });

  for (Component* c : components) {
    auto& list = c->gameObject_->components_;
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  const std::unordered_set<GameObject*> doomed(objects.begin(), objects.end());
  for (GameObject* o : objects) {
    Transform* t = o->transform_;
    // A surviving parent must drop its pointer to the child. A parent that is going too needs no
    // change.
    if (t->parent_ && !doomed.count(t->parent_->gameObject())) std::erase(t->parent_->children_, t);
  }
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) { return doomed.count(p.get()) > 0; });
}

void Engine::DestroyAll(bool includePersistent) {
  std::vector<GameObject*> doomed;
  for (const auto& o : objects_) {
    // Roots alone are examined, as CollectSubtree brings in their children.
    if (o->transform_->parent_) continue;
    if (!includePersistent && o->sceneHandle_ == SceneManager::kPersistentHandle) continue;
    CollectSubtree(*o, doomed);
  }
  destroyQueue_.clear();
  DestroyNow(std::move(doomed), {});
}

// ---------------------------------------------------------------- the loop

template <class Fn>
void Engine::ForEachUpdatable(Fn&& fn) {
  // Index loop: components attached meanwhile are appended and wait for their Start.
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    // Keeps out components that have not started yet and those that an earlier hook in the same
    // pass disabled or destroyed.
    if (c && c->started_ && c->enableInvoked_ && !c->destroyPending()) fn(*c);
  }
}

void Engine::RunStarts() {
  // A component enabled by another's Start joins the end of the queue and starts in the same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // Cleared even when the component is skipped below, so that its next enable can queue it
    // again.
    c->startQueued_ = false;
    // Disabled before its first frame: it starts when it is enabled again.
    if (c->started_ || !c->enableInvoked_ || c->destroyPending()) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void Engine::RunFixedSteps() {
  // The physics clock is the step count times the step, so it never drifts from the frame clock.
  while (static_cast<double>(time_.physicsSteps + 1) * time_.fixedDeltaTime <= time_.elapsed + kClockSlack) {
    // Pausing inside a step ends the frame's physics; the remaining time waits for the resume.
    if (time_.timeScale == 0.0f) break;
    // With a step of 0.02 s and 0.05 s elapsed, steps run at 0.02 and 0.04; the one at 0.06 waits
    // for a later frame.
    time_.fixedElapsed = static_cast<double>(time_.physicsSteps + 1) * time_.fixedDeltaTime;
    time_.inPhysicsStep = true;
    // Run in each step so that a component gets its Start before its first FixedUpdate.
    RunStarts();
    ForEachUpdatable([](Component& c) { c.FixedUpdate(); });
    for (auto& s : systems_) s->PhysicsStep();
    ++time_.physicsSteps;
    Settle();
    time_.inPhysicsStep = false;
  }
}

void Engine::Settle() {
  for (auto& s : systems_) s->Settle();
}

void Engine::Frame(double unscaledDelta) {
  // A negative delta counts as zero, so the clocks do not run backwards.
  if (unscaledDelta < 0.0) unscaledDelta = 0.0;
  ++time_.frameCount;
  TimeState::Accumulate(time_.realtime, time_.realtimeCarry, unscaledDelta);
  // Real time takes the full delta, while the game's is capped: with a maximum of 0.1, a 2 s stall
  // adds 2 to realtime and 0.1 to unscaledElapsed.
  time_.unscaledDeltaTime = std::min<double>(unscaledDelta, time_.maximumDeltaTime);
  TimeState::Accumulate(time_.unscaledElapsed, time_.unscaledCarry, time_.unscaledDeltaTime);
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  TimeState::Accumulate(time_.elapsed, time_.elapsedCarry, time_.deltaTime);

  for (auto& s : systems_) s->BeginFrame();
  Settle();
  RunFixedSteps();

  RunStarts();
  ForEachUpdatable([](Component& c) { c.Update(); });
  Settle();

  ResumeRoutines(false);
  Settle();

  ForEachUpdatable([](Component& c) { c.LateUpdate(); });
  Settle();

  for (auto& s : systems_) s->Render();

  ResumeRoutines(true);
  Settle();

  ProcessDestroyQueue();
  CompactRoutines();
  std::erase(updateList_, nullptr);

  if (pendingLoad_) {
    const int index = *pendingLoad_;
    // Reset before loading, so that a load requested while the scene is being built stays pending
    // for the next frame.
    pendingLoad_.reset();
    LoadSceneNow(index);
  }
}

// ---------------------------------------------------------------- routines

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
  if (!routine) return 0;
  if (!owner.enableInvoked_ || owner.destroyPending()) {
    Log::Warning("A routine cannot start on an inactive or disabled component of \"" +
                 owner.gameObject()->name() + "\"");
    return 0;
  }
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = nextRoutineId_++;
  slot->owner = &owner;
  slot->routine = std::move(routine);
  // The routine and its root point at each other. The slot is held by unique_ptr, so these
  // addresses stay valid when routines_ grows.
  slot->routine.handle().promise().root = &slot->root;
  slot->root.leaf = slot->routine.handle();
  RoutineSlot* s = slot.get();
  routines_.push_back(std::move(slot));
  // While this is set, CompactRoutines does not free the slot and ResumeRoutines does not enter it
  // a second time.
  s->running = true;
  s->root.leaf.resume();
  s->running = false;
  return s->id;
}

void Engine::StopRoutine(RoutineId id) {
  for (auto& s : routines_) {
    // Only marked, because a routine may stop itself while it runs; CompactRoutines frees it
    // afterwards.
    if (s->id == id) s->stopped = true;
  }
}

void Engine::StopRoutines(const Component& owner) {
  for (auto& s : routines_) {
    if (s->owner == &owner) s->stopped = true;
  }
}

void Engine::SuspendRoutine(Routine::Handle h, RoutineWait::Kind kind, double seconds) {
  RoutineRoot* root = h.promise().root;
  // The coroutine that suspends becomes the leaf, the one that ResumeRoutines continues.
  root->leaf = h;
  root->wait.kind = kind;
  // Keeps the normal pass from resuming the routine in the frame in which it suspended, even after
  // a wait of zero seconds.
  root->wait.suspendedFrame = time_.frameCount;
  switch (kind) {
    case RoutineWait::Kind::ScaledTime: root->wait.until = time_.elapsed + seconds; break;
    case RoutineWait::Kind::RealTime: root->wait.until = time_.realtime + seconds; break;
    default: root->wait.until = 0.0; break;
  }
}

void Engine::ResumeRoutines(bool endOfFrame) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineSlot* s = routines_[i].get();
    if (s->stopped || s->root.done || s->running) continue;
    const RoutineWait& w = s->root.wait;
    bool due = false;
    if (endOfFrame) {
      // The suspended frame is not compared here, so a wait begun in Update ends after this same
      // frame's rendering.
      due = w.kind == RoutineWait::Kind::EndOfFrame;
    } else if (w.kind != RoutineWait::Kind::EndOfFrame && time_.frameCount > w.suspendedFrame) {
      switch (w.kind) {
        case RoutineWait::Kind::NextFrame: due = true; break;
        case RoutineWait::Kind::ScaledTime: due = time_.elapsed + kClockSlack >= w.until; break;
        case RoutineWait::Kind::RealTime: due = time_.realtime + kClockSlack >= w.until; break;
        case RoutineWait::Kind::EndOfFrame: break;
      }
    }
    if (!due) continue;
    s->running = true;
    s->root.leaf.resume();
    s->running = false;
  }
  CompactRoutines();
}

void Engine::CompactRoutines() {
  // Frames are destroyed only here, never while they run.
  std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& s) {
    return !s->running && (s->stopped || s->root.done);
  });
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneManager::Builder build) {
  sceneBuilds_.push_back({std::move(name), std::move(build)});
}

// Returns the first scene registered under the name, or -1, which RequestSceneLoad and Boot
// refuse.
int Engine::SceneIndex(std::string_view name) const {
  for (size_t i = 0; i < sceneBuilds_.size(); ++i) {
    if (sceneBuilds_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Engine::RequestSceneLoad(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  // Frame loads it at its end; a later request before then replaces this one.
  pendingLoad_ = buildIndex;
}

void Engine::Boot(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  // Loads at once, unlike RequestSceneLoad, so the scene is in place when Boot returns.
  LoadSceneNow(buildIndex);
}

void Engine::LoadSceneNow(int buildIndex) {
  // Comes before activeScene_ changes, so hooks of the departing objects still see the old scene.
  // Persistent objects stay.
  DestroyAll(false);
  activeScene_ = Scene{nextSceneHandle_++, sceneBuilds_[static_cast<size_t>(buildIndex)].name, buildIndex};
  BeginBuild();
  // Must follow BeginBuild, which resets the handle to 0.
  buildSceneHandle_ = activeScene_.handle;
  sceneBuilds_[static_cast<size_t>(buildIndex)].build();
  EndBuild();
  const Scene loaded = activeScene_;
  // A copy, so that a listener can add or remove listeners while it is being called; the change
  // takes effect at the next load.
  auto listeners = sceneLoadedListeners_;
  for (auto& [id, listener] : listeners) listener(loaded);
}

int Engine::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
  const int id = nextListenerId_++;
  sceneLoadedListeners_.emplace_back(id, std::move(listener));
  return id;
}

void Engine::RemoveSceneLoadedListener(int id) {
  std::erase_if(sceneLoadedListeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
