#pragma once
// The world: owns every scene object, the loaded scenes, engine time, the routine scheduler and
// the engine systems (physics, rendering, audio, ...). World::Tick runs one frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/DestroyQueue.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/Random.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/RunningComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TreeCloner.h"

namespace eng {

// An engine module that takes part in the frame. Systems run in the order they were added.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void DeliverAsync() {}
  // After the step hooks and step routines: move bodies, then report contacts.
  virtual void PhysicsStep(float dt) { (void)dt; }
  virtual void Input() {}
  virtual void Render() {}
  virtual void EndOfFrame() {}
  // An object is about to be freed (its components' destruction hooks have run).
  virtual void ObjectDestroyed(SceneObject* obj) { (void)obj; }
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world scripts see (the last one constructed and not yet destroyed).
  static World* Current();
  // Unique per world in a process: one world is one run of the game, so per-run statics (the
  // singletons' quitting flags) key on it.
  std::uint64_t Id() const { return id_; }
  // Counts re-parentings (and trees linked in or taken out), so a system that caches what lies
  // above an object can tell cheaply when to look again.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void NoteHierarchyChange() { ++hierarchyVersion_; }

  // ---- the frame ----
  // Runs one frame of realDeltaSeconds of wall-clock time.
  void Tick(double realDeltaSeconds);
  // Thread-safe: runs fn on the main thread at the start of the next frame.
  void Post(std::function<void()> fn);

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  void SetTimeScale(float scale);
  Random& random() { return random_; }

  // ---- systems ----
  template <class T, class... A>
  T* AddSystem(A&&... args) {
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = s.get();
    systems_.push_back(std::move(s));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // ---- scenes ----
  Scene* ActiveScene() const { return sceneList_.Active(); }
  Scene* PersistentScene() const { return sceneList_.Persistent(); }
  // Holds templates: its objects are never active.
  Scene* TemplateStore() const { return sceneList_.Templates(); }
  Scene* CreateScene(const std::string& name, bool activate = true);
  void SetActiveScene(Scene* s);
  // Activates a scene created without activation; its active objects wake up now. With
  // makeActive it becomes the active scene first, so objects its hooks create land in it.
  void ActivateScene(Scene* s, bool makeActive = false);
  // Destroys the scene's objects at the end of the frame and forgets the scene.
  void UnloadScene(Scene* s);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return sceneList_.All(); }
  // Keeps a root object alive across scene changes.
  void DontDestroyOnLoad(SceneObject* obj);
  void MoveToScene(SceneObject* root, Scene* s);

  // ---- objects ----
  SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);
  // An object outside every scene while it is being built (instancing, loading); it never wakes
  // until placed with Place().
  SceneObject* CreateDetached(const std::string& name);
  // Puts a detached tree under parent (or at the root of scene) and wakes what is active.
  void Place(SceneObject* root, Transform* parent, Scene* scene = nullptr);
  // Copies a tree: the copy's root is named "<name>(Clone)", references inside the tree point to
  // the copies, creation hooks run during the call for what is active.
  SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr, bool keepWorldPose = false);
  SceneObject* Instantiate(const SceneObject* original, const Vec3& position, const Quat& rotation,
                           Transform* parent = nullptr);
  // Puts a copy of original (one Instantiate made) back into the original's state: the activity,
  // tag, layer and local pose of every object and the enabled flag and reflected fields of every
  // component, references remapped into the copy. The copy keeps its name, place and identity.
  // False, with nothing changed, when the trees no longer match (objects or components were added
  // or removed since the copy was made). Reusing a kept tree this way allocates nothing.
  bool ResetCopy(const SceneObject* original, SceneObject* copy);
  // Deferred to the end of the frame (after delaySeconds of scaled time when given).
  void Destroy(SceneObject* obj, float delaySeconds = 0.f);
  void Destroy(Component* c);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_.All()) {
      if (!o || o->destroyPending_ || !SceneList::IsLive(o->scene_)) continue;
      if (!includeInactive && !o->activeInHierarchy_) continue;
      if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_.All()) {
      if (!o || o->destroyPending_ || !SceneList::IsLive(o->scene_)) continue;
      if (!includeInactive && !o->activeInHierarchy_) continue;
      o->GetComponents<T>(out);
    }
    return out;
  }
  SceneObject* Find(std::string_view name) const;
  std::size_t ObjectCount() const;

  // ---- application events ----
  void SendFocus(bool focused);
  void SendQuit();
  // Immediate-mode UI pass, called by the renderer between its UI and overlay passes.
  void RunOverlayGui();

  // ---- routines (Component::StartRoutine goes through here) ----
  RoutineHandle StartRoutine(Component* owner, Routine r);
  void StopRoutine(const RoutineHandle& h);
  void StopRoutines(Component* owner);
  std::size_t RoutineCount() const;
  std::int64_t EndPassSerial() const { return routines_.EndPassSerial(); }

  // Running components (for tests and the overlay).
  std::size_t RunningComponentCount() const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  void Link(SceneObject* root, Transform* parent, Scene* scene);

  void DeliverPosted();
  void RunPhysicsSteps();
  void FlushDestroyed();
  void DestroyTree(SceneObject* o);

  std::uint64_t id_;
  std::uint64_t hierarchyVersion_ = 0;
  TimeState time_;
  Random random_;
  double stepAccumulator_ = 0;

  ObjectStore objects_;
  SceneList sceneList_;

  RunningComponents running_;
  RoutineScheduler routines_{time_};
  Lifecycle lifecycle_{running_, routines_};
  TreeCloner cloner_{*this};
  DestroyQueue destroyQueue_;

  std::vector<std::unique_ptr<WorldSystem>> systems_;

  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_, postedSwap_;
};

// Free helpers, for scripts that hold no world: they use the object's (or the current) one.
void Destroy(SceneObject* obj, float delaySeconds = 0.f);
void Destroy(Component* c);
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);

}  // namespace eng
