/*
 * Puts a collider into its world's physics when enabled and takes it out when disabled or
 * destroyed. Physics_ and proxy_ show whether it is registered, so a second leave does nothing.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"

namespace eng {

Collider::~Collider() {
  // The derived part is already destroyed here, so Unregister must not reach ShapeFor, which is
  // pure virtual at this point.
  if (physics_ && proxy_) physics_->Unregister(this);
}

void Collider::Reflect(TypeBuilder<Collider>& b) {
  b.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Once placed, the proxy's answer is final, null meaning static; the walk up the parents serves
  // only before that.
  if (proxy_ && proxy_->placed) return proxy_->body ? proxy_->body->rb : nullptr;
  for (const Transform* t = transform(); t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Vec3 Collider::WorldCenter() const { return transform()->TransformPoint(center); }

Aabb Collider::bounds() const {
  const ShapeDescription s = ShapeFor(transform()->lossyScale());
  Vec3 half = s.dims;
  if (s.kind == ShapeDescription::Sphere) half = Vec3(s.dims.x);
  if (s.kind == ShapeDescription::Capsule) {
    half = Vec3(s.dims.x);
    // Radius 0.5 with height 2 reaches 1 along the axis; with height 0.6 the radius wins, giving a
    // sphere.
    half[s.axis] = std::max(s.dims.x, s.dims.y * 0.5f);
  }
  const glm::mat3 r = glm::mat3_cast(transform()->rotation());
  Aabb box;
  box.center = WorldCenter();
  // Sums each rotated half axis's reach: a unit-half cube turned 45 degrees about z gets 0.71 +
  // 0.71 = 1.41 in x.
  for (int i = 0; i < 3; ++i)
    box.extents[i] = std::abs(r[0][i]) * half.x + std::abs(r[1][i]) * half.y + std::abs(r[2][i]) * half.z;
  return box;
}

void Collider::OnEnable() {
  if (PhysicsWorld* p = PhysicsWorld::Of(world())) {
    p->Register(this);
    return;
  }
  // Once per world: a world without physics is usually a set-up slip, not a per-object fault.
  static std::uint64_t warnedWorld = 0;
  if (world() && warnedWorld != world()->Id()) {
    warnedWorld = world()->Id();
    Log::Warning("Collider on '" + gameObject()->name +
                 "' takes no part in physics: the world has no PhysicsWorld");
  }
}

void Collider::OnDisable() {
  if (physics_ && proxy_) physics_->Unregister(this);
}

}  // namespace eng
