#pragma once
// A behaviour attached to a scene object. The world calls the hooks below in the order of one
// frame; a component overrides the ones it needs. Hooks a component does not override cost
// nothing after their first call (the world drops it from that hook's pass).
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace eng {

class SceneObject;
class Transform;
class Collider;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject* gameObject() const { return object_; }
  Transform* transform() const;
  World* world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  // The creation hook has run (the object was active in the hierarchy at least once).
  bool Created() const { return created_; }

  template <class T>
  T* GetComponent() const;

  // Routines stop when the owner's object is deactivated or the component is destroyed.
  RoutineHandle StartRoutine(Routine r);
  void StopRoutine(const RoutineHandle& h);
  void StopAllRoutines();

  // Named messages: SceneObject::SendMessage(name, arg) calls every handler of that name on the
  // object's components.
  using MessageHandler = std::function<void(const std::any&)>;
  void OnMessage(std::string name, MessageHandler fn);
  bool HandleMessage(std::string_view name, const std::any& arg);

  // Hooks, in frame order.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFirstFrame() {}
  virtual void OnPhysicsStep() { hooks_ &= ~kHookStep; }
  virtual void OnTriggerEnter(Collider* other) { (void)other; }
  virtual void OnTriggerExit(Collider* other) { (void)other; }
  virtual void OnUpdate() { hooks_ &= ~kHookUpdate; }
  virtual void OnLateUpdate() { hooks_ &= ~kHookLate; }
  virtual void OnOverlayGui() { hooks_ &= ~kHookOverlay; }
  virtual void OnFocus(bool focused) { (void)focused; }
  virtual void OnQuit() {}
  virtual void OnDestroyed() {}

  static constexpr unsigned kHookUpdate = 1, kHookLate = 2, kHookStep = 4, kHookOverlay = 8;

 private:
  friend class SceneObject;
  friend class World;
  friend class Lifecycle;
  friend class RoutineScheduler;
  friend class RunningComponents;
  friend class TreeCloner;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  unsigned hooks_ = kHookUpdate | kHookLate | kHookStep | kHookOverlay;
  int activeSlot_ = -1;   // index in the world's list of running components
  int pendingSlot_ = -1;  // index in the world's list waiting for the first-frame hook
  int routineCount_ = 0;
  std::vector<std::pair<std::string, MessageHandler>> messages_;
};

}  // namespace eng

// SceneObject completes Component::GetComponent.
#include "engine/scene/SceneObject.h"
