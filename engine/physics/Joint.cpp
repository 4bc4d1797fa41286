/*
 * Registers a joint with its world's physics while it is enabled. PhysicsWorld fills in the proxy,
 * and a proxy can exist without a constraint, so IsActive tests both.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Joint::~Joint() {
  // The proxy keeps a raw pointer to this joint, which would dangle if it stayed registered.
  if (physics_ && proxy_) physics_->Unregister(this);
}

void Joint::Reflect(TypeBuilder<Joint>& b) {
  b.Field("type", &Joint::type)
      .Field("connectedBody", &Joint::connectedBody)
      .Field("anchor", &Joint::anchor)
      .Field("axis", &Joint::axis)
      .Field("swingAxis", &Joint::swingAxis)
      .Field("useLimits", &Joint::useLimits)
      .Field("minAngle", &Joint::minAngle)
      .Field("maxAngle", &Joint::maxAngle)
      .Field("lowTwistLimit", &Joint::lowTwistLimit)
      .Field("highTwistLimit", &Joint::highTwistLimit)
      .Field("swing1Limit", &Joint::swing1Limit)
      .Field("swing2Limit", &Joint::swing2Limit)
      .Field("enableCollision", &Joint::enableCollision)
      .Field("enableProjection", &Joint::enableProjection);
}

bool Joint::IsActive() const { return proxy_ && proxy_->constraint; }

void Joint::OnEnable() {
  // Without a PhysicsWorld the joint stays inactive, with no warning logged here.
  if (PhysicsWorld* p = PhysicsWorld::Of(world())) p->Register(this);
}

void Joint::OnDisable() {
  if (physics_ && proxy_) physics_->Unregister(this);
}

}  // namespace eng
