#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace eng::physics_detail {

namespace {

ColliderProxy* ProxyOf(const btCollisionObject* o) {
  return static_cast<ColliderProxy*>(o->getUserPointer());
}

std::uint64_t KeyOf(std::uint32_t x, std::uint32_t y) {
  const std::uint32_t lo = std::min(x, y), hi = std::max(x, y);
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

bool ObjectGone(const Collider* c) { return c->gameObject()->DestroyPending(); }

}  // namespace

TriggerTracker::TriggerTracker() : config_(PoolSizes()), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
  broadphase_.setVelocityPrediction(kBroadphasePrediction);  // see PhysicsWorld
  active_.reserve(256);
  current_.reserve(256);
  next_.reserve(256);
  enters_.reserve(256);
  world_.Reserve(2 * kSpareProxies);
}

TriggerTracker::~TriggerTracker() {
  // The owner removes its objects first; anything left would outlive its proxy.
  for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
    world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
}

bool TriggerTracker::Counts(const ColliderProxy& a, const ColliderProxy& b) {
  if (!a.isTrigger && !b.isTrigger) return false;
  if (!a.body && !b.body) return false;  // two static colliders never report
  return a.body != b.body;               // a body's own colliders do not touch each other
}

bool TriggerTracker::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  // Bullet's own group test, which turns parked proxies down.
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  auto* a = ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
  auto* b = ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
  return a && b && Counts(*a, *b);
}

void TriggerTracker::Add(ColliderProxy& c) {
  // Out and in again, as a new object, so the broadphase asks afresh which pairs count.
  if (!c.queryObject) {
    c.queryObject = std::make_unique<btCollisionObject>();
  } else {
    world_.Park(c.queryObject.get());
    Renew(*c.queryObject);
  }
  btCollisionObject& q = *c.queryObject;
  q.setCollisionShape(c.shape.get());
  q.setUserPointer(&c);
  q.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  q.setWorldTransform(ToBt(c.queryPos, c.queryRot));
  world_.addCollisionObject(&q, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void TriggerTracker::Remove(ColliderProxy& c, bool forget) {
  if (ParkingCollisionWorld::InWorld(c.queryObject.get())) {
    world_.Park(c.queryObject.get());
    c.queryObject->setUserPointer(nullptr);
  }
  if (forget) std::erase_if(active_, [&](const Pair& p) { return p.idA == c.id || p.idB == c.id; });
}

void TriggerTracker::Drop(ColliderProxy& c) {
  if (c.queryObject) world_.Drop(c.queryObject.get());
}

void TriggerTracker::SetPose(ColliderProxy& c, const Vec3& pos, const Quat& rot) {
  if (SamePose(pos, rot, c.queryPos, c.queryRot)) {
    // A body's collider standing still (a rider waiting at a crossing) stays among the moving
    // proxies: Bullet allocates when a proxy goes to rest and again when it moves on.
    if (c.body) world_.HoldStill(c.queryObject.get());
    return;
  }
  c.queryPos = pos;
  c.queryRot = rot;
  if (!ParkingCollisionWorld::InWorld(c.queryObject.get())) return;
  c.queryObject->setWorldTransform(ToBt(pos, rot));
  world_.updateSingleAabb(c.queryObject.get());
}

void TriggerTracker::Update(std::vector<TriggerEvent>& events) {
  // Every query object's box is refreshed when it moves (SetPose) or is put in (Add); the world's
  // own refresh of every box each step is skipped, as it also took all of them out of the
  // broadphase's resting set.
  world_.computeOverlappingPairs();
  dispatcher_.dispatchAllCollisionPairs(broadphase_.getOverlappingPairCache(), world_.getDispatchInfo(),
                                        &dispatcher_);

  current_.clear();
  const int n = dispatcher_.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    bool touching = false;
    for (int k = 0; k < m->getNumContacts() && !touching; ++k)
      touching = m->getContactPoint(k).getDistance() <= 0.f;
    if (!touching) continue;
    ColliderProxy* a = ProxyOf(m->getBody0());
    ColliderProxy* b = ProxyOf(m->getBody1());
    if (!a || !b || !Counts(*a, *b)) continue;
    // An object waiting for its end-of-frame destruction is already gone for the scripts.
    if (ObjectGone(a->collider) || ObjectGone(b->collider)) continue;
    if (a->id > b->id) std::swap(a, b);
    current_.push_back(Pair{KeyOf(a->id, b->id), a->id, b->id, a->ref, b->ref});
  }
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 current_.end());

  // Merge the sorted lists: only in the old one ended, only in the new one began.
  // Exits go first, so an object leaving one trigger and entering the next hears it in that order.
  enters_.clear();
  size_t i = 0, j = 0;
  next_.clear();
  auto exitOf = [&](const Pair& p) {
    // A pair whose object went away ends silently, like a disabled collider.
    if (!p.a || !p.b || ObjectGone(p.a.get()) || ObjectGone(p.b.get())) return;
    events.push_back(TriggerEvent{false, p.a, p.b, p.idA, p.idB});
  };
  while (i < active_.size() || j < current_.size()) {
    if (j == current_.size() || (i < active_.size() && active_[i].key < current_[j].key)) {
      exitOf(active_[i++]);
    } else if (i == active_.size() || current_[j].key < active_[i].key) {
      next_.push_back(current_[j]);
      const Pair& p = current_[j++];
      enters_.push_back(TriggerEvent{true, p.a, p.b, p.idA, p.idB});
    } else {
      next_.push_back(active_[i]);
      ++i;
      ++j;
    }
  }
  events.insert(events.end(), enters_.begin(), enters_.end());
  active_.swap(next_);
}

namespace {

struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
  ClosestHit(const btVector3& from, const btVector3& to, bool triggers)
      : ClosestRayResultCallback(from, to), hitTriggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* c = ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!c || (c->isTrigger && !hitTriggers)) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  bool hitTriggers;
};

}  // namespace

bool TriggerTracker::Raycast(const btVector3& from, const btVector3& to, bool hitTriggers,
                             ColliderProxy*& hit, btVector3& point, btVector3& normal, float& fraction) {
  ClosestHit cb(from, to, hitTriggers);
  world_.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  hit = ProxyOf(cb.m_collisionObject);
  point = cb.m_hitPointWorld;
  normal = cb.m_hitNormalWorld.safeNormalize();
  fraction = cb.m_closestHitFraction;
  return hit != nullptr;
}

}  // namespace eng::physics_detail
