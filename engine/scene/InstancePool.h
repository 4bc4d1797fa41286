#pragma once
// Copies of templates kept for reuse. Objects a game makes and throws away all the time (cargo
// picked up and delivered) go back to the pool, parked inactive under a hidden holder, instead of
// being destroyed; the next Take of the same template resets a parked copy to the template's state
// (World::ResetCopy) instead of building a new tree, so after warm-up that costs no allocation.
// A reused copy is woken again (enable hooks), but its creation and first-frame hooks ran once,
// when it was first used: a component that keeps state of its own beyond its reflected fields
// must reset it on enable.
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace eng {

class InstancePool : public WorldSystem {
 public:
  explicit InstancePool(World& world) : world_(world) {}
  // The world's pool, made on first use.
  static InstancePool& Of(World& world);

  // Parks copies of original until count of them wait (at load time, where building is cheap).
  // Each is made as Take makes it, woken (its creation hooks run and it sets itself up), then put
  // to sleep, so its first use later costs what any reuse costs.
  void Prewarm(const SceneObject* original, int count);
  // A copy of original under parent (keeping the template's local pose): a parked one reset to
  // the template, else a new one. Null only when original is null.
  SceneObject* Take(const SceneObject* original, Transform* parent);
  // Parks a copy Take made; anything else is destroyed as usual. A copy given twice is parked once.
  void Give(SceneObject* copy);

  int ParkedCount(const SceneObject* original) const;

 private:
  struct Entry {
    Ref<SceneObject> copy;
    Ref<SceneObject> original;
    bool parked = false;
  };
  Transform* Holder();
  Entry* Find(const SceneObject* copy);

  World& world_;
  Ref<SceneObject> holder_;
  std::vector<Entry> entries_;
};

}  // namespace eng
