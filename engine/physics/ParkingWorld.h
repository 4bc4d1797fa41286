#pragma once
// Internal: a Bullet world whose objects can step out of it without giving up their broadphase
// proxy. Bullet frees an object's proxy (and a node of the broadphase tree) when the object is
// removed and allocates new ones when it is added, so colliders and bodies that come and go all
// race long (pooled cargo switched off and on) would allocate each time. Park takes an object out
// of the world but keeps its proxy, matching nothing and far from the scene; adding the object
// again takes the proxy back.
//
// A parked proxy stays a leaf of the broadphase's tree of moving proxies but is taken off its
// stage lists: the broadphase moves proxies left alone for a while to its tree of resting ones,
// which costs a tree node there and another on the way back, and a proxy on no list is never
// moved. So parked objects cost nothing per step, however many wait.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng::physics_detail {

template <class Base>
class ParkingWorld : public Base {
 public:
  // The arguments of Base's constructor, whose second one is the broadphase.
  template <class... Rest>
  ParkingWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, Rest&&... rest)
      : Base(dispatcher, broadphase, std::forward<Rest>(rest)...), broadphase_(*broadphase) {}
  ~ParkingWorld() override;
  ParkingWorld(const ParkingWorld&) = delete;
  ParkingWorld& operator=(const ParkingWorld&) = delete;

  // Bullet's add; a parked object gets its proxy back (Bullet's addRigidBody comes through here).
  void addCollisionObject(btCollisionObject* o, int group, int mask) override;
  // Like Bullet's removal (a rigid body leaves the world's body list too), keeping the proxy.
  void Park(btCollisionObject* o);
  // Out of the world for good, parked or in it: before the object is deleted.
  void Drop(btCollisionObject* o);
  // For an object in the world that did not move this step: keeps its proxy among the moving ones,
  // for what usually moves and only waits a while.
  void HoldStill(btCollisionObject* o);
  // Room for this many objects, parked or in the world, so that neither parking one nor taking it
  // back (after others joined meanwhile) allocates.
  void Reserve(std::size_t n);

  static bool InWorld(const btCollisionObject* o) { return o && o->getWorldArrayIndex() >= 0; }
  int ParkedCount() const { return static_cast<int>(parked_.size()); }

 private:
  struct Parked {
    btCollisionObject* object;
    btBroadphaseProxy* proxy;  // kept apart: the object may be gone when the world is
  };
  // Back on the broadphase's list of the current stage, where its own calls expect every proxy of
  // the moving tree to be.
  void Rejoin(btBroadphaseProxy* proxy);

  btDbvtBroadphase& broadphase_;
  std::vector<Parked> parked_;
};

using ParkingCollisionWorld = ParkingWorld<btCollisionWorld>;
using ParkingDynamicsWorld = ParkingWorld<btDiscreteDynamicsWorld>;

// Makes a parked (or never added) object exactly as a new one, keeping the proxy it holds.
template <class T, class... A>
void Renew(T& o, A&&... args) {
  static_assert(std::is_base_of_v<btCollisionObject, T>);
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  o.~T();
  ::new (static_cast<void*>(&o)) T(std::forward<A>(args)...);
  o.setBroadphaseHandle(proxy);
}

}  // namespace eng::physics_detail
