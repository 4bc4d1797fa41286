#pragma once
// What scripts asked to destroy, held until the end of the frame so nothing that runs in the
// frame meets a freed object. Entries are weak references: what went away meanwhile is skipped.
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace eng {

class DestroyQueue {
 public:
  void Add(SceneObject* obj) { objects_.push_back(Ref<SceneObject>(obj)); }
  void Add(Component* c) { components_.push_back(Ref<Component>(c)); }
  // Destroyed once scaled time reaches `at`.
  void AddDelayed(SceneObject* obj, double at) { delayed_.push_back({Ref<SceneObject>(obj), at}); }

  // Hands each delayed object whose time has come to destroy(SceneObject*).
  template <class Destroy>
  void ReleaseDue(double now, Destroy destroy) {
    for (std::size_t i = 0; i < delayed_.size();) {
      Delayed& d = delayed_[i];
      if (!d.obj) {
        delayed_.erase(delayed_.begin() + static_cast<long>(i));
      } else if (now >= d.at) {
        SceneObject* o = d.obj.get();
        delayed_.erase(delayed_.begin() + static_cast<long>(i));
        destroy(o);
      } else {
        ++i;
      }
    }
  }

  // Hands out every queued component, then every queued object, until nothing is left:
  // destruction hooks may destroy more, and those go in the same drain.
  template <class DestroyComponent, class DestroyObject>
  void Drain(DestroyComponent destroyComponent, DestroyObject destroyObject) {
    while (!objects_.empty() || !components_.empty()) {
      std::vector<Ref<Component>> comps;
      comps.swap(components_);
      for (auto& c : comps)
        if (c) destroyComponent(c.get());
      std::vector<Ref<SceneObject>> objs;
      objs.swap(objects_);
      for (auto& r : objs)
        if (SceneObject* o = r.get()) destroyObject(o);
    }
  }

 private:
  struct Delayed {
    Ref<SceneObject> obj;
    double at;
  };
  std::vector<Ref<SceneObject>> objects_;
  std::vector<Ref<Component>> components_;
  std::vector<Delayed> delayed_;
};

}  // namespace eng
