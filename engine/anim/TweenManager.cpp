/*
 * Owns the world's tweens in two lists: new ones wait in added_ until Input moves them to tweens_
 * and steps them. Kill and KillAll only mark tweens finished, in both lists, and the erase at the
 * end of Input drops them. That keeps indices steady when a callback kills or starts tweens in the
 * middle of a pass.
 */
#include "engine/anim/TweenManager.h"

#include "engine/scene/RecyclingAllocator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace eng {

TweenManager::TweenManager() {
  tweens_.reserve(128);
  added_.reserve(32);
  PrewarmRecycled<Tween>(64);
}

TweenManager& TweenManager::Of(World& world) {
  if (auto* m = world.GetSystem<TweenManager>()) return *m;
  return *world.AddSystem<TweenManager>();
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> t) {
  t->delayLeft = t->delay;
  TweenHandle h{std::weak_ptr<Tween>(t)};
  added_.push_back(std::move(t));
  return h;
}

bool TweenManager::Targets(const Tween& t, const Object* target) const {
  // Without this a null target would match value tweens, whose driven transform is null as well.
  if (!target) return false;
  const Object* driven = t.transform.get();
  if (driven == target || (t.hasLink && t.link.get() == target)) return true;
  // Killing by object means its transform's tweens too.
  if (auto* obj = dynamic_cast<const SceneObject*>(target)) return driven && driven == obj->transform();
  return false;
}

int TweenManager::Kill(const Object* target, bool complete) {
  int n = 0;
  for (auto* list : {&tweens_, &added_})
    for (std::size_t i = 0; i < list->size(); ++i) {
      auto t = (*list)[i];  // a completion callback may add to the list
      // Skipping dead tweens keeps n to those this call really ended.
      if (!t->Alive() || !Targets(*t, target)) continue;
      if (complete) t->Complete();
      t->Kill();
      ++n;
    }
  return n;
}

void TweenManager::KillAll(bool complete) {
  for (auto* list : {&tweens_, &added_})
    for (std::size_t i = 0; i < list->size(); ++i) {
      auto t = (*list)[i];
      if (complete) t->Complete();
      t->Kill();
    }
}

int TweenManager::ActiveCount() const {
  // Paused and still delayed tweens count too, in both lists.
  int n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list) n += t->Alive() ? 1 : 0;
  return n;
}

void TweenManager::Input() {
  World* w = World::Current();
  if (!w) return;
  const float scaled = w->time().deltaTime;
  const float real = w->time().unscaledDeltaTime;
  // Tweens added before this pass start now; those added by callbacks during it wait.
  for (auto& t : added_) tweens_.push_back(std::move(t));
  added_.clear();
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    // Callbacks add to added_, not to this list, so the reference stays valid through Step.
    Tween& t = *tweens_[i];
    if (t.finished) continue;
    t.Step(t.unscaled ? real : scaled);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->Alive(); });
}

}  // namespace eng
