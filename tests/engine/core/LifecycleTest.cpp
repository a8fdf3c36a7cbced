/*
 * Pins down when and in what order components receive their lifecycle hooks. Recorder components
 * write each hook to one shared event list, and a test takes and empties that list after every
 * action, so each expectation covers only what happened since the last one. Tests act on objects
 * directly or run single frames, choosing the frame length to decide whether a physics step falls
 * in it. Further tests cover handles, templates, and lookups by tag and by component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

using namespace engine;

namespace {

// Shared by all recorders, so the order of hooks across different objects can be seen.
std::vector<std::string> events;

// Records every hook it receives as "<label>.<hook>".
class Recorder : public Component {
 public:
  // The default label shows up in hooks that run before the test has set its own.
  std::string label = "r";

 protected:
  void Awake() override { events.push_back(label + ".Awake"); }
  void OnEnable() override { events.push_back(label + ".OnEnable"); }
  void Start() override { events.push_back(label + ".Start"); }
  void FixedUpdate() override { events.push_back(label + ".FixedUpdate"); }
  void Update() override { events.push_back(label + ".Update"); }
  void LateUpdate() override { events.push_back(label + ".LateUpdate"); }
  void OnDisable() override { events.push_back(label + ".OnDisable"); }
  void OnDestroy() override { events.push_back(label + ".OnDestroy"); }
};

// The label is set only after AddComponent returns. On an active object outside a build, Awake and
// OnEnable have already run by then and are recorded as "r"; later hooks carry the given label.
Recorder* AddRecorder(GameObject* o, std::string label) {
  auto* r = o->AddComponent<Recorder>();
  r->label = std::move(label);
  return r;
}

class LifecycleTest : public testing::Test {
 protected:
  // The list outlives each test, so anything an earlier one left in it is dropped here.
  void SetUp() override { events.clear(); }
  // Returns the events so far and leaves the list empty for the next step.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  using List = std::vector<std::string>;

  Engine engine;
  static constexpr double kFrame = 1.0 / 60.0;
};

TEST_F(LifecycleTest, RuntimeObjectWakesOnAddAndStartsBeforeItsFirstStep) {
  GameObject* o = GameObject::Create("o");
  // No frame is needed for these two hooks: they run inside AddComponent.
  Recorder* r = o->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (List{"r.Awake", "r.OnEnable"}));
  (void)r;
  engine.Frame(0.02);  // exactly one physics step
  EXPECT_EQ(Take(), (List{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  // Only 0.01 s has built up since the last step, half of the 0.02 s a step needs, so FixedUpdate
  // is absent.
  engine.Frame(0.01);  // no physics step in this frame
  EXPECT_EQ(Take(), (List{"r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationDoesNotWakeAgain) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  AddRecorder(parent, "p");
  AddRecorder(child, "c");
  engine.Frame(kFrame);
  // Discards the wake-up and first-frame events, which this test is not about.
  Take();

  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched; it is inactive only through its parent, and so comes back
  // with it.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), (List{"p.OnDisable", "c.OnDisable"}));
  engine.Frame(kFrame);
  EXPECT_TRUE(Take().empty());

  parent->SetActive(true);
  // Neither Awake nor Start is repeated, and the parent's hook precedes the child's both ways.
  EXPECT_EQ(Take(), (List{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
  GameObject* o = GameObject::Create("o");
  // Deactivated before the component is added, so even Awake is held back until the first
  // activation.
  o->SetActive(false);
  AddRecorder(o, "r");
  engine.Frame(kFrame);
  EXPECT_TRUE(Take().empty());
  o->SetActive(true);
  EXPECT_EQ(Take(), (List{"r.Awake", "r.OnEnable"}));
  engine.Frame(kFrame);
  EXPECT_EQ(Take().front(), "r.Start");
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
  GameObject* o = GameObject::Create("o");
  // Between BeginBuild and EndBuild no hooks run, which leaves time to label and disable the
  // component before it wakes. That is why Awake is recorded as "b" and OnEnable is missing.
  engine.BeginBuild();
  Recorder* r = AddRecorder(GameObject::Create("b"), "b");
  r->SetEnabled(false);
  engine.EndBuild();
  EXPECT_EQ(Take(), (List{"b.Awake"}));
  // Two frames of 0.005 s add up to 0.01 s, short of a physics step, so no FixedUpdate appears in
  // the lists.
  engine.Frame(0.005);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (List{"b.OnEnable"}));
  engine.Frame(0.005);
  EXPECT_EQ(Take(), (List{"b.Start", "b.Update", "b.LateUpdate"}));
  (void)o;
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  AddRecorder(parent, "p");
  Recorder* c = AddRecorder(child, "c");
  Handle<Recorder> handle(c);
  Handle<GameObject> childHandle(child);
  engine.Frame(kFrame);
  Take();

  // Destroying the parent takes the child along, although only the parent is named.
  Object::Destroy(parent);
  EXPECT_TRUE(handle);  // readable until the end of the frame, but no longer updated
  EXPECT_TRUE(c->destroyPending());
  engine.Frame(kFrame);
  // No Update appears, since pending objects are skipped in their last frame. Each object gets
  // OnDisable and then OnDestroy before the next object's turn.
  EXPECT_EQ(Take(), (List{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_EQ(engine.objectCount(), 0);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  GameObject* o = GameObject::Create("o");
  Recorder* r = AddRecorder(o, "r");
  engine.Frame(kFrame);
  Take();
  Object::Destroy(r);
  engine.Frame(kFrame);
  EXPECT_EQ(Take(), (List{"r.OnDisable", "r.OnDestroy"}));
  // The object has let go of the component, yet still counts as the one live object.
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(engine.objectCount(), 1);
}

TEST_F(LifecycleTest, TemplateHierarchyWakesAfterTheBuilderSetItUp) {
  // References set by the builder are visible in every Awake of the instance.
  struct Linked : Component {
    Handle<GameObject> partner;
    bool sawPartner = false;
    // Notes whether the reference was already set when Awake ran. It would be false if the
    // component woke inside AddComponent, because the builder links the wheel afterwards.
    void Awake() override { sawPartner = static_cast<bool>(partner); }
  };
  Template car("Car", [] {
    GameObject* root = GameObject::Create("Car");
    GameObject* wheel = GameObject::Create("Wheel", root->transform());
    auto* link = root->AddComponent<Linked>();
    link->partner = wheel;
    return root;
  });
  GameObject* a = car.Instantiate({0, 0, 50}, Quaternion::Euler(0, 180, 0));
  GameObject* b = car.Instantiate({3, 0, 0}, Quaternion::Identity());
  EXPECT_TRUE(a->GetComponent<Linked>()->sawPartner);
  EXPECT_NE(a, b);
  // The wheel sits at the root's origin, so its world position is the root's. A half turn about
  // the vertical axis points forward along negative z.
  EXPECT_NEAR(a->transform()->Find("Wheel")->position().z, 50.0f, 1e-5f);
  EXPECT_NEAR(a->transform()->forward().z, -1.0f, 1e-5f);
}

TEST_F(LifecycleTest, FindWithTagSkipsInactiveObjects) {
  GameObject* first = GameObject::Create("first");
  first->SetTag("Player");
  GameObject* second = GameObject::Create("second");
  second->SetTag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), first);
  first->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Player"), second);
  // The list form leaves out inactive objects too, so only the second remains.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(GameObject::FindWithTag("AI"), nullptr);
}

TEST_F(LifecycleTest, ComponentLookupInParentsAndChildren) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  Recorder* atRoot = AddRecorder(root, "root");
  Recorder* atLeaf = AddRecorder(leaf, "leaf");
  // The search upward begins with the object itself, so the leaf finds its own recorder and not
  // the root's.
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), atLeaf);
  EXPECT_EQ(mid->GetComponentInParent<Recorder>(), atRoot);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), atLeaf);
  leaf->SetActive(false);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
  // Passing true includes inactive objects, which the search otherwise skips.
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), atLeaf);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    bool spawned = false;
    void Update() override {
      // Spawns once only, so the second frame's events come from a single late object.
      if (spawned) return;
      spawned = true;
      AddRecorder(GameObject::Create("late"), "late");
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  engine.Frame(0.005);
  // Added at run time, it wakes inside AddComponent, before its label is set.
  EXPECT_EQ(Take(), (List{"r.Awake", "r.OnEnable"}));
  // The new recorder missed the whole frame it was made in, LateUpdate included, and gets Start
  // just before its first Update here.
  engine.Frame(0.005);
  EXPECT_EQ(Take(), (List{"late.Start", "late.Update", "late.LateUpdate"}));
}

}  // namespace
