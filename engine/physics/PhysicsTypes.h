#pragma once
// Small value types shared by the physics components and the physics world.
#include <limits>

#include "engine/scene/Handle.h"
#include "engine/scene/Mathf.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

// How Rigidbody::AddForce and friends interpret their vector.
enum class ForceMode {
  Force = 0,           // newtons, integrated over the next step (mass matters)
  Acceleration = 5,    // metres per second squared over the next step (mass ignored)
  Impulse = 1,         // newton seconds, at once (mass matters)
  VelocityChange = 2,  // metres per second, at once (mass ignored)
};

// Axes a body may not move or turn along, in world space. Bit flags with the numbers templates
// and scenes store, so they combine as the content writes them.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// An axis-aligned box in world space.
struct Aabb {
  Vec3 center{0.f};
  Vec3 extents{0.f};  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.f; }
  bool Contains(const Vec3& p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
};

// What a ray cast hit. Handles, so a hit kept past the frame reads null once its target is gone.
struct RaycastHit {
  Ref<Collider> collider;
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace eng
