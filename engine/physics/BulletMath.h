#pragma once
// Internal: conversions between the engine's maths and Bullet's. Bullet does not care about
// handedness, so vectors and quaternions map component for component.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/scene/Mathf.h"

namespace eng::physics_detail {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vec3 ToVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// How far ahead of its motion the broadphase stretches a moving object's box, in half-sizes.
inline constexpr float kBroadphasePrediction = 2.f;

inline bool SamePose(const Vec3& pa, const Quat& qa, const Vec3& pb, const Quat& qb, float posEps = 1e-6f,
                     float rotEps = 1e-6f) {
  const Vec3 d = glm::abs(pa - pb);
  if (d.x > posEps || d.y > posEps || d.z > posEps) return false;
  // q and -q are the same rotation.
  return std::abs(std::abs(glm::dot(qa, qb)) - 1.f) <= rotEps;
}

}  // namespace eng::physics_detail
