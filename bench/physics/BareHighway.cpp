/*
 * Runs the layout on Bullet's collision world alone, with no dynamics world behind it. The
 * constructor turns every box into a solid whose id is its creation order, and Step then moves the
 * cars, probes, and calls Detect, PushOut and Report in that order. Detect fills touching_ sorted
 * by key; PushOut reads it to move cars apart, and Report merges it with pairs_, the previous
 * step's list, to choose each pair's phase. Solids are reached from Bullet's objects through the
 * user pointer, so they must stay at one address while the world exists.
 */
#include "bench/physics/BareHighway.h"

#include <algorithm>
#include <utility>

namespace bench {
namespace {

// A push out leaves solids overlapping by this much, so that a car pressed against another stays
// in touch from step to step.
constexpr float kPenetrationSlop = 0.005f;
// The broadphase skips boxes that start exactly at the ray's end; the exact test has the last word.
constexpr float kProbeReach = 0.1f;

btVector3 ToBullet(engine::Vector3 v) { return {v.x, v.y, v.z}; }

// The first id fills the high half, so sorting by key orders pairs by a, then by b: ids 2 and 5
// give 0x0000000200000005. Callers pass the lower id first, otherwise one pair would have two
// keys. The casts through uint32_t stop a sign extension from spilling into the other half.
uint64_t KeyOf(int idA, int idB) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(idA)) << 32) | static_cast<uint32_t>(idB);
}

template <class S>
S& SolidOf(const btCollisionObject* object) {
  // Valid only for objects whose user pointer was set by Solid's constructor; the cast checks
  // nothing.
  return *static_cast<S*>(object->getUserPointer());
}
template <class S>
S& SolidOf(const btBroadphaseProxy* proxy) {
  return SolidOf<S>(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

}  // namespace

BareHighway::Solid::Solid(const HighwayLayout::Box& box, int id, int car, int layer, bool trigger, Listener* listener)
    : shape(ToBullet(box.size * 0.5f)), id(id), car(car), layer(layer), trigger(trigger), listener(listener) {
  // No rounding margin: contacts are measured against the exact faces.
  shape.setMargin(0.0f);
  // Bullet gets pointers into this very Solid, for the shape here and the user pointer below, so a
  // Solid must not be copied or moved once built.
  object.setCollisionShape(&shape);
  object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(box.center)));
  object.setUserPointer(this);
  int flags = object.getCollisionFlags();
  // Static means "belongs to no car". Triggers still get contact points from the narrowphase,
  // which is how Detect finds them.
  if (car < 0) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
}

void BareHighway::Listener::OnCollision(Phase phase, const CollisionReport&) { Count(phase); }
void BareHighway::Listener::OnTrigger(Phase phase, const Solid&) { Count(phase); }

// Collisions and triggers share the three counters, and each listening side counts for itself: two
// car bodies that start to touch add 2 to enters.
void BareHighway::Listener::Count(Phase phase) {
  switch (phase) {
    case Phase::Enter: ++tally->enters; break;
    case Phase::Stay: ++tally->stays; break;
    case Phase::Exit: ++tally->exits; break;
  }
}

bool BareHighway::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const Solid& a = SolidOf<const Solid>(proxy0);
  const Solid& b = SolidOf<const Solid>(proxy1);
  if (a.car == b.car) return false;  // one car's own solids, or two static ones
  // Reads bit b.layer in the row of a.layer, so layers must lie in 0 to 31. Bullet chooses which
  // proxy comes first, so an ignored pair of layers needs its bit in both rows. The table starts
  // at zero, which ignores nothing.
  return (ignoredLayers[static_cast<size_t>(a.layer)] >> b.layer & 1u) == 0;
}

