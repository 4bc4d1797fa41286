#pragma once
// Internal: finds which trigger pairs overlap after a step and which started or stopped since the
// last one. It keeps its own collision world holding every collider (triggers included) so trigger
// tests never disturb the dynamics, and ray casts see triggers when asked.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/ParkingWorld.h"
#include "engine/physics/PhysicsProxies.h"

namespace eng::physics_detail {

struct TriggerEvent {
  bool enter = true;
  Ref<Collider> a, b;
  std::uint32_t idA = 0, idB = 0;
};

class TriggerTracker {
 public:
  TriggerTracker();
  ~TriggerTracker();
  TriggerTracker(const TriggerTracker&) = delete;
  TriggerTracker& operator=(const TriggerTracker&) = delete;

  // Puts the collider's query object in (again, after its trigger flag or body changed, so that
  // the broadphase re-asks which pairs count). Pairs already reported stay reported.
  void Add(ColliderProxy& c);
  // Takes the query object out (parked, for the proxy's next collider); forget says whether its
  // reported pairs end silently.
  void Remove(ColliderProxy& c, bool forget);
  // Lets the query object go for good, before the proxy is deleted.
  void Drop(ColliderProxy& c);
  void SetPose(ColliderProxy& c, const Vec3& pos, const Quat& rot);

  // Detects overlaps and appends exits, then enters, for the pairs that changed.
  void Update(std::vector<TriggerEvent>& events);

  bool Raycast(const btVector3& from, const btVector3& to, bool hitTriggers, ColliderProxy*& hit,
               btVector3& point, btVector3& normal, float& fraction);

  int PairCount() const { return static_cast<int>(active_.size()); }

 private:
  struct Pair {
    std::uint64_t key = 0;
    std::uint32_t idA = 0, idB = 0;
    Ref<Collider> a, b;
  };
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };
  static bool Counts(const ColliderProxy& a, const ColliderProxy& b);

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  ParkingCollisionWorld world_;
  Filter filter_;
  std::vector<Pair> active_;   // sorted by key
  std::vector<Pair> current_;  // this step's overlaps, reused
  std::vector<Pair> next_;
  std::vector<TriggerEvent> enters_;
};

}  // namespace eng::physics_detail
