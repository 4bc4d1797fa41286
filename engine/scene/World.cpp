/*
 * A frame runs in a fixed order: posted work, first-frame hooks, physics steps, input, updates,
 * routines, late updates, rendering, end-of-frame work, then destruction. Destroy only marks and
 * queues; FlushDestroyed frees the objects near the end of Tick, and the lists are compacted after
 * that, so loops in between can walk them by index while hooks add or destroy things. New trees
 * are linked and posed first and woken by Lifecycle::Refresh last, so their hooks see the final
 * parent, scene and pose.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/scene/Guard.h"
#include "engine/scene/Log.h"

namespace eng {
namespace {
// Set by the constructor and again by each Tick, so with several worlds alive it is the one built
// or ticked last.
World* g_current = nullptr;
}  // namespace

World::World() {
  static std::uint64_t nextId = 0;
  // Ids start at 1, so 0 is never a world's id.
  id_ = ++nextId;
  g_current = this;
}

World::~World() {
  World* previous = g_current;
  // Hooks that run during teardown must find this world through Current(), even if another one is
  // current; the other is put back at the end.
  g_current = this;
  // Everything still alive gets its disable and destruction hooks, children first.
  for (std::size_t i = 0; i < objects_.Slots(); ++i)
    if (SceneObject* o = objects_.At(i); o && !o->transform_.parent_) o->destroyPending_ = true;
  for (std::size_t i = 0; i < objects_.Slots(); ++i) {
    SceneObject* o = objects_.At(i);
    if (o && !o->transform_.parent_) Guard("Destroy", [&] { DestroyTree(o); });
  }
  routines_.DestroyAll();
  systems_.clear();
  objects_.Clear();
  g_current = previous == this ? nullptr : previous;
}

World* World::Current() { return g_current; }

void World::SetTimeScale(float scale) {
  // Negative scales become 0. A scale of 0.5 makes a physics step 0.01 s long; the number of steps
  // per real second stays the same.
  time_.timeScale = std::max(0.f, scale);
  time_.fixedDeltaTime = 0.02f * time_.timeScale;
}

void World::Post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

// ---- the frame ---------------------------------------------------------------------------------

void World::Tick(double realDeltaSeconds) {
  g_current = this;
  // Only realtime takes the full delta. With a maximum of 0.1, a 2 s stall moves realtime by 2 but
  // unscaledTime by 0.1, which also limits the physics steps that follow to about five.
  const double unscaled = std::min(realDeltaSeconds, static_cast<double>(time_.maximumDeltaTime));
  time_.frameCount += 1;
  time_.realtime += realDeltaSeconds;
  time_.unscaledDeltaTime = static_cast<float>(unscaled);
  time_.unscaledTime += unscaled;
  time_.deltaTime = static_cast<float>(unscaled * time_.timeScale);
  time_.time += unscaled * time_.timeScale;

  // Loads and host answers land first so this frame's scripts see them.
  DeliverPosted();
  // Components created since the last frame start before anything else of theirs runs.
  running_.RunFirstFrameHooks();
  // Physics catches up with real time: 50 steps per real second at any nonzero time scale.
  stepAccumulator_ += unscaled;
  RunPhysicsSteps();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Input();
  running_.Run(Component::kHookUpdate, "OnUpdate", [](Component* c) { c->OnUpdate(); });
  // Routines see this frame's updates, and after-frame hooks see the routines' moves.
  routines_.Run(WaitKind::Frame);
  running_.Run(Component::kHookLate, "OnLateUpdate", [](Component* c) { c->OnLateUpdate(); });
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  routines_.Run(WaitKind::EndOfFrame);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
  // Last, so nothing that ran this frame saw a freed object.
  FlushDestroyed();
  // The holes this frame's removals left close only now, after every pass that walks the lists.
  running_.Compact();
  objects_.Compact();
  routines_.Compact();
}

void World::DeliverPosted() {
  {
    std::lock_guard lock(postMutex_);
    // The lock covers only the swap, so a callback may call Post itself without deadlock; what it
    // posts waits for the next frame. Swapping also lets the two vectors reuse their storage.
    postedSwap_.swap(posted_);
  }
  for (auto& fn : postedSwap_) Guard("Posted callback", fn);
  postedSwap_.clear();
  // By index, here and in every system pass: a system may add another one while it runs (audio
  // and tweens are made on first use, often by a load delivered here), which moves the list.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->DeliverAsync();
}

void World::RunPhysicsSteps() {
  constexpr double kRealStep = 0.02;
  if (time_.timeScale <= 0.f) {
    // Time spent paused is dropped, so unpausing doesn't set off a burst of late steps.
    stepAccumulator_ = 0;
    return;
  }
  const float frameDelta = time_.deltaTime;
  // The remainder carries over: 0.05 s runs two steps and leaves 0.01 for the next frame. The
  // small tolerance keeps rounding error from delaying a step that is due.
  while (stepAccumulator_ >= kRealStep - 1e-9) {
    stepAccumulator_ -= kRealStep;
    time_.stepCount += 1;
    time_.inPhysicsStep = true;
    // During a step, deltaTime reads as the step length, so hooks and routines that use it work in
    // both places; the frame's value is restored afterwards.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    running_.Run(Component::kHookStep, "OnPhysicsStep", [](Component* c) { c->OnPhysicsStep(); });
    routines_.Run(WaitKind::PhysicsStep);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(time_.fixedDeltaTime);
    time_.inPhysicsStep = false;
    time_.deltaTime = frameDelta;
  }
}

void World::RunOverlayGui() {
  running_.Run(Component::kHookOverlay, "OnOverlayGui", [](Component* c) { c->OnOverlayGui(); });
}

void World::SendFocus(bool focused) {
  for (std::size_t i = 0; i < objects_.Slots(); ++i) {
    SceneObject* o = objects_.At(i);
    if (!o || !o->activeInHierarchy_) continue;
    // The size is read again on each turn, because a hook may add components to the object.
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (c->created_ && c->enabled_ && !c->destroyPending_) Guard("OnFocus", [&] { c->OnFocus(focused); });
    }
  }
}

void World::SendQuit() {
  for (std::size_t i = 0; i < objects_.Slots(); ++i) {
    SceneObject* o = objects_.At(i);
    if (!o || !o->activeInHierarchy_) continue;
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      // Unlike OnFocus, this also reaches disabled components, as long as they were created and
      // their object is active.
      if (c->created_ && !c->destroyPending_) Guard("OnQuit", [&] { c->OnQuit(); });
    }
  }
}

// ---- routines ----------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component* owner, Routine r) {
  // The owner's enabled flag isn't checked: a disabled component on an active object can still
  // start routines. A refused start returns an empty handle.
  if (!owner || !owner->object_ || !owner->object_->activeInHierarchy_ || owner->destroyPending_) {
    Log::Warning("Routine couldn't be started because the object '" +
                 (owner && owner->object_ ? owner->object_->name : std::string("?")) + "' is inactive");
    return {};
  }
  return routines_.Start(owner, std::move(r));
}

void World::StopRoutine(const RoutineHandle& h) { routines_.Stop(h); }
void World::StopRoutines(Component* owner) { routines_.StopAll(owner); }
std::size_t World::RoutineCount() const { return routines_.Count(); }

// ---- scenes ------------------------------------------------------------------------------------

Scene* World::CreateScene(const std::string& name, bool activate) {
  return sceneList_.Create(name, activate);
}
void World::SetActiveScene(Scene* s) { sceneList_.SetActive(s); }

void World::ActivateScene(Scene* s, bool makeActive) {
  if (!sceneList_.Activate(s, makeActive)) return;
  // A copy: a woken object's hooks may add roots to the scene.
  const auto roots = s->roots();
  for (SceneObject* r : roots) lifecycle_.Refresh(r);
}

void World::UnloadScene(Scene* s) {
  if (!sceneList_.Unload(s)) return;
  // Destroy only marks and queues here, so the root list isn't changed while it is walked.
  for (SceneObject* r : s->roots()) Destroy(r);
}

void World::DontDestroyOnLoad(SceneObject* obj) {
  if (sceneList_.KeepAcrossLoads(obj)) lifecycle_.Refresh(obj);
}

void World::MoveToScene(SceneObject* root, Scene* s) {
  if (sceneList_.MoveRoot(root, s)) lifecycle_.Refresh(root);
}

// ---- objects -----------------------------------------------------------------------------------

SceneObject* World::CreateObject(const std::string& name, Transform* parent) {
  SceneObject* o = objects_.Create(this, name);
  if (parent) {
    o->scene_ = parent->object_->scene_;
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
  } else {
    o->scene_ = sceneList_.Active();
    SceneList::SetRoot(o, o->scene_);
  }
  // Runs after the parent and scene are set, since it may wake the object.
  lifecycle_.Refresh(o);
  return o;
}

SceneObject* World::CreateDetached(const std::string& name) {
  SceneObject* o = objects_.Create(this, name);
  // No Refresh here: the object stays asleep until Place or Instantiate links it.
  sceneList_.HoldDetached(o);
  return o;
}

// Moves a detached tree into the hierarchy without waking it, which leaves callers room to set the
// pose before Refresh. A given parent decides the scene, and the scene argument is then ignored.
void World::Link(SceneObject* root, Transform* parent, Scene* scene) {
  NoteHierarchyChange();
  SceneList::DetachRoot(root);
  if (parent) {
    root->transform_.parent_ = parent;
    parent->children_.push_back(&root->transform_);
    SceneList::SetSceneRecursive(root, parent->object_->scene_);
  } else {
    Scene* s = scene ? scene : sceneList_.Active();
    SceneList::SetSceneRecursive(root, s);
    SceneList::SetRoot(root, s);
  }
  root->transform_.MarkDirty();
}

void World::Place(SceneObject* root, Transform* parent, Scene* scene) {
  if (!root) return;
  Link(root, parent, scene);
  lifecycle_.Refresh(root);
}

bool World::ResetCopy(const SceneObject* original, SceneObject* copy) { return cloner_.Reset(original, copy); }

SceneObject* World::Instantiate(const SceneObject* original, Transform* parent, bool keepWorldPose) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is null");
    return nullptr;
  }
  SceneObject* root = cloner_.Copy(original);
  Link(root, parent, nullptr);
  // Otherwise the copied local pose stands: an original at local x = 1, copied under an unrotated,
  // unscaled parent at x = 10, lands at 11. The world pose can only be set after Link, as it
  // depends on the parent.
  if (keepWorldPose) {
    root->transform_.SetPosition(original->transform_.position());
    root->transform_.SetRotation(original->transform_.rotation());
  }
  lifecycle_.Refresh(root);
  return root;
}

SceneObject* World::Instantiate(const SceneObject* original, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is null");
    return nullptr;
  }
  SceneObject* root = cloner_.Copy(original);
  Link(root, parent, nullptr);
  root->transform_.SetPosition(position);
  root->transform_.SetRotation(rotation);
  lifecycle_.Refresh(root);
  return root;
}

void World::Destroy(SceneObject* obj, float delaySeconds) {
  if (!obj || obj->destroyPending_) return;
  if (delaySeconds > 0.f) {
    // The object isn't marked yet, so it keeps running until it is due, and an immediate Destroy
    // can still take it earlier. The delay is in scaled time: 2 s at a scale of 0.5 lasts 4 real
    // seconds.
    destroyQueue_.AddDelayed(obj, time_.time + delaySeconds);
    return;
  }
  obj->destroyPending_ = true;
  destroyQueue_.Add(obj);
}

void World::Destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  c->destroyPending_ = true;
  destroyQueue_.Add(c);
}

SceneObject* World::Find(std::string_view name) const { return objects_.Find(name); }
std::size_t World::ObjectCount() const { return objects_.Count(); }

std::size_t World::RunningComponentCount() const { return running_.Count(); }

// ---- destruction -------------------------------------------------------------------------------

void World::FlushDestroyed() {
  // Due objects go through Destroy into the same queue, so the drain below takes them in this same
  // flush.
  destroyQueue_.ReleaseDue(time_.time, [this](SceneObject* o) { Destroy(o); });
  destroyQueue_.Drain([this](Component* c) { lifecycle_.DestroyComponent(c); },
                      [this](SceneObject* o) {
                        NoteHierarchyChange();
                        if (o->transform_.parent_) {
                          auto& s = o->transform_.parent_->children_;
                          s.erase(std::find(s.begin(), s.end(), &o->transform_));
                          o->transform_.parent_ = nullptr;
                        } else {
                          SceneList::DetachRoot(o);
                        }
                        DestroyTree(o);
                      });
  sceneList_.ForgetUnloaded();
}

// Frees o and everything below it, children first; o must not be used afterwards. The mark makes
// Destroy calls on o from its own hooks return early.
void World::DestroyTree(SceneObject* o) {
  o->destroyPending_ = true;
  while (!o->transform_.children_.empty()) {
    Transform* child = o->transform_.children_.back();
    // The loop ends because each child's call removes it from this list before freeing it.
    DestroyTree(child->object_);
  }
  lifecycle_.TearDown(o);
  // Systems are told while o is still valid and linked, after its components are torn down, so
  // they can drop what they keep for it.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->ObjectDestroyed(o);
  if (Transform* p = o->transform_.parent_) {
    auto& s = p->children_;
    auto it = std::find(s.begin(), s.end(), &o->transform_);
    if (it != s.end()) s.erase(it);
  } else {
    SceneList::DetachRoot(o);
  }
  objects_.Free(o);
}

void Destroy(SceneObject* obj, float delaySeconds) {
  if (obj) obj->world()->Destroy(obj, delaySeconds);
}
// A component without an object has no world to ask, so the call does nothing.
void Destroy(Component* c) {
  if (c && c->gameObject()) c->gameObject()->world()->Destroy(c);
}
SceneObject* Instantiate(const SceneObject* original, Transform* parent) {
  return World::Current()->Instantiate(original, parent);
}

}  // namespace eng
