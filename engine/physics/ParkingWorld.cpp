#include "engine/physics/ParkingWorld.h"

#include <algorithm>

namespace eng::physics_detail {

namespace {

// Where parked proxies wait: beyond any ray's reach (rays stop at 1e5) and any scene.
const btVector3 kParkMin(-0.5f, -1e6f - 0.5f, -0.5f);
const btVector3 kParkMax(0.5f, -1e6f + 0.5f, 0.5f);

// The broadphase's own list handling, for a proxy it keeps on a stage list.
void Unlink(btDbvtProxy* item, btDbvtProxy*& list) {
  if (item->links[0])
    item->links[0]->links[1] = item->links[1];
  else
    list = item->links[1];
  if (item->links[1]) item->links[1]->links[0] = item->links[0];
  item->links[0] = item->links[1] = nullptr;
}

void Link(btDbvtProxy* item, btDbvtProxy*& list) {
  item->links[0] = nullptr;
  item->links[1] = list;
  if (list) list->links[0] = item;
  list = item;
}

}  // namespace

template <class Base>
ParkingWorld<Base>::~ParkingWorld() {
  // Only the proxies: their objects may already be gone.
  for (const Parked& p : parked_) {
    Rejoin(p.proxy);
    broadphase_.destroyProxy(p.proxy, this->getDispatcher());
  }
}

template <class Base>
void ParkingWorld<Base>::Reserve(std::size_t n) {
  parked_.reserve(n);
  const int count = static_cast<int>(n);
  this->getCollisionObjectArray().reserve(count);
  if constexpr (std::is_base_of_v<btDiscreteDynamicsWorld, Base>)
    this->getNonStaticRigidBodies().reserve(count);
}

template <class Base>
void ParkingWorld<Base>::Rejoin(btBroadphaseProxy* proxy) {
  auto* p = static_cast<btDbvtProxy*>(proxy);
  p->stage = broadphase_.m_stageCurrent;
  Link(p, broadphase_.m_stageRoots[p->stage]);
}

template <class Base>
void ParkingWorld<Base>::addCollisionObject(btCollisionObject* o, int group, int mask) {
  auto it = std::find_if(parked_.begin(), parked_.end(), [o](const Parked& p) { return p.object == o; });
  if (it == parked_.end()) {
    Base::addCollisionObject(o, group, mask);
    return;
  }
  btBroadphaseProxy* proxy = it->proxy;
  *it = parked_.back();
  parked_.pop_back();
  Rejoin(proxy);
  btCollisionObjectArray& objects = this->getCollisionObjectArray();
  o->setWorldArrayIndex(objects.size());
  objects.push_back(o);
  o->setBroadphaseHandle(proxy);
  proxy->m_collisionFilterGroup = group;
  proxy->m_collisionFilterMask = mask;
  // The box a new proxy would get, and the search for overlaps a new proxy would start with.
  btVector3 lo, hi;
  o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
  broadphase_.setAabbForceUpdate(proxy, lo, hi, this->getDispatcher());
}

template <class Base>
void ParkingWorld<Base>::Park(btCollisionObject* o) {
  btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  if (!proxy || !InWorld(o)) return;
  if constexpr (std::is_base_of_v<btDiscreteDynamicsWorld, Base>) {
    if (btRigidBody* body = btRigidBody::upcast(o)) this->getNonStaticRigidBodies().remove(body);
  }
  btDispatcher* dispatcher = this->getDispatcher();
  broadphase_.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  // No group and no mask: the pair filters turn down everything the parked proxy meets.
  proxy->m_collisionFilterGroup = 0;
  proxy->m_collisionFilterMask = 0;
  broadphase_.setAabb(proxy, kParkMin, kParkMax, dispatcher);
  // setAabb left it in the moving tree, on the current stage's list; off the list it stays there.
  auto* dbvt = static_cast<btDbvtProxy*>(proxy);
  Unlink(dbvt, broadphase_.m_stageRoots[dbvt->stage]);
  // The world's list as Bullet keeps it on removal: the last object takes the freed place.
  btCollisionObjectArray& objects = this->getCollisionObjectArray();
  const int i = o->getWorldArrayIndex();
  objects.swap(i, objects.size() - 1);
  objects.pop_back();
  if (i < objects.size()) objects[i]->setWorldArrayIndex(i);
  o->setWorldArrayIndex(-1);
  parked_.push_back(Parked{o, proxy});
}

template <class Base>
void ParkingWorld<Base>::Drop(btCollisionObject* o) {
  if (!o) return;
  if (InWorld(o)) {
    this->removeCollisionObject(o);  // a rigid body goes through removeRigidBody
    return;
  }
  auto it = std::find_if(parked_.begin(), parked_.end(), [o](const Parked& p) { return p.object == o; });
  if (it == parked_.end()) return;
  Rejoin(it->proxy);
  broadphase_.destroyProxy(it->proxy, this->getDispatcher());
  o->setBroadphaseHandle(nullptr);
  *it = parked_.back();
  parked_.pop_back();
}

template <class Base>
void ParkingWorld<Base>::HoldStill(btCollisionObject* o) {
  if (!InWorld(o)) return;
  btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  const btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
  broadphase_.setAabb(proxy, lo, hi, this->getDispatcher());
}

template class ParkingWorld<btCollisionWorld>;
template class ParkingWorld<btDiscreteDynamicsWorld>;

}  // namespace eng::physics_detail
