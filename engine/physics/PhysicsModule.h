#pragma once
// The physics module's one registration: its component types (BoxCollider, SphereCollider,
// CapsuleCollider, Rigidbody, Joint) by name for templates and scenes. It owns no asset kind.
namespace eng {
void RegisterPhysicsModule();
}
