#pragma once
// Registers the physics components (BoxCollider, SphereCollider, CapsuleCollider, Rigidbody,
// Joint) by name for templates and scenes.
namespace eng {
void RegisterPhysicsComponents();
}
