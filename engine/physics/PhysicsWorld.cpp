#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactReports.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

PhysicsWorld* current = nullptr;

// Before main, so that the recycling is in place ahead of Bullet's first block.
const struct BulletMemorySetUp {
  BulletMemorySetUp() { UseRecyclingBulletMemory(); }
} bulletMemorySetUp;

constexpr int kLayerCount = 32;
// A push out leaves solids overlapping by this much, so that a body pressed against a wall stays
// in touch from step to step instead of flickering between enter and exit.
constexpr float kPenetrationSlop = 0.005f;
// The broadphase skips boxes that start exactly at the ray's end; the exact test has the last word.
constexpr float kRayCandidateReach = 0.1f;

btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
bool IsDynamic(const Rigidbody* body) { return body && !body->isKinematic(); }

// What decides how a collider meets the others.
struct Facts {
  int layer = 0;
  bool trigger = false;
  bool dynamic = false;  // on a body that is not kinematic
};

Facts FactsOf(const Collider& collider, const Rigidbody* body) {
  return {collider.gameObject()->layer(), collider.isTrigger(), IsDynamic(body)};
}

// Which body a collider belongs to, with the transforms from the collider's up to that body's (or
// up to the root for a static collider): while they stay linked so and no body comes or goes,
// the answer holds.
struct BodyLink {
  static constexpr int kMaxPath = 4;

  uint64_t bodiesVersion = 0;  // of the world's bodies when it was found; 0: not known
  std::array<const Transform*, kMaxPath> path{};
  int pathLength = 0;
};

// A registered collider and its stand-in in the Bullet world.
struct ColliderEntry {
  Collider* collider = nullptr;
  int id = 0;                           // the collider's instance id: orders pairs and breaks ties
  Rigidbody* body = nullptr;            // as of the last placement
  Facts facts;                          // as of the last placement
  BodyLink link;                        // how `body` was found
  const Rigidbody* pairedAs = nullptr;  // the body its broadphase pairs were judged with
  ColliderShape shape;                  // as of the last placement
  std::unique_ptr<btConvexInternalShape> bulletShape;
  btCollisionObject object;
};

ColliderEntry& EntryOf(const btCollisionObject* object) {
  return *static_cast<ColliderEntry*>(object->getUserPointer());
}
ColliderEntry& EntryOf(const btBroadphaseProxy* proxy) {
  return EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Pairs that can never report are not made: one body's own colliders, two static ones. A collider
// whose body changes goes into the broadphase afresh, so that its pairs are judged again.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    return EntryOf(proxy0).pairedAs != EntryOf(proxy1).pairedAs;
  }
};

bool IsSphere(const btCollisionShape& bulletShape) { return bulletShape.getShapeType() == SPHERE_SHAPE_PROXYTYPE; }

std::unique_ptr<btConvexInternalShape> MakeBulletShape(const ColliderShape& shape) {
  if (shape.kind == ColliderShape::Kind::Sphere) return std::make_unique<btSphereShape>(shape.radius);
  auto box = std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
  // No rounding margin: box contacts are measured against the exact faces.
  box->setMargin(0.0f);
  return box;
}

void ResizeBulletShape(btConvexInternalShape& bulletShape, const ColliderShape& shape) {
  if (shape.kind == ColliderShape::Kind::Sphere) {
    static_cast<btSphereShape&>(bulletShape).setUnscaledRadius(shape.radius);
  } else {
    bulletShape.setImplicitShapeDimensions(ToBullet(shape.halfExtents));  // margin 0: the half extents
  }
}

// Each body by its object, sorted by the object's address.
using BodyObjects = std::vector<std::pair<const GameObject*, Rigidbody*>>;

// Where the object's entry is, or would go.
BodyObjects::const_iterator SlotOf(const BodyObjects& bodies, const GameObject* object) {
  return std::lower_bound(bodies.begin(), bodies.end(), object,
                          [](const auto& entry, const GameObject* o) { return entry.first < o; });
}

btTransform PoseOf(const ColliderShape& shape) { return btTransform(ToBullet(shape.rotation), ToBullet(shape.center)); }

