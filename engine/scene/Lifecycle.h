#pragma once
// Wakes and puts to sleep scene objects and calls their components' hooks in order: creation,
// enable and disable as activity changes, and the destruction hooks when they go.
namespace eng {

class Component;
class RoutineScheduler;
class RunningComponents;
class SceneObject;

class Lifecycle {
 public:
  Lifecycle(RunningComponents& running, RoutineScheduler& routines) : running_(running), routines_(routines) {}

  // Wakes or puts to sleep o (and what lies below it) to match its flags, its parent and its scene.
  void Refresh(SceneObject* o);
  // A component added to o wakes now when o is active.
  void Attach(SceneObject* o, Component* c);
  void Enable(Component* c);
  void Disable(Component* c);
  // Disable and destruction hooks of o's own components; its children are the caller's.
  void TearDown(SceneObject* o);
  // Hooks of one component, then it leaves its object.
  void DestroyComponent(Component* c);

 private:
  void Wake(SceneObject* o);
  void Sleep(SceneObject* o);
  void WakeComponent(Component* c);

  RunningComponents& running_;
  RoutineScheduler& routines_;
};

}  // namespace eng
