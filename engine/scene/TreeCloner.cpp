/*
 * Copying takes two passes. The first builds the whole tree of new objects and default components
 * and records each original-to-copy pair in a map; the second copies the reflected fields through
 * that map, so a field may refer to something that comes later in the tree. Reset gets the same
 * pairs by walking two existing trees side by side, and writes only after the whole walk has
 * matched. It reuses the member scratch, while Copy works with a local one.
 */
#include "engine/scene/TreeCloner.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/World.h"

namespace eng {

// The pairs of a walk over two matching trees, kept between calls so reuse does not allocate.
struct TreeCloner::Scratch {
  CloneMap map;
  std::vector<std::pair<const SceneObject*, SceneObject*>> objects;
  std::vector<std::pair<const Component*, Component*>> comps;
};

TreeCloner::TreeCloner(World& world) : world_(world) {}
TreeCloner::~TreeCloner() = default;

// Clearing the vectors keeps their capacity, which is what lets repeated resets of same-sized
// trees reuse the memory.
TreeCloner::Scratch& TreeCloner::CleanScratch() {
  if (!scratch_) scratch_ = std::make_unique<Scratch>();
  scratch_->map.Clear();
  scratch_->objects.clear();
  scratch_->comps.clear();
  return *scratch_;
}

SceneObject* TreeCloner::CloneTree(const SceneObject* src, Scratch& s) {
  SceneObject* dst = world_.CreateDetached(src->name);
  dst->tag = src->tag;
  dst->layer = src->layer;
  dst->activeSelf_ = src->activeSelf_;
  dst->transform_.localPosition_ = src->transform_.localPosition_;
  dst->transform_.localRotation_ = src->transform_.localRotation_;
  dst->transform_.localScale_ = src->transform_.localScale_;
  s.map.Add(src, dst);
  // Transforms get their own entry, since a field may point at a transform rather than its object.
  s.map.Add(&src->transform_, &dst->transform_);
  auto& registry = ComponentRegistry::Instance();
  for (auto& c : src->components_) {
    if (c->destroyPending_) continue;
    const ComponentTypeInfo* info = registry.Of(*c);
    // Only components with a known type reach s.comps, so Copy can use their type info without a
    // null check.
    if (!info || !info->create) {
      Log::Error(std::string(typeid(*c).name()) + " has no component type; not copied into '" + src->name +
                 "(Clone)'");
      continue;
    }
    std::unique_ptr<Component> copy = info->create();
    copy->enabled_ = c->enabled_;
    copy->object_ = dst;
    Component* raw = copy.get();
    dst->components_.push_back(std::move(copy));
    s.map.Add(c.get(), raw);
    s.comps.emplace_back(c.get(), raw);
  }
  for (Transform* child : src->transform_.children_) {
    SceneObject* d = CloneTree(child->object_, s);
    // CreateDetached left d held as a root of its own; that has to end before it becomes a child.
    SceneList::DetachRoot(d);
    d->transform_.parent_ = &dst->transform_;
    dst->transform_.children_.push_back(&d->transform_);
  }
  return dst;
}

SceneObject* TreeCloner::Copy(const SceneObject* original) {
  Scratch s;
  SceneObject* root = CloneTree(original, s);
  auto& registry = ComponentRegistry::Instance();
  for (auto& [src, dst] : s.comps) {
    const ComponentTypeInfo* info = registry.Of(*src);
    for (auto& f : info->fields) f.copy(src, dst, s.map);
    if (info->extraCopy) info->extraCopy(*src, *dst, s.map);
  }
  root->name = original->name + "(Clone)";
  return root;
}

// Pairs nodes by position and only reads the trees, so a false result leaves both untouched.
// Components of src that await destruction are skipped, as in CloneTree: a src with three
// components, one of them pending, matches a dst with two.
bool TreeCloner::MatchTree(const SceneObject* src, SceneObject* dst, Scratch& s) {
  if (dst->destroyPending_ || src->transform_.children_.size() != dst->transform_.children_.size()) return false;
  s.map.Add(src, dst);
  s.map.Add(&src->transform_, &dst->transform_);
  // Parents are added before their children; Reset relies on this when it walks the list
  // backwards.
  s.objects.emplace_back(src, dst);
  std::size_t k = 0;
  for (auto& c : src->components_) {
    if (c->destroyPending_) continue;
    if (k >= dst->components_.size()) return false;
    Component* d = dst->components_[k++].get();
    if (d->destroyPending_ || typeid(*d) != typeid(*c)) return false;
    s.map.Add(c.get(), d);
    s.comps.emplace_back(c.get(), d);
  }
  if (k != dst->components_.size()) return false;
  for (std::size_t i = 0; i < src->transform_.children_.size(); ++i)
    if (!MatchTree(src->transform_.children_[i]->object_, dst->transform_.children_[i]->object_, s)) return false;
  return true;
}

bool TreeCloner::Reset(const SceneObject* original, SceneObject* copy) {
  if (!original || !copy) return false;
  Scratch& s = CleanScratch();
  if (!MatchTree(original, copy, s)) return false;
  auto& registry = ComponentRegistry::Instance();
  for (auto& [src, dst] : s.comps) {
    const ComponentTypeInfo* info = registry.Of(*src);
    if (!info) continue;
    for (auto& f : info->fields) f.copy(src, dst, s.map);
    if (info->extraCopy) info->extraCopy(*src, *dst, s.map);
    // The copy may be live, so this and the pose below go through setters, where CloneTree writes
    // the fields directly.
    dst->SetEnabled(src->enabled_);
  }
  for (auto& [src, dst] : s.objects) {
    dst->tag = src->tag;
    dst->layer = src->layer;
    dst->transform_.SetLocalPosition(src->transform_.localPosition_);
    dst->transform_.SetLocalRotation(src->transform_.localRotation_);
    dst->transform_.SetLocalScale(src->transform_.localScale_);
  }
  // Children first, so an object switched on again wakes once, with its children already set.
  for (auto it = s.objects.rbegin(); it != s.objects.rend(); ++it) it->second->SetActive(it->first->activeSelf_);
  return true;
}

}  // namespace eng
