#pragma once
// Internal: what the physics world keeps per collider, body and joint next to the component.
// The component points at its proxy while it takes part in physics; the proxy owns the Bullet
// objects. Settings are copied in when applied, so a changed field is noticed by comparison.
// Proxies of components that leave physics are kept for the next ones that join, with what
// Bullet made for them, so cargo switched off and on all race long does not allocate; a
// switched-off component gets its own back.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace eng::physics_detail {

// How many proxies of components that left physics are kept for the next ones: the parked copies
// of every pool of cargo, with a stage's worth of colliders that went besides.
inline constexpr std::size_t kSpareProxies = 1024;

// Bullet's contact and pair pools, made up front. Its default of 4096 of each is 3.6 MB a world;
// the busiest stage, crashes and tumbles included, keeps under a hundred contacts at once, and
// beyond the pools Bullet takes from the heap rather than failing.
inline btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

struct BodyProxy;

struct ColliderProxy {
  Collider* collider = nullptr;
  Ref<Collider> ref;  // kept when the proxy is spare: the collider switched off gets it back
  std::uint32_t id = 0;

  // As placed in the worlds; Validate compares these with the component and the scene.
  bool placed = false;
  ShapeDescription desc;
  bool isTrigger = false;
  BodyProxy* body = nullptr;

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> staticObject;  // solid and bodiless: part of the dynamics world
  std::unique_ptr<btCollisionObject> queryObject;   // every collider: the trigger and ray world
  Vec3 queryPos{0.f};
  Quat queryRot{1, 0, 0, 0};
  Vec3 staticPos{0.f};
  Quat staticRot{1, 0, 0, 0};
  btTransform localInBody = btTransform::getIdentity();  // child pose inside the body's compound

  // A new proxy's state for the next collider, keeping the shape (with the description it was
  // made from) and the Bullet objects, which are parked out of the worlds.
  void ResetForReuse() {
    ColliderProxy fresh;
    fresh.desc = desc;
    fresh.shape = std::move(shape);
    fresh.staticObject = std::move(staticObject);
    fresh.queryObject = std::move(queryObject);
    *this = std::move(fresh);
  }
};

inline void ClearChildShapes(btCompoundShape& compound) {
  for (int i = compound.getNumChildShapes() - 1; i >= 0; --i) compound.removeChildShapeByIndex(i);
}

// The fields of a Rigidbody as last given to Bullet.
struct BodySettings {
  bool kinematic = false;
  float mass = 1.f;
  bool useGravity = true;
  Vec3 gravity{0.f};
  float drag = 0.f;
  float angularDrag = 0.f;
  float dampingStep = 0.f;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  bool operator==(const BodySettings&) const = default;
};

struct BodyProxy {
  Rigidbody* rb = nullptr;
  Ref<Rigidbody> ref;  // kept when the proxy is spare, as a collider's
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> solids;  // the compound's children, in order
  bool compoundDirty = true;
  bool massDirty = true;
  bool inWorld = false;
  BodySettings applied;
  int depth = 0;

  // Pose the last step wrote to a dynamic body's transform: a different pose means a script
  // moved it, and the body teleports.
  bool written = false;
  Vec3 writtenPos{0.f};
  Quat writtenRot{1, 0, 0, 0};

  bool movePosition = false, moveRotation = false;
  Vec3 movePos{0.f};
  Quat moveRot{1, 0, 0, 0};

  // A new proxy's state for the next body, keeping the compound, the parked Bullet body (to be
  // renewed) and the room of the list of solids.
  void ResetForReuse() {
    BodyProxy fresh;
    fresh.compound = std::move(compound);
    fresh.body = std::move(body);
    fresh.solids = std::move(solids);
    fresh.solids.clear();
    if (fresh.compound) ClearChildShapes(*fresh.compound);
    *this = std::move(fresh);
  }
};

// The fields of a Joint as its constraint was made from.
struct JointSettings {
  Joint::Type type = Joint::Type::Hinge;
  Rigidbody* connected = nullptr;
  Vec3 anchor{0.f}, axis{0.f}, swingAxis{0.f};
  bool useLimits = false;
  float minAngle = 0, maxAngle = 0, lowTwist = 0, highTwist = 0, swing1 = 0, swing2 = 0;
  bool enableCollision = false;
  bool operator==(const JointSettings&) const = default;
};

struct JointProxy {
  Joint* joint = nullptr;
  Ref<Joint> ref;  // kept when the proxy is spare, as a collider's
  std::unique_ptr<btTypedConstraint> constraint;
  BodyProxy* a = nullptr;
  BodyProxy* b = nullptr;
  JointSettings built;
  bool missingBodyLogged = false;

  void ResetForReuse() { *this = JointProxy{}; }
};

}  // namespace eng::physics_detail
