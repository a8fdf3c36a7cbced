#pragma once

#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "bench/physics/HighwayLayout.h"

namespace bench {

// The highway built directly on Bullet's collision world, the yardstick of the engine's step. It
// does what the engine must do for this scene and no less: moves the cars and their volumes,
// finds the touching pairs (broadphase, then the narrowphase of every pair the layer and owner
// filter lets through), pushes the cars out of the solids they run into as the engine does, keeps
// each pair from step to step to tell enter, stay and exit, hands every report to the listener of
// both sides in creation order, and casts the probes (layer mask, no triggers, nothing that holds
// the origin, the nearest hit). It knows what it moves, so it places only the cars.
class BareHighway {
 public:
  explicit BareHighway(const HighwayLayout& layout);
  BareHighway(const BareHighway&) = delete;
  BareHighway& operator=(const BareHighway&) = delete;

  // The traffic drives on and probes, then one physics step and its reports.
  void Step();
  const HighwayTally& tally() const { return tally_; }

 private:
  enum class Phase : uint8_t { Enter, Stay, Exit };
  enum class Kind : uint8_t { Collision, Trigger };
  struct Listener;
  struct Solid {
    Solid(const HighwayLayout::Box& box, int id, int car, int layer, bool trigger, Listener* listener);
    btBoxShape shape;
    btCollisionObject object;
    int id;   // creation order: orders the pairs, breaks ties between probe hits
    int car;  // the car it belongs to, -1 when static
    int layer;
    bool trigger;
    Listener* listener;  // of its own object; null when nothing listens
  };
  struct Car {
    btVector3 position;
    btVector3 velocity{0, 0, 0};
    float speed;
    float mass = 1.0f;
    Solid* body;
    std::array<Solid*, 2> volumes;
  };
  struct Point {
    btVector3 position;
    btVector3 normal;  // from b toward a
    float separation;
  };
  struct Contact {
    uint64_t key;
    Kind kind;
    Solid* a;  // the one created first
    Solid* b;
    btVector3 relativeVelocity;  // a's minus b's
    std::array<Point, 4> points;
    int pointCount;
  };
  // What a listener hears of a collision: the other side, the velocities, the points toward itself.
  struct CollisionReport {
    const Solid* other;
    btVector3 relativeVelocity;
    std::array<Point, 4> points;
    int pointCount;
  };
  // Counts what it hears, as the game's trigger and car components listen.
  struct Listener {
    explicit Listener(HighwayTally* tally) : tally(tally) {}
    virtual ~Listener() = default;
    virtual void OnCollision(Phase phase, const CollisionReport& report);
    virtual void OnTrigger(Phase phase, const Solid& other);
    void Count(Phase phase);
    HighwayTally* tally;
  };
  struct Pair {
    uint64_t key;
    Kind kind;
    Solid* a;
    Solid* b;
  };
  // Pairs never made: a car's own solids, two static solids, ignored layers.
  struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    std::array<uint32_t, 32> ignoredLayers{};
  };

  Solid& AddSolid(const HighwayLayout::Box& box, int car, int layer, bool trigger, bool listens);
  btVector3 VelocityOf(const Solid& solid) const;
  void Place(Car& car);
  bool Probe(const btVector3& origin, const btVector3& direction);
  void Detect();
  void PushOut();
  void Report();
  void Deliver(Phase phase, const Contact& contact);
  void DeliverExit(const Pair& ended);

  const HighwayLayout& layout_;
  HighwayTally tally_;
  std::deque<Listener> listeners_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  PairFilter filter_;
  std::deque<Solid> solids_;  // in creation order; Bullet keeps pointers to them
  std::vector<Car> cars_;
  btCollisionWorld world_;

  std::vector<Contact> touching_;  // this step's, by key
  std::vector<Pair> pairs_;        // last step's, by key
  std::vector<Pair> nextPairs_;
  std::vector<btVector3> pushes_;  // this step's push out of each car
};

}  // namespace bench
