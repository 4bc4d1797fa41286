/*
 * Get takes the component that has waited longest, or instances the template when none is free,
 * and Put resets the component and queues it again. Items come out inactive, so the caller
 * activates them.
 */
#pragma once
// A pool of components on instanced copies of a template. Items wait inactive; the pool never
// destroys them.
#include <functional>

#include "engine/scene/World.h"
#include "game/core/IPool.h"
#include "game/core/PoolQueue.h"

namespace mc {

template <class T>
class SimpleMonoPool {
 public:
  // Creates num items up front, so that many can be taken before Get has to instance another.
  SimpleMonoPool(eng::SceneObject* obj_, eng::Transform* parent_, std::function<void(T*)> init_ = nullptr, int num = 0)
      : parent(parent_), obj(obj_), init(std::move(init_)) {
    for (int i = 0; i < num; ++i) _pools.push_back(Make());
  }
  T* Get() {
    if (_pools.empty()) return Make();
    T* item = _pools.front();
    _pools.pop_front();
    return item;
  }
  // Recycle runs while the object's active state is still untouched. Without resetParent the item
  // waits under whatever parent it has now.
  void Put(T* item_, bool resetParent) {
    item_->Recycle();
    if (resetParent) item_->transform()->SetParent(parent.get());
    item_->gameObject()->SetActive(false);
    _pools.push_back(item_);
  }
  std::size_t FreeCount() const { return _pools.size(); }

  eng::Ref<eng::Transform> parent;
  eng::Ref<eng::SceneObject> obj;
  std::function<void(T*)> init;

 private:
  T* Make() {
    eng::World* w = eng::World::Current();
    eng::SceneObject* o = w->Instantiate(obj.get(), eng::Vector3::zero, eng::Quaternion::identity, parent.get());
    if (!o) return nullptr;
    o->SetActive(false);
    T* c = o->GetComponent<T>();
    if (!c) c = o->AddComponent<T>();
    // Runs once per instance, when it is made, and not on later reuse; state that changes per use
    // belongs in Recycle or with the caller.
    if (init) init(c);
    return c;
  }
  PoolQueue<T*> _pools;
};

}  // namespace mc