// The nearest hit among the broadphase's candidates along a ray; equally near hits go to the
// collider created first.
struct NearestHit final : btBroadphaseRayCallback {
  NearestHit(Vector3 origin, Vector3 direction, float length, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers)
      : origin(origin), direction(direction), maxDistance(maxDistance), layerMask(static_cast<uint32_t>(layerMask)),
        triggers(triggers) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = length;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    const ColliderEntry& e = EntryOf(proxy);
    const int layer = e.collider->gameObject()->layer();
    if (!ValidLayer(layer) || (layerMask >> layer & 1u) == 0) return true;
    if (triggers == QueryTriggerInteraction::Ignore && e.collider->isTrigger()) return true;
    const std::optional<ShapeRayHit> h = e.shape.Raycast(origin, direction, maxDistance);
    if (h && (!entry || h->distance < hit.distance || (h->distance == hit.distance && e.id < entry->id))) {
      entry = &e;
      hit = *h;
    }
    return true;
  }

  Vector3 origin;
  Vector3 direction;
  float maxDistance;
  uint32_t layerMask;
  QueryTriggerInteraction triggers;
  const ColliderEntry* entry = nullptr;
  ShapeRayHit hit;
};

}  // namespace

struct PhysicsWorld::Impl {
  // Runs the narrowphase only for pairs that can report, judged afresh each step.
  static constexpr int kManifoldRoom = 1024;
  class Dispatcher final : public btCollisionDispatcher {
   public:
    Dispatcher(btCollisionConfiguration* configuration, const Impl& impl)
        : btCollisionDispatcher(configuration), impl_(impl) {
      // Room for more pairs near each other than a busy road has, so that a new busiest moment
      // does not grow the list of them in the middle of play.
      m_manifoldsPtr.reserve(kManifoldRoom);
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      const ColliderEntry& x = EntryOf(a);
      const ColliderEntry& y = EntryOf(b);
      return impl_.Meets(x.facts, x.body, y.facts, y.body).has_value();
    }

   private:
    const Impl& impl_;
  };

  Impl() : dispatcher(&configuration, *this), world(&dispatcher, &broadphase, &configuration) {
    // Tree leaves reach ahead of a moving collider by its own size, so steady traffic refits the
    // tree every few steps rather than every step.
    broadphase.m_prediction = 1.0f;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
  }
  ~Impl() {
    for (auto& e : entries) world.removeCollisionObject(&e->object);
  }

  // The body on the object itself, not above it; null when it has none.
  Rigidbody* BodyOn(const GameObject* object) const {
    const auto it = SlotOf(bodyObjects, object);
    return it != bodyObjects.end() && it->first == object ? it->second : nullptr;
  }

  // How two colliders meet; nullopt when they do not. Never on one body, between two static
  // colliders or across ignored layers; collisions need two solids and a dynamic body, trigger
  // reports a trigger and a body of either kind.
  std::optional<ContactKind> Meets(const Facts& a, const Rigidbody* bodyA, const Facts& b,
                                   const Rigidbody* bodyB) const {
    if (bodyA == bodyB) return std::nullopt;  // one body's own colliders, or two static ones
    if (Ignored(a.layer, b.layer)) return std::nullopt;
    if (a.trigger || b.trigger) return ContactKind::Trigger;
    if (!a.dynamic && !b.dynamic) return std::nullopt;
    return ContactKind::Collision;
  }
  // As they meet now, whatever the last placement found.
  std::optional<ContactKind> MeetNow(const Contact& c) const {
    return Meets(FactsOf(*c.a, c.bodyA), c.bodyA, FactsOf(*c.b, c.bodyB), c.bodyB);
  }
  bool Ignored(int layer1, int layer2) const {
    return ValidLayer(layer1) && ValidLayer(layer2) && (ignoredLayers[layer1] >> layer2 & 1u) != 0;
  }

  void AddToWorld(ColliderEntry& e) {
    e.pairedAs = e.body;
    world.addCollisionObject(&e.object);
  }

  // The collider's body as the last search found it, if the way there is unchanged; else a
  // fresh search, remembered for the next step.
  Rigidbody* LinkedBody(ColliderEntry& e) {
    BodyLink& link = e.link;
    const Transform* t = e.collider->transform();
    if (link.bodiesVersion == bodiesVersion) {
      int i = 0;
      while (i < link.pathLength && t == link.path[static_cast<size_t>(i)]) {
        t = t->parent();
        ++i;
      }
      if (i == link.pathLength && t == (e.body ? e.body->transform() : nullptr)) return e.body;
    }
    link = {};
    Rigidbody* body = nullptr;
    for (; t && !(body = BodyOn(t->gameObject())); t = t->parent()) {
      if (link.pathLength < BodyLink::kMaxPath) link.path[static_cast<size_t>(link.pathLength)] = t;
      ++link.pathLength;
    }
    // A longer way is searched every step.
    if (link.pathLength <= BodyLink::kMaxPath) link.bodiesVersion = bodiesVersion;
    return body;
  }

