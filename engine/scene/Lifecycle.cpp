/*
 * Keeps activeInHierarchy_ in step with an object's flags, parent and scene, and runs component
 * hooks on each change. Refresh decides, then Wake or Sleep handles the object's components first
 * and its children after. Hooks may change the tree, so the walks go by index and test flags
 * again. Hooks run through Guard, so an exception does not break off a walk.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>

#include "engine/scene/Guard.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/RunningComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace eng {

void Lifecycle::Refresh(SceneObject* o) {
  const Transform* parent = o->transform_.parent_;
  const bool parentActive = !parent || parent->object_->activeInHierarchy_;
  const bool liveScene = o->scene_ && o->scene_->IsLive() && o->scene_->activated;
  const bool should = o->activeSelf_ && parentActive && liveScene && !o->destroyPending_;
  if (should && !o->activeInHierarchy_)
    Wake(o);
  else if (!should && o->activeInHierarchy_)
    Sleep(o);
}

// The flag is set before any hook and tested at each step, so a hook that deactivates the object
// stops the rest from waking.
void Lifecycle::Wake(SceneObject* o) {
  o->activeInHierarchy_ = true;
  for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i)
    WakeComponent(o->components_[i].get());
  for (size_t i = 0; i < o->transform_.children_.size() && o->activeInHierarchy_; ++i) {
    SceneObject* c = o->transform_.children_[i]->object_;
    if (c->activeSelf_ && !c->activeInHierarchy_ && !c->destroyPending_) Wake(c);
  }
}

void Lifecycle::Sleep(SceneObject* o) {
  o->activeInHierarchy_ = false;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->created_ && c->enabled_ && !c->destroyPending_) Disable(c);
    // Disabled components are included, since they may have routines too.
    routines_.StopAll(c);
  }
  for (size_t i = 0; i < o->transform_.children_.size(); ++i) {
    SceneObject* c = o->transform_.children_[i]->object_;
    if (c->activeInHierarchy_) Sleep(c);
  }
}

void Lifecycle::Attach(SceneObject* o, Component* c) {
  if (o->activeInHierarchy_) WakeComponent(c);
}

void Lifecycle::WakeComponent(Component* c) {
  if (c->destroyPending_) return;
  if (!c->created_) {
    // Set before the call, so OnCreate is not repeated if it throws or leads back here.
    c->created_ = true;
    Guard("OnCreate", [c] { c->OnCreate(); });
    // OnCreate may have put its object to sleep or doomed the component, which must then not be
    // enabled.
    if (!c->object_->activeInHierarchy_ || c->destroyPending_) return;
  }
  if (c->enabled_) Enable(c);
}

void Lifecycle::Enable(Component* c) {
  running_.Enable(c);
  Guard("OnEnable", [c] { c->OnEnable(); });
}

void Lifecycle::Disable(Component* c) {
  running_.Remove(c);
  Guard("OnDisable", [c] { c->OnDisable(); });
}

void Lifecycle::TearDown(SceneObject* o) {
  const bool wasActive = o->activeInHierarchy_;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (wasActive && c->created_ && c->enabled_) Disable(c);
    routines_.StopAll(c);
  }
  o->activeInHierarchy_ = false;
  // A second pass, so the disable hooks of all components come before the first OnDestroyed.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    running_.Remove(c);
    c->destroyPending_ = true;
    if (c->created_) Guard("OnDestroyed", [c] { c->OnDestroyed(); });
    // Catches routines started by OnDestroyed itself.
    routines_.StopAll(c);
  }
}

void Lifecycle::DestroyComponent(Component* c) {
  SceneObject* o = c->object_;
  if (o->activeInHierarchy_ && c->created_ && c->enabled_) Disable(c);
  running_.Remove(c);
  routines_.StopAll(c);
  if (c->created_) Guard("OnDestroyed", [c] { c->OnDestroyed(); });
  routines_.StopAll(c);
  auto& list = o->components_;
  // Looked up only now, because the hooks may have shifted the list.
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

}  // namespace eng
