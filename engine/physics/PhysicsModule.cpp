/*
 * Enters the physics components in the shared registry; templates and scenes find them by these
 * strings, so changing one breaks data that uses the old name.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

void RegisterPhysicsModule() {
  auto& r = ComponentRegistry::Instance();
  r.Register<BoxCollider>("BoxCollider");
  r.Register<SphereCollider>("SphereCollider");
  r.Register<CapsuleCollider>("CapsuleCollider");
  r.Register<Rigidbody>("Rigidbody");
  r.Register<Joint>("Joint");
}

}  // namespace eng