  // Brings an entry to where its transform puts the collider now.
  void Place(ColliderEntry& e) {
    e.body = LinkedBody(e);
    e.facts = FactsOf(*e.collider, e.body);
    const ColliderShape shape = e.collider->shape();
    const bool moved = !(shape == e.shape);
    if (moved) {
      if (shape.halfExtents != e.shape.halfExtents || shape.radius != e.shape.radius) {
        ResizeBulletShape(*e.bulletShape, shape);
      }
      e.object.setWorldTransform(PoseOf(shape));
      e.shape = shape;
    }
    if (e.body != e.pairedAs) {
      world.removeCollisionObject(&e.object);
      AddToWorld(e);
    } else if (moved) {
      world.updateSingleAabb(&e.object);
    }
  }

  void Integrate(float dt) {
    for (Rigidbody* body : bodies) {
      if (body->isKinematic() || body->velocity() == Vector3::Zero()) continue;
      const Vector3 v = Vector3::Scale(body->velocity(), body->freeAxes()) / (1.0f + body->drag() * dt);
      body->SetVelocity(v);
      Transform& t = *body->transform();
      t.SetPosition(t.position() + v * dt);
    }
  }

  // Fills `touching` with this step's overlapping pairs, sorted by key.
  void Detect() {
    // Bullet keeps contact points from earlier steps; only this step's overlap counts here.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    world.computeOverlappingPairs();
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(), &dispatcher);

    touching.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
      if (manifold.getNumContacts() == 0) continue;
      ColliderEntry* a = &EntryOf(manifold.getBody0());
      ColliderEntry* b = &EntryOf(manifold.getBody1());
      // Bullet's normal points from its second object to its first; ours from b to a.
      const bool swapped = a->id > b->id;
      if (swapped) std::swap(a, b);
      const std::optional<ContactKind> kind = Meets(a->facts, a->body, b->facts, b->body);
      if (!kind) continue;

