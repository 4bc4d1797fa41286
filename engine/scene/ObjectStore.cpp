/*
 * Keeps objects in creation order, each knowing its own index in slot_, so Free needs no search.
 * Pointers stay valid when the list grows or is compacted, but indices do not.
 */
#include "engine/scene/ObjectStore.h"

namespace eng {

SceneObject* ObjectStore::Create(World* world, const std::string& name) {
  objects_.push_back(std::make_unique<SceneObject>(world, name));
  SceneObject* o = objects_.back().get();
  o->slot_ = static_cast<int>(objects_.size()) - 1;
  return o;
}

void ObjectStore::Free(SceneObject* o) {
  objects_[static_cast<std::size_t>(o->slot_)].reset();
  dirty_ = true;
}

void ObjectStore::Compact() {
  if (!dirty_) return;
  std::size_t w = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]) {
      // Order is kept while gaps close: in [A, empty, B], B moves from slot 2 to 1.
      objects_[i]->slot_ = static_cast<int>(w);
      if (w != i) objects_[w] = std::move(objects_[i]);
      ++w;
    }
  objects_.resize(w);
  dirty_ = false;
}

SceneObject* ObjectStore::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o && o->activeInHierarchy() && !o->DestroyPending() && o->name == name) return o.get();
  return nullptr;
}

std::size_t ObjectStore::Count() const {
  std::size_t n = 0;
  for (auto& o : objects_) n += o ? 1 : 0;
  return n;
}

}  // namespace eng
