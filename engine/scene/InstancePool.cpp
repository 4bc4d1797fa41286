/*
 * Reuses copies of a template through one flat list of entries, each with a parked flag. Give
 * flags a copy and moves it under an inactive holder; Take looks for a flagged copy of the same
 * template, resets it and moves it out, and builds a new one when none serves. Entries hold Refs,
 * so a copy or template destroyed elsewhere reads as null.
 */
#include "engine/scene/InstancePool.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace eng {

InstancePool& InstancePool::Of(World& world) {
  if (auto* p = world.GetSystem<InstancePool>()) return *p;
  return *world.AddSystem<InstancePool>(world);
}

Transform* InstancePool::Holder() {
  if (!holder_) {
    // Inactive, so parked copies sleep; kept across scene loads, so a pool warmed at load serves
    // every stage after it.
    SceneObject* h = world_.CreateObject("[InstancePool]");
    h->SetActive(false);
    world_.DontDestroyOnLoad(h);
    holder_ = Ref<SceneObject>(h);
  }
  return holder_->transform();
}

InstancePool::Entry* InstancePool::Find(const SceneObject* copy) {
  for (auto& e : entries_)
    if (e.copy.get() == copy) return &e;
  return nullptr;
}

void InstancePool::Prewarm(const SceneObject* original, int count) {
  if (!original) return;
  // Only the shortfall is built: with 3 parked and a count of 5, two copies are made.
  const int have = ParkedCount(original);
  if (have >= count) return;
  entries_.reserve(entries_.size() + static_cast<std::size_t>(count - have));
  for (int i = have; i < count; ++i) {
    SceneObject* c = world_.Instantiate(original, nullptr);
    if (!c) return;
    entries_.push_back({Ref<SceneObject>(c), Ref<SceneObject>(const_cast<SceneObject*>(original)), true});
    c->transform()->SetParent(Holder(), false);
  }
}

SceneObject* InstancePool::Take(const SceneObject* original, Transform* parent) {
  if (!original) return nullptr;
  // Copies destroyed with their scene, or whose template went, are forgotten here.
  std::erase_if(entries_, [](const Entry& e) { return !e.copy || !e.original; });
  for (auto& e : entries_) {
    if (!e.parked || e.original.get() != original) continue;
    SceneObject* c = e.copy.get();
    if (!world_.ResetCopy(original, c)) {
      // Its tree was changed while in use: no longer a copy of the template.
      world_.Destroy(c);
      // Leaves a dead entry for the next Take to drop; erasing here would upset the loop over
      // entries_.
      e.copy = {};
      continue;
    }
    e.parked = false;
    c->transform()->SetParent(parent, false);
    return c;
  }
  SceneObject* c = world_.Instantiate(original, parent);
  if (c)
    entries_.push_back({Ref<SceneObject>(c), Ref<SceneObject>(const_cast<SceneObject*>(original)), false});
  return c;
}

void InstancePool::Give(SceneObject* copy) {
  if (!copy) return;
  Entry* e = Find(copy);
  // A copy the pool did not make, one whose template is gone or one already being destroyed cannot
  // be reused.
  if (!e || !e->original || copy->DestroyPending()) {
    world_.Destroy(copy);
    if (e) e->copy = {};
    return;
  }
  if (e->parked) return;
  // Flagged before the move, so a hook that gives the same copy again meanwhile returns above.
  e->parked = true;
  copy->transform()->SetParent(Holder(), false);
}

int InstancePool::ParkedCount(const SceneObject* original) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [original](const Entry& e) {
    return e.parked && e.copy && e.original.get() == original;
  }));
}

}  // namespace eng
