#pragma once
// Owns the world's scene objects in creation order. A freed object leaves an empty slot that
// Compact closes at the end of the frame, so a walk by index never sees the list move under it.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace eng {

class World;

class ObjectStore {
 public:
  // A new object at the end of the list, in no scene yet.
  SceneObject* Create(World* world, const std::string& name);
  // Frees o now; its hooks have run and it is out of the hierarchy.
  void Free(SceneObject* o);
  void Compact();
  void Clear() { objects_.clear(); }

  // The first active object of that name that is not being destroyed.
  SceneObject* Find(std::string_view name) const;
  // Live objects, not counting empty slots.
  std::size_t Count() const;

  // Slots by index (null where an object was freed): hooks called on the way may create objects.
  std::size_t Slots() const { return objects_.size(); }
  SceneObject* At(std::size_t i) const { return objects_[i].get(); }
  const std::vector<std::unique_ptr<SceneObject>>& All() const { return objects_; }

 private:
  std::vector<std::unique_ptr<SceneObject>> objects_;
  bool dirty_ = false;
};

}  // namespace eng