      Contact c;
      for (int k = 0; k < manifold.getNumContacts() && c.pointCount < Collision::kMaxContacts; ++k) {
        const btManifoldPoint& p = manifold.getContactPoint(k);
        if (p.getDistance() >= 0.0f) continue;  // near but apart
        const Vector3 normal = FromBullet(p.m_normalWorldOnB);
        c.points[static_cast<size_t>(c.pointCount++)] = {
            FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), swapped ? -normal : normal,
            p.getDistance()};
      }
      if (c.pointCount == 0) continue;
      c.key = Contact::Key(a->id, b->id);
      c.a = a->collider;
      c.b = b->collider;
      c.bodyA = a->body;
      c.bodyB = b->body;
      c.kind = *kind;
      c.relativeVelocity = ContactVelocity(a->body) - ContactVelocity(b->body);
      touching.push_back(c);
    }
    std::sort(touching.begin(), touching.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
  }

  // Pushes dynamic bodies out of the solids they overlap (all the way out of static and kinematic
  // ones, by shares of mass between two dynamic ones) and takes away the velocity that drives
  // them into each other. Pairs go in key order; each one counts what earlier ones already moved.
  void Resolve() {
    corrections.assign(bodies.size(), Vector3::Zero());
    for (const Contact& c : touching) {
      if (c.kind != ContactKind::Collision) continue;
      const ContactPoint& deepest = *std::min_element(
          c.points.begin(), c.points.begin() + c.pointCount,
          [](const ContactPoint& x, const ContactPoint& y) { return x.separation < y.separation; });
      const Vector3 n = deepest.normal;
      Rigidbody* a = IsDynamic(c.bodyA) ? c.bodyA : nullptr;
      Rigidbody* b = IsDynamic(c.bodyB) ? c.bodyB : nullptr;
      const float shareA = a && b ? b->mass() / (a->mass() + b->mass()) : (a ? 1.0f : 0.0f);
      const float shareB = a && b ? 1.0f - shareA : (b ? 1.0f : 0.0f);

      const Vector3 alreadyApart = PushOf(a) - PushOf(b);
      const float remaining = -deepest.separation - kPenetrationSlop - Vector3::Dot(alreadyApart, n);
      if (remaining > 0.0f) {
        if (a) corrections[Slot(*a)] += Vector3::Scale(n, a->freeAxes()) * (remaining * shareA);
        if (b) corrections[Slot(*b)] -= Vector3::Scale(n, b->freeAxes()) * (remaining * shareB);
      }
      const float approach = Vector3::Dot(ContactVelocity(a) - ContactVelocity(b), n);
      if (approach < 0.0f) {
        if (a) a->SetVelocity(a->velocity() - Vector3::Scale(n, a->freeAxes()) * (approach * shareA));
        if (b) b->SetVelocity(b->velocity() + Vector3::Scale(n, b->freeAxes()) * (approach * shareB));
      }
    }

    bool anyMoved = false;
    for (Rigidbody* body : bodies) {
      const Vector3 d = corrections[Slot(*body)];
      if (d == Vector3::Zero()) continue;
      Transform& t = *body->transform();
      t.SetPosition(t.position() + d);
      anyMoved = true;
    }
    if (anyMoved) CarryColliders();
  }

  // Queries until the next step see the bodies where they were pushed. A push moves the body's
  // whole subtree by its offset, bodies riding on it included, so each collider of a body shifts
  // by the pushes of its body and of the bodies above it, with no need to place it afresh.
  void CarryColliders() {
    shifts.resize(bodies.size());
    for (const Rigidbody* body : bodies) {
      Vector3 shift = corrections[Slot(*body)];
      for (const Transform* t = body->transform()->parent(); t; t = t->parent()) {
        if (const Rigidbody* carrier = BodyOn(t->gameObject())) shift += corrections[Slot(*carrier)];
      }
      shifts[Slot(*body)] = shift;
    }
    for (auto& e : entries) {
      if (!e->body) continue;
      const Vector3 shift = shifts[Slot(*e->body)];
      if (shift == Vector3::Zero()) continue;
      e->shape.center += shift;
      e->object.getWorldTransform().setOrigin(ToBullet(e->shape.center));
      world.updateSingleAabb(&e->object);
    }
  }

  static size_t Slot(const Rigidbody& body) { return static_cast<size_t>(body.slot_); }
  Vector3 PushOf(const Rigidbody* body) const { return body ? corrections[Slot(*body)] : Vector3::Zero(); }

  PairFilter pairFilter;
  btDefaultCollisionConfiguration configuration;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;

  std::vector<std::unique_ptr<ColliderEntry>> entries;  // Collider::slot_ indexes it
  // Entries of removed colliders, kept for the next ones: objects of a pool come and go without
  // an allocation.
  std::vector<std::unique_ptr<ColliderEntry>> spareEntries;
  std::vector<Rigidbody*> bodies;                                    // Rigidbody::slot_ indexes it
  BodyObjects bodyObjects;
  uint64_t bodiesVersion = 1;  // changes whenever a body comes or goes
  std::array<uint32_t, kLayerCount> ignoredLayers{};  // bit j of entry i: layers i and j ignore each other
  ContactReports reports;

  std::vector<Contact> touching;     // this step's pairs
  std::vector<Vector3> corrections;  // this step's push out of each body
  std::vector<Vector3> shifts;       // how far that moved each body, with the bodies it rides on
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  if (current) Log::Error("A second physics world was created while one is running");
  current = this;
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& e : impl_->entries) {
    e->collider->world_ = nullptr;
    e->collider->slot_ = -1;
  }
  for (Rigidbody* body : impl_->bodies) {
    body->world_ = nullptr;
    body->slot_ = -1;
  }
  if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

void PhysicsWorld::PhysicsStep() {
  Impl& w = *impl_;
  w.Integrate(Time::FixedDeltaTime());
  for (auto& e : w.entries) w.Place(*e);
  w.Detect();
  w.Resolve();
  w.reports.Update(w.touching);
}

void PhysicsWorld::Settle() { impl_->reports.Deliver(); }

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) const {
  Impl& w = *impl_;
  const float length = direction.magnitude();
  if (!(length > 0.0f) || !(maxDistance > 0.0f) || w.entries.empty()) return false;
  const Vector3 d = direction / length;

  // An endless ray is cut where it leaves the sphere around everything in the world.
  btVector3 worldMin;
  btVector3 worldMax;
  w.broadphase.getBroadphaseAabb(worldMin, worldMax);
  const Vector3 worldCenter = FromBullet((worldMin + worldMax) * 0.5f);
  const float reach = Vector3::Distance(origin, worldCenter) + FromBullet((worldMax - worldMin) * 0.5f).magnitude();
  const float rayLength = std::min(maxDistance, reach) + kRayCandidateReach;

  NearestHit nearest(origin, d, rayLength, maxDistance, layerMask, triggers);
  w.broadphase.rayTest(ToBullet(origin), ToBullet(origin + d * rayLength), nearest);
  if (!nearest.entry) return false;
  if (hit) *hit = {nearest.entry->collider, origin + d * nearest.hit.distance, nearest.hit.normal, nearest.hit.distance};
  return true;
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    Log::Error("Layers run from 0 to 31; cannot set collisions between " + std::to_string(layer1) + " and " +
               std::to_string(layer2));
    return;
  }
  auto set = [&](int row, int column) {
    if (ignore) {
      impl_->ignoredLayers[row] |= 1u << column;
    } else {
      impl_->ignoredLayers[row] &= ~(1u << column);
    }
  };
  set(layer1, layer2);
  set(layer2, layer1);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const { return impl_->Ignored(layer1, layer2); }