BareHighway::BareHighway(const HighwayLayout& layout)
    : layout_(layout), dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {
  // Tree leaves reach ahead of a moving solid by its last move, so steady traffic refits the tree
  // every few steps rather than every step.
  broadphase_.m_prediction = 1.0f;
  // Must come before the first AddSolid: the broadphase can make pairs as soon as an object is
  // added, and those would skip the filter.
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);

  // This order fixes the ids: barriers, volumes, then each car's body and its volumes. Pair order,
  // report order and ties between probe hits all follow from it.
  for (const HighwayLayout::Box& b : layout.barriers) AddSolid(b, -1, HighwayLayout::kDefaultLayer, false, false);
  for (const HighwayLayout::Box& b : layout.volumes) AddSolid(b, -1, HighwayLayout::kDefaultLayer, true, true);
  cars_.reserve(layout.cars.size());
  for (const HighwayLayout::Car& c : layout.cars) {
    const int index = static_cast<int>(cars_.size());
    Car& car = cars_.emplace_back();
    car.position = ToBullet(c.position);
    car.speed = c.speed;
    car.body = &AddSolid({c.position, HighwayLayout::kCarSize}, index, HighwayLayout::kTrafficLayer, false, true);
    for (size_t k = 0; k < car.volumes.size(); ++k) {
      const engine::Vector3 center = c.position + engine::Vector3{0, 0, HighwayLayout::kCarVolumeOffsets[k]};
      car.volumes[k] =
          &AddSolid({center, HighwayLayout::kCarVolumeSize}, index, HighwayLayout::kDefaultLayer, true, true);
    }
  }
  pushes_.resize(cars_.size());
}

BareHighway::Solid& BareHighway::AddSolid(const HighwayLayout::Box& box, int car, int layer, bool trigger,
                                          bool listens) {
  // Both deques keep their elements in place as they grow, so the listener pointer and the
  // returned reference stay valid. The id is the count before insertion, hence also the index in
  // solids_.
  Listener* listener = listens ? &listeners_.emplace_back(&tally_) : nullptr;
  Solid& solid = solids_.emplace_back(box, static_cast<int>(solids_.size()), car, layer, trigger, listener);
  world_.addCollisionObject(&solid.object);
  return solid;
}

// The driving speed is not included: Step applies it straight to the position.
btVector3 BareHighway::VelocityOf(const Solid& solid) const {
  return solid.car >= 0 ? cars_[static_cast<size_t>(solid.car)].velocity : btVector3(0, 0, 0);
}

// Probes run before Place, so they start from the cars' new positions but meet the solids where
// the last step left them.
void BareHighway::Step() {
  for (Car& car : cars_) car.position.setZ(layout_.DriveOn(car.position.z(), car.speed));
  for (size_t i = 0; i < cars_.size() && i < HighwayLayout::kProbingCars; ++i) {
    for (float z : {1.0f, -1.0f}) {
      if (Probe(cars_[i].position, {0, 0, z})) ++tally_.probeHits;
    }
  }
  for (Car& car : cars_) {
    if (!car.velocity.isZero()) car.position += car.velocity * HighwayLayout::kStep;
    Place(car);
  }
  Detect();
  PushOut();
  Report();
}

// Each moved object needs its broadphase box refreshed here. Detect calls computeOverlappingPairs
// directly, which does not recompute boxes from transforms, so without this pairs and probes would
// work with old places.
void BareHighway::Place(Car& car) {
  car.body->object.getWorldTransform().setOrigin(car.position);
  world_.updateSingleAabb(&car.body->object);
  for (size_t k = 0; k < car.volumes.size(); ++k) {
    btCollisionObject& volume = car.volumes[k]->object;
    volume.getWorldTransform().setOrigin(car.position + btVector3(0, 0, HighwayLayout::kCarVolumeOffsets[k]));
    world_.updateSingleAabb(&volume);
  }
}

