#pragma once
// Internal: makes the Bullet constraint for a joint from where its bodies stand now.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/Joint.h"
#include "engine/scene/Mathf.h"

namespace eng::physics_detail {

class ConstraintFactory {
 public:
  // bodyB null joins a to the world. poseA / poseB are the bodies' world poses, scaleA the lossy
  // scale of a's object (the anchor is in its scaled local space).
  static std::unique_ptr<btTypedConstraint> Make(const Joint& joint, btRigidBody& a, const btTransform& poseA,
                                                 const Vec3& scaleA, btRigidBody* b,
                                                 const btTransform& poseB);
};

}  // namespace eng::physics_detail
