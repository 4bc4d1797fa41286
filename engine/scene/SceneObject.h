#pragma once
// A named node of a scene: tag, active flag, transform and an ordered list of components.
// Objects are owned by the world; scripts hold Ref<SceneObject>.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace eng {

class Component;
class Scene;
class World;

// dynamic_cast<T*> for components, remembered per dynamic type: whether a component is a T depends
// only on its class, and the searches a frame repeats would otherwise walk the type tree each time.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    if (!c) return nullptr;
    // A small two-way table: two classes that hash alike both stay known (with one way, two such
    // classes met in turn made every lookup a dynamic_cast again); a third evicts the older one.
    struct Slot {
      const std::type_info* type = nullptr;
      bool is = false;
    };
    constexpr unsigned kBits = 8;
    thread_local Slot known[1u << kBits][2];
    thread_local std::uint8_t older[1u << kBits] = {};
    const std::type_info* type = &typeid(*c);
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
    const auto set = static_cast<unsigned>((bits * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
    Slot* ways = known[set];
    if (ways[0].type == type) return ways[0].is ? static_cast<T*>(c) : nullptr;
    if (ways[1].type == type) return ways[1].is ? static_cast<T*>(c) : nullptr;
    Slot& s = ways[older[set]];
    older[set] ^= 1;
    s = {type, dynamic_cast<T*>(c) != nullptr};
    return s.is ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

class SceneObject : public Object {
 public:
  SceneObject(World* world, std::string name_);
  ~SceneObject() override;

  World* world() const { return world_; }
  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene* scene() const { return scene_; }

  std::string tag = "Untagged";
  int layer = 0;
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  // Marked for destruction at the end of this frame.
  bool DestroyPending() const { return destroyPending_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls every handler registered under name on this object's components. Inactive objects
  // receive nothing; with no handler nothing happens.
  void SendMessage(std::string_view name, const std::any& arg = {});

 private:
  friend class World;
  friend class Lifecycle;
  friend class ObjectStore;
  friend class SceneList;
  friend class TreeCloner;
  friend class Transform;
  friend class Component;
  Component* Attach(std::unique_ptr<Component> c);

  World* world_;
  Scene* scene_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  int slot_ = -1;  // index in the world's object list
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* c : transform_.children())
    if (auto* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}
template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && scene_) return;
  GetComponents<T>(out);
  for (Transform* c : transform_.children()) c->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}
template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace eng
