#pragma once
// The physics system: owns the Bullet world, keeps it in step with the scene's colliders, rigid
// bodies and joints, and reports trigger contacts. Add it to a world once, before or after the
// physics components exist:
//
//   auto* physics = world.AddSystem<eng::PhysicsWorld>(world);
//
// Each PhysicsStep(dt) runs, in order: colliders and bodies pick up their transforms and field
// changes, Bullet steps by exactly dt, dynamic bodies write their poses back, then trigger enter /
// exit go out for the pairs that started or stopped overlapping. A pair counts when one collider
// is a trigger and at least one belongs to a rigid body (kinematic included); both colliders'
// objects and the objects of their bodies hear of it, the side on a body first. Components hear
// it whether or not they are enabled, as long as their object is active. Disabling, deactivating
// or destroying a collider ends its contacts without an exit, and from then on (even inside the
// same round of events) nothing more is said about its pairs.
#include <memory>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/World.h"

namespace eng {

class Collider;
class Rigidbody;
class Joint;
namespace physics_detail {
struct ColliderProxy;
struct BodyProxy;
struct JointProxy;
}  // namespace physics_detail

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics system of w, or null when it has none.
  static PhysicsWorld* Of(World* w);

  Vec3 gravity() const;
  void SetGravity(const Vec3& g);

  void PhysicsStep(float dt) override;

  // The nearest collider along the ray within maxDistance; triggers count only when asked.
  // Colliders are taken where their transforms stand now.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               bool hitTriggers = false);
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
               bool hitTriggers = false);

  // Counts for tests and the overlay.
  int ColliderCount() const;
  int BodyCount() const;
  int JointCount() const;
  // Trigger pairs currently overlapping (entered and not yet exited).
  int TriggerPairCount() const;
  // Kinematic bodies Bullet steps: the ones that moved in the last step; still ones sleep.
  int AwakeKinematicCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;
  struct Impl;

  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* rb);
  void Unregister(Rigidbody* rb);
  void Register(Joint* j);
  void Unregister(Joint* j);
  // Brings one body up to date with its fields and the scene's structure before a script call.
  void Prepare(physics_detail::BodyProxy* body);

  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
