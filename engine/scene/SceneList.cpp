/*
 * Owns the scenes and keeps three things in agreement: the scene list, each scene's root list and
 * each object's scene_ pointer. Unload only queues a scene and may choose a new active one;
 * ForgetUnloaded frees it later, so pointers to it stay valid in between. Moving a root detaches
 * it, relabels its whole subtree, then lists it in the target scene.
 */
#include "engine/scene/SceneList.h"

#include <algorithm>

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"

namespace eng {

SceneList::SceneList() {
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", true));
  persistent_ = scenes_.back().get();
  scenes_.push_back(std::make_unique<Scene>("Templates", false));
  templates_ = scenes_.back().get();
  detached_ = std::make_unique<Scene>("Detached", false);
  active_ = Create("Untitled", true);
}

Scene* SceneList::Create(const std::string& name, bool activate) {
  scenes_.push_back(std::make_unique<Scene>(name, true));
  Scene* s = scenes_.back().get();
  s->activated = activate;
  return s;
}

void SceneList::SetActive(Scene* s) {
  if (IsLive(s)) active_ = s;
}

bool SceneList::Activate(Scene* s, bool makeActive) {
  if (!s || s->activated) return false;
  s->activated = true;
  if (makeActive) active_ = s;
  return true;
}

bool SceneList::Unload(Scene* s) {
  if (!s || s == persistent_ || s == templates_) return false;
  // Queued before the search below, so IsUnloading already rules out s as its own successor.
  unloadQueue_.push_back(s);
  if (active_ != s) return true;
  // The most recently loaded scene that stays takes over; with none left, objects created from
  // now on still need somewhere to go.
  active_ = nullptr;
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
    Scene* c = it->get();
    if (c != persistent_ && c != templates_ && !IsUnloading(c)) {
      active_ = c;
      break;
    }
  }
  if (!active_) active_ = Create("Untitled", true);
  return true;
}

bool SceneList::IsUnloading(const Scene* s) const {
  return std::find(unloadQueue_.begin(), unloadQueue_.end(), s) != unloadQueue_.end();
}

void SceneList::ForgetUnloaded() {
  for (Scene* s : unloadQueue_) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [s](auto& p) { return p.get() == s; });
    // A scene queued twice is gone by its second turn, so a failed search is expected here.
    if (it != scenes_.end()) scenes_.erase(it);
  }
  unloadQueue_.clear();
}

bool SceneList::KeepAcrossLoads(SceneObject* root) {
  if (!root) return false;
  if (root->transform_.parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects ('" + root->name + "')");
    return false;
  }
  return MoveRoot(root, persistent_);
}

bool SceneList::MoveRoot(SceneObject* root, Scene* s) {
  if (!root || !s || root->transform_.parent() || root->scene_ == s) return false;
  // DetachRoot finds the old list through scene_, so it has to run before SetSceneRecursive
  // overwrites that pointer.
  DetachRoot(root);
  SetSceneRecursive(root, s);
  SetRoot(root, s);
  return true;
}

void SceneList::HoldDetached(SceneObject* o) {
  o->scene_ = detached_.get();
  detached_->roots_.push_back(o);
}

void SceneList::SetRoot(SceneObject* o, Scene* s) {
  if (!s) return;
  // Listing an object that is already a root changes nothing, so its place among the roots is
  // kept.
  if (std::find(s->roots_.begin(), s->roots_.end(), o) == s->roots_.end()) s->roots_.push_back(o);
}

void SceneList::DetachRoot(SceneObject* o) {
  if (!o->scene_) return;
  auto& r = o->scene_->roots_;
  auto it = std::find(r.begin(), r.end(), o);
  // erase keeps the order of the remaining roots, which Transform uses as their sibling order.
  if (it != r.end()) r.erase(it);
}

void SceneList::SetSceneRecursive(SceneObject* o, Scene* s) {
  o->scene_ = s;
  for (Transform* c : o->transform_.children()) SetSceneRecursive(c->gameObject(), s);
}

}  // namespace eng
