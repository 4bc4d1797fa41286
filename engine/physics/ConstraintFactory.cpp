/*
 * Builds the Bullet constraint for a joint from the bodies' current poses. Anchor and axes become
 * a frame in a's space, and frameB is that same world frame seen from b, so the joint starts
 * without error however the bodies stand. The joint types differ in how the frame is turned and
 * which limits are set. The caller owns the result.
 */
#include "engine/physics/ConstraintFactory.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace eng::physics_detail {

namespace {

// An orthonormal basis whose first column is primary and whose second is as close to secondary
// as allowed (any perpendicular when the two are parallel).
btMatrix3x3 Basis(const Vec3& primary, const Vec3& secondary) {
  btVector3 x = ToBt(primary);
  if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
  x.normalize();
  btVector3 y = ToBt(secondary);
  // Removes the part of secondary along x. Parallel axes leave almost nothing, which cannot be
  // normalized, hence the fallback below.
  y -= x * x.dot(y);
  if (y.length2() < 1e-8f) {
    btVector3 z;
    btPlaneSpace1(x, y, z);
  }
  y.normalize();
  const btVector3 z = x.cross(y);
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

float Rad(float degrees) { return degrees * Mathf::Deg2Rad; }

}  // namespace

std::unique_ptr<btTypedConstraint> ConstraintFactory::Make(const Joint& joint, btRigidBody& a,
                                                           const btTransform& poseA, const Vec3& scaleA,
                                                           btRigidBody* b, const btTransform& poseB) {
  // Bullet's shared fixed body stands at the identity, so without b, poseB must be the identity
  // too.
  btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();
  const btVector3 origin = ToBt(joint.anchor * scaleA);
  switch (joint.type) {
    case Joint::Type::Hinge: {
      // Bullet hinges turn about the frame's z axis.
      const btMatrix3x3 m = Basis(joint.axis, joint.swingAxis);
      // Reorders the columns to y, z, x: the joint axis lands on z, and a cyclic shift keeps the
      // frame right-handed.
      const btMatrix3x3 hinge(m[0][1], m[0][2], m[0][0], m[1][1], m[1][2], m[1][0], m[2][1], m[2][2],
                              m[2][0]);
      const btTransform frameA(hinge, origin);
      const btTransform frameB = poseB.inverse() * poseA * frameA;
      auto c = std::make_unique<btHingeConstraint>(a, other, frameA, frameB);
      if (joint.useLimits) c->setLimit(Rad(joint.minAngle), Rad(joint.maxAngle));
      return c;
    }
    case Joint::Type::Character: {
      // Twist about x, swing1 about y, swing2 about z; Bullet allows under 90 degrees on y.
      const btTransform frameA(Basis(joint.axis, joint.swingAxis), origin);
      const btTransform frameB = poseB.inverse() * poseA * frameA;
      auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, other, frameA, frameB, RO_XYZ);
      c->setLinearLowerLimit(btVector3(0, 0, 0));
      c->setLinearUpperLimit(btVector3(0, 0, 0));
      // A swing1Limit of 120 becomes 89 degrees either way; a negative one becomes 0, which locks
      // that swing.
      const float s1 = Rad(std::clamp(joint.swing1Limit, 0.f, 89.f));
      const float s2 = Rad(std::clamp(joint.swing2Limit, 0.f, 179.f));
      c->setAngularLowerLimit(btVector3(Rad(joint.lowTwistLimit), -s1, -s2));
      c->setAngularUpperLimit(btVector3(Rad(joint.highTwistLimit), s1, s2));
      return c;
    }
    case Joint::Type::Fixed: {
      const btTransform frameA(btMatrix3x3::getIdentity(), origin);
      const btTransform frameB = poseB.inverse() * poseA * frameA;
      return std::make_unique<btFixedConstraint>(a, other, frameA, frameB);
    }
  }
  // Reached only when type holds a value outside the enum; null then means no constraint was made.
  return nullptr;
}

}  // namespace eng::physics_detail
