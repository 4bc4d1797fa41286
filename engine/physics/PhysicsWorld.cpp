#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstraintFactory.h"
#include "engine/physics/Joint.h"
#include "engine/physics/ParkingWorld.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeFactory.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Log.h"
#include "engine/scene/StableSortInPlace.h"

namespace eng {

using namespace physics_detail;

namespace {

constexpr float kMinMass = 1e-4f;
constexpr float kRayLimit = 1e5f;  // "no limit" still needs an end point for Bullet
// How many joints and shapes that left physics are kept for the next ones.
constexpr size_t kSpareJoints = 32;
constexpr size_t kSpareShapes = 32;

int DepthOf(const Transform* t) {
  int d = 0;
  for (t = t->parent(); t; t = t->parent()) ++d;
  return d;
}

btTransform PoseOf(const Transform* t) { return ToBt(t->position(), t->rotation()); }

bool Near(const btTransform& a, const btTransform& b, float posEps = 1e-6f, float rotEps = 1e-6f) {
  // The origins first: what moves usually moved there, and turning a basis into a quaternion is
  // the dear part (every kinematic body and body-borne collider is asked this each step).
  const Vec3 d = glm::abs(ToVec3(a.getOrigin()) - ToVec3(b.getOrigin()));
  if (d.x > posEps || d.y > posEps || d.z > posEps) return false;
  return SamePose(Vec3(0.f), ToQuat(a.getRotation()), Vec3(0.f), ToQuat(b.getRotation()), posEps, rotEps);
}

// A proxy kept from a component that left physics, made new for the component; null when none
// waits. The component's own, kept from when it was switched off, comes first, then one whose
// component is gone. A switched-off component's proxy waits for it: a stage loading after a pool
// of cargo was warmed does not take the parked copies' proxies, which would make them allocate.
template <class P, class C>
std::unique_ptr<P> TakeSpare(std::vector<std::unique_ptr<P>>& spares, const C* component) {
  auto pick = spares.end();
  for (auto it = spares.end(); it != spares.begin();) {
    --it;
    const C* owner = (*it)->ref.get();
    if (owner == component) {
      pick = it;
      break;
    }
    if (!owner && pick == spares.end()) pick = it;
  }
  if (pick == spares.end()) return nullptr;
  std::unique_ptr<P> p = std::move(*pick);
  spares.erase(pick);
  p->ResetForReuse();
  return p;
}

// Keeps p for the next component. When full, the oldest spare whose component is gone makes room
// (handed to drop); with none, p itself goes to drop.
template <class P, class Drop>
void KeepSpare(std::vector<std::unique_ptr<P>>& spares, std::unique_ptr<P> p, size_t limit, Drop drop) {
  if (spares.size() >= limit) {
    auto gone = std::find_if(spares.begin(), spares.end(), [](const auto& s) { return !s->ref; });
    if (gone == spares.end()) {
      drop(*p);
      return;
    }
    drop(**gone);
    spares.erase(gone);
  }
  spares.push_back(std::move(p));
}

// A child collider's pose inside its body within this of the last one is no move: world-space
// rounding far from the origin is larger than Near's own tolerance.
constexpr float kLocalPosEps = 1e-4f, kLocalRotEps = 1e-5f;

// The collider's pose in its body's frame. On the body's own object it follows from the centre
// alone; going through world space would add rounding that reads as a move every step.
btTransform LocalInBody(const Collider& col, const Transform* bodyTransform, const btTransform& bodyInverse) {
  if (col.transform() == bodyTransform)
    return btTransform(btQuaternion::getIdentity(), ToBt(col.center * bodyTransform->lossyScale()));
  return bodyInverse * ToBt(col.WorldCenter(), col.transform()->rotation());
}

// Bullet scales velocity by (1 - d)^dt per step; drag here means 1 / (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
  if (drag <= 0.f || dt <= 0.f) return 0.f;
  const float perStep = 1.f / (1.f + drag * dt);
  return std::clamp(1.f - std::pow(perStep, 1.f / dt), 0.f, 1.f);
}

btVector3 Factor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z) {
  return btVector3(HasFlag(c, x) ? 0.f : 1.f, HasFlag(c, y) ? 0.f : 1.f, HasFlag(c, z) ? 0.f : 1.f);
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

// ---- the state behind the system --------------------------------------------------------------

struct PhysicsWorld::Impl {
  Impl(World& w, PhysicsWorld* o)
      : world(w), owner(o), config(PoolSizes()), dispatcher(&config), dynamics(&dispatcher, &broadphase, &solver, &config) {
    dynamics.setGravity(ToBt(gravity));
    // Static colliders get their box refreshed when they move (PreStep); recomputing every one each
    // step was a large share of the frame. Bodies that move are awake and refreshed by Bullet.
    dynamics.setForceUpdateAllAabbs(false);
    // Boxes are stretched ahead of a moving object, so a rider's cargo does not leave its box (and
    // search the tree again) on every step.
    broadphase.setVelocityPrediction(kBroadphasePrediction);
    events.reserve(256);
    scratch.reserve(16);
    spareColliders.reserve(kSpareProxies);
    spareBodies.reserve(kSpareProxies);
    spareJoints.reserve(kSpareJoints);
    spareShapes.reserve(kSpareShapes);
    colliders.reserve(kSpareProxies);
    bodies.reserve(kSpareProxies);
    // A spare body and a bodiless collider's object are parked in the dynamics world.
    dynamics.Reserve(2 * kSpareProxies);
  }
  ~Impl();

  World& world;
  PhysicsWorld* owner;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  ParkingDynamicsWorld dynamics;
  TriggerTracker triggers;

  Vec3 gravity{0.f, -9.81f, 0.f};
  float stepDt = 0.02f;
  std::uint32_t nextId = 1;
  bool structureDirty = true;
  std::uint64_t seenHierarchy = ~0ull;  // the world's hierarchy version the colliders' bodies were found at

  std::vector<std::unique_ptr<ColliderProxy>> colliders;
  std::vector<std::unique_ptr<BodyProxy>> bodies;  // parents before children after SortBodies
  std::vector<std::unique_ptr<JointProxy>> joints;
  std::vector<TriggerEvent> events;
  std::vector<Component*> scratch;

  // What components that left physics leave behind, for the next ones to join.
  struct SpareShape {
    ShapeDescription desc;
    std::unique_ptr<btCollisionShape> shape;
  };
  std::vector<std::unique_ptr<ColliderProxy>> spareColliders;
  std::vector<std::unique_ptr<BodyProxy>> spareBodies;
  std::vector<std::unique_ptr<JointProxy>> spareJoints;
  std::vector<SpareShape> spareShapes;  // oldest first

  BodyProxy* FindBody(const Collider& c) const;
  // Re-reads every collider; the body each belongs to is looked up again only when bodies or the
  // hierarchy changed since the last look, as walking up every collider each step was costly.
  void ValidateAll();
  void Validate(ColliderProxy& c, bool relink);
  void Unplace(ColliderProxy& c, bool forgetPairs);
  std::unique_ptr<btCollisionShape> TakeShape(const ShapeDescription& desc);
  void GiveShape(const ShapeDescription& desc, std::unique_ptr<btCollisionShape> shape);
  // Keeps a proxy that left physics for the next one, or lets it and its Bullet objects go.
  void Retire(std::unique_ptr<ColliderProxy> c);
  void Retire(std::unique_ptr<BodyProxy> b);
  void DropObjects(ColliderProxy& c);
  void RebuildCompounds();
  void ApplySettings(BodyProxy& b);
  void SyncJoints();
  void RemoveJointsOf(const BodyProxy* b);
  // Structure and fields; full also re-reads every collider (shape, trigger flag, parent).
  void Refresh(bool full);
  void SortBodies();
  void PreStep();
  void WriteBack();
  void SyncQueryPoses();
  void Dispatch();
  void Deliver(bool enter, const Ref<Collider>& selfRef, std::uint32_t selfId, const Ref<Collider>& otherRef,
               std::uint32_t otherId);
};

PhysicsWorld::Impl::~Impl() {
  for (auto& j : joints) {
    if (j->constraint) dynamics.removeConstraint(j->constraint.get());
    j->joint->proxy_ = nullptr;
    j->joint->physics_ = nullptr;
  }
  joints.clear();
  for (auto& c : colliders) {
    Unplace(*c, true);
    DropObjects(*c);
    c->collider->proxy_ = nullptr;
    c->collider->physics_ = nullptr;
  }
  colliders.clear();
  for (auto& c : spareColliders) DropObjects(*c);
  spareColliders.clear();
  for (auto& b : bodies) {
    dynamics.Drop(b->body.get());
    b->rb->proxy_ = nullptr;
    b->rb->physics_ = nullptr;
  }
  bodies.clear();
  for (auto& b : spareBodies) dynamics.Drop(b->body.get());
  spareBodies.clear();
}

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::TakeShape(const ShapeDescription& desc) {
  for (size_t i = spareShapes.size(); i-- > 0;)
    if (spareShapes[i].desc == desc) {
      std::unique_ptr<btCollisionShape> shape = std::move(spareShapes[i].shape);
      spareShapes.erase(spareShapes.begin() + static_cast<std::ptrdiff_t>(i));
      return shape;
    }
  return ShapeFactory::Make(desc);
}

void PhysicsWorld::Impl::GiveShape(const ShapeDescription& desc, std::unique_ptr<btCollisionShape> shape) {
  // A collider whose size is animated leaves a new shape every step; only the latest are kept.
  if (spareShapes.size() == kSpareShapes) spareShapes.erase(spareShapes.begin());
  spareShapes.push_back(SpareShape{desc, std::move(shape)});
}

void PhysicsWorld::Impl::DropObjects(ColliderProxy& c) {
  if (c.staticObject) dynamics.Drop(c.staticObject.get());
  triggers.Drop(c);
}

void PhysicsWorld::Impl::Retire(std::unique_ptr<ColliderProxy> c) {
  c->collider = nullptr;
  KeepSpare(spareColliders, std::move(c), kSpareProxies, [this](ColliderProxy& p) { DropObjects(p); });
}

void PhysicsWorld::Impl::Retire(std::unique_ptr<BodyProxy> b) {
  b->rb = nullptr;
  KeepSpare(spareBodies, std::move(b), kSpareProxies, [this](BodyProxy& p) { dynamics.Drop(p.body.get()); });
}

BodyProxy* PhysicsWorld::Impl::FindBody(const Collider& c) const {
  for (const Transform* t = c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject()->components())
      if (auto* rb = ComponentCast<Rigidbody>(comp.get()); rb && rb->proxy_ && rb->physics_ == owner)
        return rb->proxy_;
  return nullptr;
}

void PhysicsWorld::Impl::Unplace(ColliderProxy& c, bool forgetPairs) {
  if (ParkingDynamicsWorld::InWorld(c.staticObject.get())) {
    dynamics.Park(c.staticObject.get());
    c.staticObject->setUserPointer(nullptr);
  }
  if (c.body) {
    if (c.shape) c.body->compound->removeChildShape(c.shape.get());
    std::erase(c.body->solids, &c);
    c.body->compoundDirty = true;
  }
  triggers.Remove(c, forgetPairs);
  c.body = nullptr;
  c.placed = false;
}

void PhysicsWorld::Impl::ValidateAll() {
  const std::uint64_t version = world.hierarchyVersion();
  const bool relink = structureDirty || version != seenHierarchy;
  structureDirty = false;
  seenHierarchy = version;
  for (auto& c : colliders) Validate(*c, relink);
}

void PhysicsWorld::Impl::Validate(ColliderProxy& c, bool relink) {
  Collider& col = *c.collider;
  BodyProxy* body = relink || !c.placed ? FindBody(col) : c.body;
  const ShapeDescription desc = col.ShapeFor(col.transform()->lossyScale());
  const bool trigger = col.isTrigger;
  if (c.placed && body == c.body && trigger == c.isTrigger && desc == c.desc) return;

  Unplace(c, false);
  if (!c.shape || !(desc == c.desc)) {
    if (c.shape) GiveShape(c.desc, std::move(c.shape));
    c.shape = TakeShape(desc);
    c.desc = desc;
    // A parked object never points at a shape that may be let go.
    if (c.staticObject) c.staticObject->setCollisionShape(c.shape.get());
    if (c.queryObject) c.queryObject->setCollisionShape(c.shape.get());
  }
  c.isTrigger = trigger;
  c.body = body;
  const Vec3 pos = col.WorldCenter();
  const Quat rot = col.transform()->rotation();
  if (!trigger) {
    if (body) {
      body->compoundDirty = true;
    } else {
      if (c.staticObject)
        Renew(*c.staticObject);
      else
        c.staticObject = std::make_unique<btCollisionObject>();
      c.staticObject->setCollisionShape(c.shape.get());
      c.staticObject->setUserPointer(&c);
      c.staticObject->setWorldTransform(ToBt(pos, rot));
      c.staticPos = pos;
      c.staticRot = rot;
      dynamics.addCollisionObject(c.staticObject.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
  }
  c.queryPos = pos;
  c.queryRot = rot;
  triggers.Add(c);
  c.placed = true;
}

void PhysicsWorld::Impl::RebuildCompounds() {
  bool any = false;
  for (auto& b : bodies)
    if (b->compoundDirty) {
      any = true;
      ClearChildShapes(*b->compound);
      b->solids.clear();
    }
  if (!any) return;
  for (auto& c : colliders) {
    BodyProxy* b = c->body;
    if (!c->placed || !b || !b->compoundDirty || c->isTrigger) continue;
    const Transform* bt = b->rb->transform();
    c->localInBody = LocalInBody(*c->collider, bt, PoseOf(bt).inverse());
    b->compound->addChildShape(c->localInBody, c->shape.get());
    b->solids.push_back(c.get());
  }
  for (auto& b : bodies)
    if (b->compoundDirty) {
      b->compoundDirty = false;
      b->massDirty = true;  // inertia follows the shape
      // Bullet redoes only awake bodies' boxes; a sleeping body's new shape needs its box now.
      if (b->inWorld) dynamics.updateSingleAabb(b->body.get());
    }
}

void PhysicsWorld::Impl::ApplySettings(BodyProxy& b) {
  const Rigidbody& rb = *b.rb;
  BodySettings want;
  want.kinematic = rb.isKinematic;
  want.mass = std::max(rb.mass, kMinMass);
  want.useGravity = rb.useGravity;
  want.gravity = gravity;
  want.drag = std::max(rb.drag, 0.f);
  want.angularDrag = std::max(rb.angularDrag, 0.f);
  want.dampingStep = stepDt;
  want.constraints = rb.constraints;
  if (b.inWorld && !b.massDirty && want == b.applied) return;

  btRigidBody& body = *b.body;
  const bool structural =
      !b.inWorld || b.massDirty || want.kinematic != b.applied.kinematic || want.mass != b.applied.mass;
  if (structural) {
    const bool wasKinematic = b.inWorld && b.applied.kinematic;
    if (b.inWorld) dynamics.Park(&body);  // and in again below: Bullet's way to a new kind of body
    if (want.kinematic) {
      body.setMassProps(0.f, btVector3(0, 0, 0));
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.forceActivationState(DISABLE_DEACTIVATION);
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      btVector3 inertia(0, 0, 0);
      if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(want.mass, inertia);
      // A body without solid colliders still turns like a half-metre ball.
      if (inertia.fuzzyZero()) inertia = btVector3(1, 1, 1) * (0.1f * want.mass);
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(want.mass, inertia);
      if (wasKinematic) {
        // Leaving kinematic control starts from rest, whatever the last scripted move was.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
      }
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0.f);
    }
    dynamics.addRigidBody(&body);
    b.inWorld = true;
    b.massDirty = false;
  }
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(want.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
  body.setDamping(DampingFor(want.drag, stepDt), DampingFor(want.angularDrag, stepDt));
  using RC = RigidbodyConstraints;
  body.setLinearFactor(
      Factor(want.constraints, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
  body.setAngularFactor(
      Factor(want.constraints, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
  body.updateInertiaTensor();
  if (!want.kinematic && !(want == b.applied)) body.activate(true);
  b.applied = want;
}

void PhysicsWorld::Impl::RemoveJointsOf(const BodyProxy* b) {
  for (auto& j : joints)
    if (j->constraint && (j->a == b || j->b == b)) {
      dynamics.removeConstraint(j->constraint.get());
      j->constraint.reset();
      j->a = j->b = nullptr;
    }
}

void PhysicsWorld::Impl::SyncJoints() {
  for (auto& j : joints) {
    const Joint& joint = *j->joint;
    const Rigidbody* own = joint.GetComponent<Rigidbody>();
    BodyProxy* a = own && own->physics_ == owner ? own->proxy_ : nullptr;
    Rigidbody* connected = joint.connectedBody.get();
    BodyProxy* b = connected && connected->physics_ == owner ? connected->proxy_ : nullptr;
    JointSettings want{
        joint.type,        connected,         joint.anchor,         joint.axis,          joint.swingAxis,
        joint.useLimits,   joint.minAngle,    joint.maxAngle,       joint.lowTwistLimit, joint.highTwistLimit,
        joint.swing1Limit, joint.swing2Limit, joint.enableCollision};
    const bool ready = a && (!connected || b) && a != b;
    if (j->constraint && ready && a == j->a && b == j->b && want == j->built) continue;
    if (j->constraint) {
      dynamics.removeConstraint(j->constraint.get());
      j->constraint.reset();
    }
    j->a = j->b = nullptr;
    if (!ready) {
      if (!a && !j->missingBodyLogged) {
        j->missingBodyLogged = true;
        Log::Warning("Joint on '" + joint.gameObject()->name + "' needs a Rigidbody on the same object");
      }
      continue;
    }
    ApplySettings(*a);
    if (b) ApplySettings(*b);
    const Transform* ta = a->rb->transform();
    j->constraint =
        ConstraintFactory::Make(joint, *a->body, PoseOf(ta), ta->lossyScale(), b ? b->body.get() : nullptr,
                                b ? PoseOf(b->rb->transform()) : btTransform::getIdentity());
    if (!j->constraint) continue;
    dynamics.addConstraint(j->constraint.get(), !joint.enableCollision);
    j->a = a;
    j->b = b;
    j->built = want;
  }
}

void PhysicsWorld::Impl::Refresh(bool full) {
  if (!full && !structureDirty) return;
  ValidateAll();
  RebuildCompounds();
  for (auto& b : bodies) ApplySettings(*b);
  SyncJoints();
}

void PhysicsWorld::Impl::SortBodies() {
  for (auto& b : bodies) b->depth = DepthOf(b->rb->transform());
  StableSortInPlace(bodies.begin(), bodies.end(),
                    [](const std::unique_ptr<BodyProxy>& x, const std::unique_ptr<BodyProxy>& y) {
                      return x->depth < y->depth;
                    });
}

void PhysicsWorld::Impl::PreStep() {
  for (auto& bp : bodies) {
    BodyProxy& b = *bp;
    Transform* t = b.rb->transform();
    btRigidBody& body = *b.body;
    const bool moving = b.movePosition || b.moveRotation;
    const Vec3 pos = b.movePosition ? b.movePos : t->position();
    const Quat rot = b.moveRotation ? b.moveRot : t->rotation();
    b.movePosition = b.moveRotation = false;
    const btTransform target = ToBt(pos, rot);
    if (moving) t->SetPositionAndRotation(pos, rot);

    if (b.applied.kinematic) {
      // A scripted move leaves the previous pose as the step's start, so Bullet gives the body the
      // velocity of the move and pushes what is in the way; a transform change is a teleport.
      if (!Near(body.getWorldTransform(), target)) {
        body.setWorldTransform(target);
        if (!moving) body.setInterpolationWorldTransform(target);
        if (body.getActivationState() == ISLAND_SLEEPING) body.forceActivationState(DISABLE_DEACTIVATION);
      } else if (b.inWorld) {
        // A kinematic body standing still sleeps: Bullet then neither refreshes its box nor works
        // out its velocity each step, which for a stage of parked hazards was a large share of
        // the step. It stops as a still step would leave it, so it pushes nothing, and its proxy
        // stays among the moving ones (see HoldStill) for when it moves again.
        if (body.getActivationState() != ISLAND_SLEEPING) {
          body.setLinearVelocity(btVector3(0, 0, 0));
          body.setAngularVelocity(btVector3(0, 0, 0));
          body.setInterpolationWorldTransform(body.getWorldTransform());
          body.forceActivationState(ISLAND_SLEEPING);
        }
        dynamics.HoldStill(&body);
      }
    } else if (moving || !b.written || !SamePose(t->position(), t->rotation(), b.writtenPos, b.writtenRot)) {
      body.setWorldTransform(target);
      body.setInterpolationWorldTransform(target);
      body.activate(true);
      b.written = true;
      b.writtenPos = t->position();
      b.writtenRot = t->rotation();
    }

    // Child colliders moved by scripts or animation move inside the body.
    bool changed = false;
    const btTransform inv = target.inverse();
    for (size_t i = 0; i < b.solids.size(); ++i) {
      ColliderProxy& c = *b.solids[i];
      const btTransform local = LocalInBody(*c.collider, t, inv);
      if (Near(local, c.localInBody, kLocalPosEps, kLocalRotEps)) continue;
      c.localInBody = local;
      b.compound->updateChildTransform(static_cast<int>(i), local, false);
      changed = true;
    }
    if (changed) {
      b.compound->recalculateLocalAabb();
      // Bullet redoes awake bodies' boxes in the step; a sleeping one's box needs it now.
      if (b.inWorld && !body.isActive()) dynamics.updateSingleAabb(&body);
    }
  }
  for (auto& c : colliders) {
    if (!ParkingDynamicsWorld::InWorld(c->staticObject.get())) continue;
    const Vec3 pos = c->collider->WorldCenter();
    const Quat rot = c->collider->transform()->rotation();
    if (SamePose(pos, rot, c->staticPos, c->staticRot)) continue;
    c->staticPos = pos;
    c->staticRot = rot;
    c->staticObject->setWorldTransform(ToBt(pos, rot));
    dynamics.updateSingleAabb(c->staticObject.get());
  }
}

void PhysicsWorld::Impl::WriteBack() {
  // Parents first, so a child body's pose is not moved again by its parent's write.
  for (auto& bp : bodies) {
    BodyProxy& b = *bp;
    if (b.applied.kinematic || (b.written && !b.body->isActive())) continue;
    const btTransform& x = b.body->getWorldTransform();
    Transform* t = b.rb->transform();
    t->SetPositionAndRotation(ToVec3(x.getOrigin()), ToQuat(x.getRotation()));
    b.written = true;
    b.writtenPos = t->position();
    b.writtenRot = t->rotation();
  }
}

void PhysicsWorld::Impl::SyncQueryPoses() {
  for (auto& c : colliders)
    if (c->placed) triggers.SetPose(*c, c->collider->WorldCenter(), c->collider->transform()->rotation());
}

void PhysicsWorld::Impl::Dispatch() {
  for (size_t i = 0; i < events.size(); ++i) {
    TriggerEvent ev = events[i];
    // The side on a body hears first: what moves usually decides (switching the touched collider
    // off so the contact counts once), and the other side is then told nothing.
    const Collider* a = ev.a.get();
    const Collider* b = ev.b.get();
    const bool aMoves = a && a->proxy_ && a->proxy_->body;
    const bool bMoves = b && b->proxy_ && b->proxy_->body;
    if (bMoves && !aMoves) {
      std::swap(ev.a, ev.b);
      std::swap(ev.idA, ev.idB);
    }
    Deliver(ev.enter, ev.a, ev.idA, ev.b, ev.idB);
    Deliver(ev.enter, ev.b, ev.idB, ev.a, ev.idA);
  }
  events.clear();
}

void PhysicsWorld::Impl::Deliver(bool enter, const Ref<Collider>& selfRef, std::uint32_t selfId,
                                 const Ref<Collider>& otherRef, std::uint32_t otherId) {
  // The collider still takes part in physics as the registration the event was made for.
  auto live = [](const Ref<Collider>& ref, std::uint32_t id) -> Collider* {
    Collider* c = ref.get();
    if (!c || !c->proxy_ || c->proxy_->id != id) return nullptr;
    return c->gameObject()->DestroyPending() ? nullptr : c;
  };
  Collider* self = live(selfRef, selfId);
  Collider* other = live(otherRef, otherId);
  if (!self || !other) return;
  SceneObject* targets[2] = {self->gameObject(), nullptr};
  if (BodyProxy* b = self->proxy_->body; b && b->rb->gameObject() != targets[0])
    targets[1] = b->rb->gameObject();
  for (SceneObject* obj : targets) {
    if (!obj) continue;
    scratch.clear();
    obj->GetComponents<Component>(scratch);
    for (Component* comp : scratch) {
      // A handler may switch either collider off: nothing more is said about the pair then.
      if (!live(selfRef, selfId) || !live(otherRef, otherId)) return;
      if (!obj->activeInHierarchy() || !comp->Created()) continue;
      if (enter)
        Guard("OnTriggerEnter", [&] { comp->OnTriggerEnter(other); });
      else
        Guard("OnTriggerExit", [&] { comp->OnTriggerExit(other); });
    }
  }
}

// ---- the system --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world, this)) {
  // Components that woke before the system existed join now.
  for (Rigidbody* rb : world.FindObjectsOfType<Rigidbody>())
    if (rb->isActiveAndEnabled() && !rb->proxy_) Register(rb);
  for (Collider* c : world.FindObjectsOfType<Collider>())
    if (c->isActiveAndEnabled() && !c->proxy_) Register(c);
  for (Joint* j : world.FindObjectsOfType<Joint>())
    if (j->isActiveAndEnabled() && !j->proxy_) Register(j);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(World* w) { return w ? w->GetSystem<PhysicsWorld>() : nullptr; }

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vec3& g) {
  impl_->gravity = g;
  impl_->dynamics.setGravity(ToBt(g));
  for (auto& b : impl_->bodies) {
    impl_->ApplySettings(*b);
    b->body->activate(true);
  }
}

void PhysicsWorld::PhysicsStep(float dt) {
  Impl& m = *impl_;
  if (dt > 0.f) m.stepDt = dt;
  m.ValidateAll();
  m.RebuildCompounds();
  for (auto& b : m.bodies) m.ApplySettings(*b);
  m.SyncJoints();
  m.SortBodies();
  m.PreStep();
  // One step of exactly dt: the world already runs physics at a fixed rate.
  if (dt > 0.f) m.dynamics.stepSimulation(dt, 0);
  m.WriteBack();
  m.SyncQueryPoses();
  m.triggers.Update(m.events);
  m.Dispatch();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           bool hitTriggers) {
  const float len = glm::length(direction);
  if (!(len > 1e-9f) || !(maxDistance > 0.f)) return false;
  Impl& m = *impl_;
  m.Refresh(true);
  m.SyncQueryPoses();
  const float reach = std::min(maxDistance, kRayLimit);
  const Vec3 to = origin + direction / len * reach;
  ColliderProxy* proxy = nullptr;
  btVector3 point, normal;
  float fraction = 0.f;
  if (!m.triggers.Raycast(ToBt(origin), ToBt(to), hitTriggers, proxy, point, normal, fraction)) return false;
  hit.collider = proxy->collider;
  hit.point = ToVec3(point);
  hit.normal = ToVec3(normal);
  hit.distance = fraction * reach;
  return true;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, bool hitTriggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, hitTriggers);
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::JointCount() const {
  int n = 0;
  for (auto& j : impl_->joints) n += j->constraint ? 1 : 0;
  return n;
}
int PhysicsWorld::TriggerPairCount() const { return impl_->triggers.PairCount(); }
int PhysicsWorld::AwakeKinematicCount() const {
  int n = 0;
  for (auto& b : impl_->bodies) n += b->inWorld && b->applied.kinematic && b->body->isActive() ? 1 : 0;
  return n;
}

// ---- registration ------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider* c) {
  if (c->proxy_) return;
  std::unique_ptr<ColliderProxy> p = TakeSpare(impl_->spareColliders, c);
  if (!p) p = std::make_unique<ColliderProxy>();
  p->collider = c;
  p->ref = Ref<Collider>(c);
  p->id = impl_->nextId++;
  c->proxy_ = p.get();
  c->physics_ = this;
  impl_->colliders.push_back(std::move(p));
  impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Collider* c) {
  auto& list = impl_->colliders;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p->collider == c; });
  c->proxy_ = nullptr;
  c->physics_ = nullptr;
  if (it == list.end()) return;
  // Its contacts end here, silently: a switched-off collider reports nothing more.
  impl_->Unplace(**it, true);
  std::unique_ptr<ColliderProxy> p = std::move(*it);
  list.erase(it);
  impl_->Retire(std::move(p));
}

void PhysicsWorld::Register(Rigidbody* rb) {
  if (rb->proxy_) return;
  std::unique_ptr<BodyProxy> p = TakeSpare(impl_->spareBodies, rb);
  if (!p) {
    p = std::make_unique<BodyProxy>();
    p->compound = std::make_unique<btCompoundShape>();
    p->solids.reserve(8);  // its first compound is built mid-play, often long after it was made
  }
  btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, p->compound.get(), btVector3(0.1f, 0.1f, 0.1f));
  if (p->body)
    Renew(*p->body, info);
  else
    p->body = std::make_unique<btRigidBody>(info);
  p->rb = rb;
  p->ref = Ref<Rigidbody>(rb);
  p->body->setUserPointer(p.get());
  const btTransform pose = PoseOf(rb->transform());
  p->body->setWorldTransform(pose);
  p->body->setInterpolationWorldTransform(pose);
  p->body->setLinearVelocity(ToBt(rb->pendingVelocity_));
  p->body->setAngularVelocity(ToBt(rb->pendingAngularVelocity_));
  rb->pendingVelocity_ = rb->pendingAngularVelocity_ = Vec3(0.f);
  rb->proxy_ = p.get();
  rb->physics_ = this;
  impl_->bodies.push_back(std::move(p));
  impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
  Impl& m = *impl_;
  auto it = std::find_if(m.bodies.begin(), m.bodies.end(), [rb](auto& p) { return p->rb == rb; });
  rb->proxy_ = nullptr;
  rb->physics_ = nullptr;
  if (it == m.bodies.end()) return;
  BodyProxy* b = it->get();
  m.RemoveJointsOf(b);
  // Its colliders fall to the next body up, or become static, at the next refresh.
  for (auto& c : m.colliders)
    if (c->body == b) m.Unplace(*c, false);
  if (b->inWorld) m.dynamics.Park(b->body.get());
  std::unique_ptr<BodyProxy> p = std::move(*it);
  m.bodies.erase(it);
  m.Retire(std::move(p));
  m.structureDirty = true;
}

void PhysicsWorld::Register(Joint* j) {
  if (j->proxy_) return;
  std::unique_ptr<JointProxy> p = TakeSpare(impl_->spareJoints, j);
  if (!p) p = std::make_unique<JointProxy>();
  p->joint = j;
  p->ref = Ref<Joint>(j);
  j->proxy_ = p.get();
  j->physics_ = this;
  impl_->joints.push_back(std::move(p));
  impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Joint* j) {
  auto& list = impl_->joints;
  auto it = std::find_if(list.begin(), list.end(), [j](auto& p) { return p->joint == j; });
  j->proxy_ = nullptr;
  j->physics_ = nullptr;
  if (it == list.end()) return;
  if ((*it)->constraint) impl_->dynamics.removeConstraint((*it)->constraint.get());
  std::unique_ptr<JointProxy> p = std::move(*it);
  list.erase(it);
  p->constraint.reset();
  p->joint = nullptr;
  KeepSpare(impl_->spareJoints, std::move(p), kSpareJoints, [](JointProxy&) {});
}

void PhysicsWorld::Prepare(BodyProxy* body) {
  impl_->Refresh(false);
  if (body->rb && body->rb->proxy_ == body) impl_->ApplySettings(*body);
}

}  // namespace eng
