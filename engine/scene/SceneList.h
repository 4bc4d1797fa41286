#pragma once
// The world's scenes: the loaded ones in load order, which one new objects land in, the scene
// that survives loads, the store of templates, the holding scene for trees under construction and
// the scenes waiting to be forgotten at the end of the frame. It keeps each scene's list of roots
// in step with where objects are; waking and destroying objects stay the world's.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace eng {

class SceneObject;

class SceneList {
 public:
  SceneList();
  SceneList(const SceneList&) = delete;
  SceneList& operator=(const SceneList&) = delete;

  Scene* Active() const { return active_; }
  Scene* Persistent() const { return persistent_; }
  Scene* Templates() const { return templates_; }
  Scene* Detached() const { return detached_.get(); }
  const std::vector<std::unique_ptr<Scene>>& All() const { return scenes_; }

  // Objects of a scene that is not live or not yet activated never wake.
  static bool IsLive(const Scene* s) { return s && s->live_ && s->activated; }

  Scene* Create(const std::string& name, bool activate);
  void SetActive(Scene* s);
  // False when there was nothing to activate.
  bool Activate(Scene* s, bool makeActive);
  // Queues s to be forgotten at the end of the frame and, when it was the active scene, picks the
  // next one; false for the scenes that are never unloaded. Its objects are the caller's to destroy.
  bool Unload(Scene* s);
  // Drops the scenes queued by Unload; their objects are gone by then.
  void ForgetUnloaded();

  // Both false, with nothing changed, when root cannot move (not a root, already there).
  bool KeepAcrossLoads(SceneObject* root);
  bool MoveRoot(SceneObject* root, Scene* s);
  // Parks a new object under construction in the detached scene.
  void HoldDetached(SceneObject* o);

  // Root bookkeeping for the hierarchy's edits; they need no list, only the scenes involved.
  static void SetRoot(SceneObject* o, Scene* s);
  static void DetachRoot(SceneObject* o);
  static void SetSceneRecursive(SceneObject* o, Scene* s);

 private:
  bool IsUnloading(const Scene* s) const;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  Scene* templates_ = nullptr;
  // Outside the list, so nothing that walks the scenes meets half-built trees.
  std::unique_ptr<Scene> detached_;
  std::vector<Scene*> unloadQueue_;
};

}  // namespace eng