bool BareHighway::Probe(const btVector3& origin, const btVector3& direction) {
  // The broadphase's candidates along the ray, each tested exactly in its box's own frame.
  struct Nearest final : btBroadphaseRayCallback {
    Nearest(const btVector3& origin, const btVector3& direction)
        : from(origin), to(origin + direction * HighwayLayout::kProbeDistance) {
      // The tree's ray test reads these fields from the callback and does not fill them itself. A
      // zero component gets a huge finite inverse, not infinity, which could turn into NaN when
      // multiplied by zero. The direction must have unit length for m_lambda_max to be a distance.
      for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
      }
      m_lambda_max = HighwayLayout::kProbeDistance + kProbeReach;
    }
    bool process(const btBroadphaseProxy* proxy) override {
      const Solid& solid = SolidOf<const Solid>(proxy);
      if (solid.trigger || (HighwayLayout::kProbeMask >> solid.layer & 1) == 0) return true;
      const btTransform& pose = solid.object.getWorldTransform();
      const btVector3 localFrom = pose.invXform(from);
      const btVector3 localTo = pose.invXform(to);
      const btVector3& half = solid.shape.getHalfExtentsWithoutMargin();
      if (btOutcode(localFrom, half) == 0) return true;  // a probe from inside a box does not see it
      // Goes in as the farthest fraction accepted, 1 being the probe's end, and comes out as the
      // point of entry.
      btScalar fraction = 1.0f;
      btVector3 normal;
      if (!btRayAabb(localFrom, localTo, -half, half, fraction, normal)) return true;
      // Candidates come in tree order, not by distance, so each one is compared; equal fractions
      // go to the lower id to keep the result independent of the tree.
      if (!nearest || fraction < nearestFraction || (fraction == nearestFraction && solid.id < nearest->id)) {
        nearest = &solid;
        nearestFraction = fraction;
      }
      return true;
    }
    btVector3 from;
    btVector3 to;
    const Solid* nearest = nullptr;
    btScalar nearestFraction = 0.0f;
  };
  Nearest nearest(origin, direction);
  broadphase_.rayTest(origin, origin + direction * (HighwayLayout::kProbeDistance + kProbeReach), nearest);
  return nearest.nearest != nullptr;
}

void BareHighway::Detect() {
  // Bullet keeps contact points from earlier steps; only this step's overlap counts.
  for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) dispatcher_.getManifoldByIndexInternal(i)->clearManifold();
  world_.computeOverlappingPairs();
  dispatcher_.dispatchAllCollisionPairs(broadphase_.getOverlappingPairCache(), world_.getDispatchInfo(), &dispatcher_);

  touching_.clear();
  for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
    if (manifold.getNumContacts() == 0) continue;
    Solid* a = &SolidOf<Solid>(manifold.getBody0());
    Solid* b = &SolidOf<Solid>(manifold.getBody1());
    // Bullet's normal points from its second object to its first; ours from b to a.
    const bool swapped = a->id > b->id;
    // Bullet's order of the two bodies need not be creation order: ids 7 and 3 become a = 3 and b
    // = 7, so the pair has the same key in each step.
    if (swapped) std::swap(a, b);
    Contact c;
    c.pointCount = 0;
    for (int k = 0; k < manifold.getNumContacts() && c.pointCount < static_cast<int>(c.points.size()); ++k) {
      const btManifoldPoint& p = manifold.getContactPoint(k);
      if (p.getDistance() >= 0.0f) continue;  // near but apart
      c.points[static_cast<size_t>(c.pointCount++)] = {(p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f,
                                                       swapped ? -p.m_normalWorldOnB : p.m_normalWorldOnB,
                                                       p.getDistance()};
    }
    if (c.pointCount == 0) continue;
    c.key = KeyOf(a->id, b->id);
    c.kind = a->trigger || b->trigger ? Kind::Trigger : Kind::Collision;
    c.a = a;
    c.b = b;
    // Taken before PushOut changes velocities, so enter and stay reports carry the velocity of the
    // impact.
    c.relativeVelocity = VelocityOf(*a) - VelocityOf(*b);
    touching_.push_back(c);
  }
  // Report's merge needs this order, and it makes PushOut handle contacts in an order that does
  // not depend on Bullet's manifolds.
  std::sort(touching_.begin(), touching_.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
}