void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_) return;
  Impl& w = *impl_;
  const ColliderShape shape = collider.shape();
  // A spare entry whose Bullet shape is of the same kind serves as it is.
  const auto spare = std::find_if(w.spareEntries.rbegin(), w.spareEntries.rend(), [&](const auto& e) {
    return IsSphere(*e->bulletShape) == (shape.kind == ColliderShape::Kind::Sphere);
  });
  std::unique_ptr<ColliderEntry> entry;
  if (spare != w.spareEntries.rend()) {
    entry = std::move(*spare);
    w.spareEntries.erase(std::next(spare).base());
    ResizeBulletShape(*entry->bulletShape, shape);
  } else {
    entry = std::make_unique<ColliderEntry>();
    entry->bulletShape = MakeBulletShape(shape);
    // Both lists have room for every entry there is, so that no later Add or Remove grows them.
    const size_t entryCount = w.entries.size() + w.spareEntries.size() + 1;
    for (auto* list : {&w.entries, &w.spareEntries}) {
      if (list->capacity() < entryCount) list->reserve(2 * entryCount);
    }
  }
  ColliderEntry& e = *entry;
  e.collider = &collider;
  e.id = collider.instanceId();
  e.body = BodyOf(collider);
  e.shape = shape;
  e.object.setCollisionShape(e.bulletShape.get());
  e.object.setUserPointer(&e);
  e.object.setWorldTransform(PoseOf(e.shape));
  e.link = {};
  w.AddToWorld(e);
  collider.world_ = this;
  collider.slot_ = static_cast<int>(w.entries.size());
  w.entries.push_back(std::move(entry));
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
  Impl& w = *impl_;
  const size_t slot = static_cast<size_t>(collider.slot_);
  w.world.removeCollisionObject(&w.entries[slot]->object);
  w.spareEntries.push_back(std::move(w.entries[slot]));
  if (slot + 1 != w.entries.size()) {
    w.entries[slot] = std::move(w.entries.back());
    w.entries[slot]->collider->slot_ = static_cast<int>(slot);
  }
  w.entries.pop_back();
  collider.world_ = nullptr;
  collider.slot_ = -1;
  w.reports.End([&](const Contact& c) { return c.a == &collider || c.b == &collider; });
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.world_) return;
  Impl& w = *impl_;
  const GameObject* object = body.gameObject();
  const auto at = SlotOf(w.bodyObjects, object);
  if (at != w.bodyObjects.end() && at->first == object) {
    Log::Error("\"" + object->name() + "\" has more than one Rigidbody; only the first one counts");
    return;
  }
  w.bodyObjects.insert(at, {object, &body});
  body.world_ = this;
  body.slot_ = static_cast<int>(w.bodies.size());
  w.bodies.push_back(&body);
  ++w.bodiesVersion;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  if (body.world_ != this) return;
  Impl& w = *impl_;
  w.bodyObjects.erase(SlotOf(w.bodyObjects, body.gameObject()));
  const size_t slot = static_cast<size_t>(body.slot_);
  w.bodies[slot] = w.bodies.back();
  w.bodies[slot]->slot_ = static_cast<int>(slot);
  w.bodies.pop_back();
  ++w.bodiesVersion;
  body.world_ = nullptr;
  body.slot_ = -1;
  // Its colliders are static (or another body's) from the next step on.
  for (auto& e : w.entries) {
    if (e->body == &body) e->body = nullptr;
  }
  w.reports.End([&](const Contact& c) { return c.bodyA == &body || c.bodyB == &body; });
}

void PhysicsWorld::OnTriggerChanged(Collider& collider) {
  const Impl& w = *impl_;
  impl_->reports.End([&](const Contact& c) {
    return (c.a == &collider || c.b == &collider) && w.MeetNow(c) != c.kind;
  });
}

void PhysicsWorld::OnKinematicChanged(Rigidbody& body) {
  const Impl& w = *impl_;
  impl_->reports.End([&](const Contact& c) {
    return (c.bodyA == &body || c.bodyB == &body) && w.MeetNow(c) != c.kind;
  });
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
  for (const Transform* t = collider.transform(); t; t = t->parent()) {
    if (Rigidbody* body = impl_->BodyOn(t->gameObject())) return body;
  }
  return nullptr;
}

}  // namespace engine