void BareHighway::PushOut() {
  std::fill(pushes_.begin(), pushes_.end(), btVector3(0, 0, 0));
  const btVector3 none(0, 0, 0);
  for (const Contact& c : touching_) {
    if (c.kind != Kind::Collision) continue;
    // Only the first pointCount entries are filled. Detect drops contacts without points, so there
    // is at least one to pick.
    const Point& deepest = *std::min_element(c.points.begin(), c.points.begin() + c.pointCount,
                                             [](const Point& x, const Point& y) { return x.separation < y.separation; });
    const btVector3& n = deepest.normal;
    Car* a = c.a->car >= 0 ? &cars_[static_cast<size_t>(c.a->car)] : nullptr;
    Car* b = c.b->car >= 0 ? &cars_[static_cast<size_t>(c.b->car)] : nullptr;
    // The lighter car takes the larger share; equal masses give 0.5 each. Against a barrier the
    // car takes all of it.
    const float shareA = a && b ? b->mass / (a->mass + b->mass) : (a ? 1.0f : 0.0f);
    const float shareB = a && b ? 1.0f - shareA : (b ? 1.0f : 0.0f);
    btVector3* pushA = a ? &pushes_[static_cast<size_t>(c.a->car)] : nullptr;
    btVector3* pushB = b ? &pushes_[static_cast<size_t>(c.b->car)] : nullptr;

    const btVector3 alreadyApart = (pushA ? *pushA : none) - (pushB ? *pushB : none);
    // Pushes from earlier contacts count toward this one. With a separation of -0.105 and no push
    // yet, 0.1 remains and two equal cars move 0.05 each; had a already moved 0.04 along n, 0.06
    // would remain.
    const float remaining = -deepest.separation - kPenetrationSlop - alreadyApart.dot(n);
    if (remaining > 0.0f) {
      if (pushA) *pushA += n * (remaining * shareA);
      if (pushB) *pushB -= n * (remaining * shareB);
    }
    // Negative means closing, since n points toward a. The shares add up to 1, so the closing
    // speed is removed whole, with no bounce.
    const float approach = ((a ? a->velocity : none) - (b ? b->velocity : none)).dot(n);
    if (approach < 0.0f) {
      if (a) a->velocity -= n * (approach * shareA);
      if (b) b->velocity += n * (approach * shareB);
    }
  }
  // Cars move only after all contacts are summed, because the separations were measured at the old
  // positions.
  for (size_t i = 0; i < cars_.size(); ++i) {
    if (pushes_[i].isZero()) continue;
    cars_[i].position += pushes_[i];
    Place(cars_[i]);
  }
}

void BareHighway::Report() {
  // Both lists are sorted by key: one pass tells the new pairs, the lasting and the ended ones.
  nextPairs_.clear();
  size_t i = 0;
  for (const Contact& now : touching_) {
    // With keys 3 and 8 last step and 3 and 9 now, 3 gets a stay, 8 an exit and 9 an enter, in
    // that order.
    for (; i < pairs_.size() && pairs_[i].key < now.key; ++i) DeliverExit(pairs_[i]);
    const bool lasting = i < pairs_.size() && pairs_[i].key == now.key;
    if (lasting) ++i;
    Deliver(lasting ? Phase::Stay : Phase::Enter, now);
    nextPairs_.push_back({now.key, now.kind, now.a, now.b});
  }
  for (; i < pairs_.size(); ++i) DeliverExit(pairs_[i]);
  // Swapping keeps the storage of both vectors for the next step.
  pairs_.swap(nextPairs_);
}

void BareHighway::Deliver(Phase phase, const Contact& c) {
  if (c.kind == Kind::Trigger) {
    if (c.a->listener) c.a->listener->OnTrigger(phase, *c.b);
    if (c.b->listener) c.b->listener->OnTrigger(phase, *c.a);
    return;
  }
  // The solids of a collision are car bodies and barriers, each the object that hears it.
  for (const bool toA : {true, false}) {
    const Solid& self = toA ? *c.a : *c.b;
    if (!self.listener) continue;
    // The contact is stored from a's side, so for b the velocity and the normals are negated: each
    // listener sees its own velocity minus the other's, and normals toward itself.
    CollisionReport report{toA ? c.b : c.a, toA ? c.relativeVelocity : -c.relativeVelocity, {}, c.pointCount};
    for (int k = 0; k < c.pointCount; ++k) {
      const size_t p = static_cast<size_t>(k);
      report.points[p] = c.points[p];
      if (!toA) report.points[p].normal = -c.points[p].normal;
    }
    self.listener->OnCollision(phase, report);
  }
}

void BareHighway::DeliverExit(const Pair& ended) {
  // An ended pair has no points left, and its velocity is read now, after PushOut, unlike that of
  // enter and stay.
  Contact c{ended.key, ended.kind, ended.a, ended.b, VelocityOf(*ended.a) - VelocityOf(*ended.b), {}, 0};
  Deliver(Phase::Exit, c);
}

}  // namespace bench
