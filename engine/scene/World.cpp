#include "engine/scene/World.h"

#include <algorithm>
#include <exception>

#include "engine/scene/Log.h"
#include "engine/scene/RecyclingAllocator.h"
#include "engine/scene/Reflection.h"

namespace eng {
namespace {
World* g_current = nullptr;

// A script's exception is logged and the frame goes on, as the engine the game was written
// for does; the game's own code does not throw.
template <class F>
void Guard(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + ": " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + ": unknown exception");
  }
}
}  // namespace

World::World() {
  static std::uint64_t nextId = 0;
  id_ = ++nextId;
  g_current = this;
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", true));
  persistent_ = scenes_.back().get();
  scenes_.push_back(std::make_unique<Scene>("Templates", false));
  templates_ = scenes_.back().get();
  detached_ = std::make_unique<Scene>("Detached", false);
  activeScene_ = CreateScene("Untitled");
  running_.reserve(1024);
  pending_.reserve(256);
  routines_.reserve(256);
  PrewarmRecycled<RoutineState>(64);
}

World::~World() {
  World* previous = g_current;
  g_current = this;
  // Everything still alive gets its disable and destruction hooks, children first.
  for (auto& o : objects_)
    if (o && !o->transform_.parent_) o->destroyPending_ = true;
  for (size_t i = 0; i < objects_.size(); ++i) {
    SceneObject* o = objects_[i].get();
    if (o && !o->transform_.parent_) Guard("Destroy", [&] { DestroyTree(o); });
  }
  for (auto& r : routines_)
    if (r->handle) {
      r->handle.destroy();
      r->handle = nullptr;
    }
  routines_.clear();
  systems_.clear();
  objects_.clear();
  g_current = previous == this ? nullptr : previous;
}

World* World::Current() { return g_current; }

void World::SetTimeScale(float scale) {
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
  RunFirstFrameHooks();
  // Physics catches up with real time: 50 steps per real second at any nonzero time scale.
  stepAccumulator_ += unscaled;
  RunPhysicsSteps();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Input();
  RunUpdates();
  // Routines see this frame's updates, and after-frame hooks see the routines' moves.
  RunRoutines(WaitKind::Frame);
  RunLateUpdates();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  endPass_ = time_.frameCount;
  RunRoutines(WaitKind::EndOfFrame);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
  // Last, so nothing that ran this frame saw a freed object.
  FlushDestroyed();
  Compact();
}

void World::DeliverPosted() {
  {
    std::lock_guard lock(postMutex_);
    postedSwap_.swap(posted_);
  }
  for (auto& fn : postedSwap_) Guard("Posted callback", fn);
  postedSwap_.clear();
  // By index, here and in every system pass: a system may add another one while it runs (audio
  // and tweens are made on first use, often by a load delivered here), which moves the list.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->DeliverAsync();
}

void World::RunFirstFrameHooks() {
  // A component woken by another's first-frame hook starts in the same pass.
  for (size_t i = 0; i < pending_.size(); ++i) {
    Component* c = pending_[i];
    if (!c) continue;
    pending_[i] = nullptr;
    c->pendingSlot_ = -1;
    if (c->destroyPending_) continue;
    c->started_ = true;
    Guard("OnFirstFrame", [c] { c->OnFirstFrame(); });
    if (c->isActiveAndEnabled()) AddRunning(c);
  }
  pending_.clear();
  pendingDirty_ = false;
}

void World::RunPhysicsSteps() {
  constexpr double kRealStep = 0.02;
  if (time_.timeScale <= 0.f) {
    stepAccumulator_ = 0;
    return;
  }
  const float frameDelta = time_.deltaTime;
  while (stepAccumulator_ >= kRealStep - 1e-9) {
    stepAccumulator_ -= kRealStep;
    time_.stepCount += 1;
    time_.inPhysicsStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = running_[i];
      if (c && (c->hooks_ & Component::kHookStep)) Guard("OnPhysicsStep", [c] { c->OnPhysicsStep(); });
    }
    RunRoutines(WaitKind::PhysicsStep);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(time_.fixedDeltaTime);
    time_.inPhysicsStep = false;
    time_.deltaTime = frameDelta;
  }
}

void World::RunUpdates() {
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = running_[i];
    if (c && (c->hooks_ & Component::kHookUpdate)) Guard("OnUpdate", [c] { c->OnUpdate(); });
  }
}

void World::RunLateUpdates() {
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = running_[i];
    if (c && (c->hooks_ & Component::kHookLate)) Guard("OnLateUpdate", [c] { c->OnLateUpdate(); });
  }
}

void World::RunOverlayGui() {
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = running_[i];
    if (c && (c->hooks_ & Component::kHookOverlay)) Guard("OnOverlayGui", [c] { c->OnOverlayGui(); });
  }
}

void World::SendFocus(bool focused) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    SceneObject* o = objects_[i].get();
    if (!o || !o->activeInHierarchy_) continue;
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (c->created_ && c->enabled_ && !c->destroyPending_) Guard("OnFocus", [&] { c->OnFocus(focused); });
    }
  }
}

void World::SendQuit() {
  for (size_t i = 0; i < objects_.size(); ++i) {
    SceneObject* o = objects_[i].get();
    if (!o || !o->activeInHierarchy_) continue;
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (c->created_ && !c->destroyPending_) Guard("OnQuit", [&] { c->OnQuit(); });
    }
  }
}

// ---- routines ----------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component* owner, Routine r) {
  if (!owner || !owner->object_ || !owner->object_->activeInHierarchy_ || owner->destroyPending_) {
    Log::Warning("Routine couldn't be started because the object '" +
                 (owner && owner->object_ ? owner->object_->name : std::string("?")) + "' is inactive");
    return {};
  }
  auto state = std::allocate_shared<RoutineState>(RecyclingAllocator<RoutineState>());
  state->handle = r.Release();
  state->owner = owner;
  state->handle.promise().state = state.get();
  routines_.push_back(state);
  owner->routineCount_ += 1;
  Resume(*state);
  return RoutineHandle(state);
}

void World::Resume(RoutineState& s) {
  s.running = true;
  s.wait = WaitKind::None;
  s.handle.resume();
  s.running = false;
  if (s.handle.done() || s.stopRequested) {
    FinishRoutine(s);
    // Whoever waits on this routine goes on in the same pass, not a phase later.
    for (size_t i = 0; i < routines_.size(); ++i) {
      RoutineState& w = *routines_[i];
      if (!w.done && !w.running && w.wait == WaitKind::Routine && w.target.lock().get() == &s) Resume(w);
    }
  }
}

void World::FinishRoutine(RoutineState& s) {
  if (s.done) return;
  s.done = true;
  s.predicate = nullptr;
  if (s.owner) s.owner->routineCount_ -= 1;
  if (s.handle) {
    s.handle.destroy();
    s.handle = nullptr;
  }
}

void World::StopRoutine(const RoutineHandle& h) {
  auto s = h.State().lock();
  if (!s || s->done) return;
  if (s->running)
    s->stopRequested = true;  // ends at its next wait
  else
    FinishRoutine(*s);
}

void World::StopRoutines(Component* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState& s = *routines_[i];
    if (s.owner != owner || s.done) continue;
    if (s.running)
      s.stopRequested = true;
    else
      FinishRoutine(s);
  }
}

std::size_t World::RoutineCount() const {
  std::size_t n = 0;
  for (auto& r : routines_) n += r->done ? 0 : 1;
  return n;
}

void World::RunRoutines(WaitKind phase) {
  const size_t n = routines_.size();  // routines started during the pass already ran once
  for (size_t i = 0; i < n; ++i) {
    RoutineState& s = *routines_[i];
    if (s.done || s.running) continue;
    bool ready = false;
    const bool nextFrame = s.queuedFrame < time_.frameCount;
    switch (s.wait) {
      case WaitKind::Frame: ready = phase == WaitKind::Frame && nextFrame; break;
      case WaitKind::Seconds:
        ready = phase == WaitKind::Frame && nextFrame && time_.time >= s.until - 1e-6;
        break;
      case WaitKind::RealSeconds:
        ready = phase == WaitKind::Frame && nextFrame && time_.realtime >= s.until - 1e-6;
        break;
      case WaitKind::Until: ready = phase == WaitKind::Frame && nextFrame && s.predicate(); break;
      case WaitKind::While: ready = phase == WaitKind::Frame && nextFrame && !s.predicate(); break;
      case WaitKind::PhysicsStep:
        ready = phase == WaitKind::PhysicsStep && s.queuedStep < time_.stepCount;
        break;
      case WaitKind::EndOfFrame: ready = phase == WaitKind::EndOfFrame && s.queuedEnd < endPass_; break;
      case WaitKind::Routine: {
        auto t = s.target.lock();
        ready = !t || t->done;
        break;
      }
      case WaitKind::None: break;
    }
    if (ready) Resume(s);
  }
}

// ---- scenes ------------------------------------------------------------------------------------

Scene* World::CreateScene(const std::string& name, bool activate) {
  scenes_.push_back(std::make_unique<Scene>(name, true));
  Scene* s = scenes_.back().get();
  s->activated = activate;
  return s;
}

void World::SetActiveScene(Scene* s) {
  if (s && IsLiveScene(s)) activeScene_ = s;
}

void World::ActivateScene(Scene* s, bool makeActive) {
  if (!s || s->activated) return;
  s->activated = true;
  if (makeActive) activeScene_ = s;
  const auto roots = s->roots_;
  for (SceneObject* r : roots) RefreshActivation(r);
}

void World::UnloadScene(Scene* s) {
  if (!s || s == persistent_ || s == templates_) return;
  for (SceneObject* r : s->roots_) Destroy(r);
  unloadQueue_.push_back(s);
  if (activeScene_ == s) {
    activeScene_ = nullptr;
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
      Scene* c = it->get();
      if (c != s && c != persistent_ && c != templates_ &&
          std::find(unloadQueue_.begin(), unloadQueue_.end(), c) == unloadQueue_.end()) {
        activeScene_ = c;
        break;
      }
    }
    if (!activeScene_) activeScene_ = CreateScene("Untitled");
  }
}

void World::DontDestroyOnLoad(SceneObject* obj) {
  if (!obj) return;
  if (obj->transform_.parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects ('" + obj->name + "')");
    return;
  }
  MoveToScene(obj, persistent_);
}

void World::MoveToScene(SceneObject* root, Scene* s) {
  if (!root || !s || root->transform_.parent_ || root->scene_ == s) return;
  DetachRoot(root);
  SetSceneRecursive(root, s);
  SetRoot(root, s);
  RefreshActivation(root);
}

void World::SetRoot(SceneObject* o, Scene* s) {
  if (!s) return;
  if (std::find(s->roots_.begin(), s->roots_.end(), o) == s->roots_.end()) s->roots_.push_back(o);
}

void World::DetachRoot(SceneObject* o) {
  if (!o->scene_) return;
  auto& r = o->scene_->roots_;
  auto it = std::find(r.begin(), r.end(), o);
  if (it != r.end()) r.erase(it);
}

void World::SetSceneRecursive(SceneObject* o, Scene* s) {
  o->scene_ = s;
  for (Transform* c : o->transform_.children_) SetSceneRecursive(c->object_, s);
}

// ---- objects -----------------------------------------------------------------------------------

SceneObject* World::CreateObject(const std::string& name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(this, name));
  SceneObject* o = objects_.back().get();
  o->slot_ = static_cast<int>(objects_.size()) - 1;
  if (parent) {
    o->scene_ = parent->object_->scene_;
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
  } else {
    o->scene_ = activeScene_;
    SetRoot(o, activeScene_);
  }
  RefreshActivation(o);
  return o;
}

SceneObject* World::CreateDetached(const std::string& name) {
  objects_.push_back(std::make_unique<SceneObject>(this, name));
  SceneObject* o = objects_.back().get();
  o->slot_ = static_cast<int>(objects_.size()) - 1;
  o->scene_ = detached_.get();
  detached_->roots_.push_back(o);
  return o;
}

void World::Link(SceneObject* root, Transform* parent, Scene* scene) {
  NoteHierarchyChange();
  DetachRoot(root);
  if (parent) {
    root->transform_.parent_ = parent;
    parent->children_.push_back(&root->transform_);
    SetSceneRecursive(root, parent->object_->scene_);
  } else {
    Scene* s = scene ? scene : activeScene_;
    SetSceneRecursive(root, s);
    SetRoot(root, s);
  }
  root->transform_.MarkDirty();
}

void World::Place(SceneObject* root, Transform* parent, Scene* scene) {
  if (!root) return;
  Link(root, parent, scene);
  RefreshActivation(root);
}

SceneObject* World::CloneTree(const SceneObject* src, CloneMap& map,
                              std::vector<std::pair<const Component*, Component*>>& comps) {
  SceneObject* dst = CreateDetached(src->name);
  dst->tag = src->tag;
  dst->layer = src->layer;
  dst->activeSelf_ = src->activeSelf_;
  dst->transform_.localPosition_ = src->transform_.localPosition_;
  dst->transform_.localRotation_ = src->transform_.localRotation_;
  dst->transform_.localScale_ = src->transform_.localScale_;
  map.Add(src, dst);
  map.Add(&src->transform_, &dst->transform_);
  auto& registry = ComponentRegistry::Instance();
  for (auto& c : src->components_) {
    if (c->destroyPending_) continue;
    const ComponentTypeInfo* info = registry.Of(*c);
    if (!info || !info->create) {
      Log::Error(std::string(typeid(*c).name()) + " has no component type; not copied into '" + src->name +
                 "(Clone)'");
      continue;
    }
    std::unique_ptr<Component> copy = info->create();
    copy->enabled_ = c->enabled_;
    copy->object_ = dst;
    Component* raw = copy.get();
    dst->components_.push_back(std::move(copy));
    map.Add(c.get(), raw);
    comps.emplace_back(c.get(), raw);
  }
  for (Transform* child : src->transform_.children_) {
    SceneObject* d = CloneTree(child->object_, map, comps);
    DetachRoot(d);
    d->transform_.parent_ = &dst->transform_;
    dst->transform_.children_.push_back(&d->transform_);
  }
  return dst;
}

// The copy of a whole tree with every reflected field copied and references remapped into the
// copy; not yet linked into the world's hierarchy.
SceneObject* World::CopyTree(const SceneObject* original) {
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> comps;
  SceneObject* root = CloneTree(original, map, comps);
  auto& registry = ComponentRegistry::Instance();
  for (auto& [src, dst] : comps) {
    const ComponentTypeInfo* info = registry.Of(*src);
    for (auto& f : info->fields) f.copy(src, dst, map);
    if (info->extraCopy) info->extraCopy(*src, *dst, map);
  }
  root->name = original->name + "(Clone)";
  return root;
}

struct World::ResetScratch {
  CloneMap map;
  std::vector<std::pair<const SceneObject*, SceneObject*>> objects;
  std::vector<std::pair<const Component*, Component*>> comps;
};

bool World::MatchTree(const SceneObject* src, SceneObject* dst, ResetScratch& s) {
  if (dst->destroyPending_ || src->transform_.children_.size() != dst->transform_.children_.size()) return false;
  s.map.Add(src, dst);
  s.map.Add(&src->transform_, &dst->transform_);
  s.objects.emplace_back(src, dst);
  std::size_t k = 0;
  for (auto& c : src->components_) {
    if (c->destroyPending_) continue;
    if (k >= dst->components_.size()) return false;
    Component* d = dst->components_[k++].get();
    if (d->destroyPending_ || typeid(*d) != typeid(*c)) return false;
    s.map.Add(c.get(), d);
    s.comps.emplace_back(c.get(), d);
  }
  if (k != dst->components_.size()) return false;
  for (std::size_t i = 0; i < src->transform_.children_.size(); ++i)
    if (!MatchTree(src->transform_.children_[i]->object_, dst->transform_.children_[i]->object_, s)) return false;
  return true;
}

bool World::ResetCopy(const SceneObject* original, SceneObject* copy) {
  if (!original || !copy) return false;
  if (!resetScratch_) resetScratch_ = std::make_unique<ResetScratch>();
  ResetScratch& s = *resetScratch_;
  s.map.Clear();
  s.objects.clear();
  s.comps.clear();
  if (!MatchTree(original, copy, s)) return false;
  auto& registry = ComponentRegistry::Instance();
  for (auto& [src, dst] : s.comps) {
    const ComponentTypeInfo* info = registry.Of(*src);
    if (!info) continue;
    for (auto& f : info->fields) f.copy(src, dst, s.map);
    if (info->extraCopy) info->extraCopy(*src, *dst, s.map);
    dst->SetEnabled(src->enabled_);
  }
  for (auto& [src, dst] : s.objects) {
    dst->tag = src->tag;
    dst->layer = src->layer;
    dst->transform_.SetLocalPosition(src->transform_.localPosition_);
    dst->transform_.SetLocalRotation(src->transform_.localRotation_);
    dst->transform_.SetLocalScale(src->transform_.localScale_);
  }
  // Children first, so an object switched on again wakes once, with its children already set.
  for (auto it = s.objects.rbegin(); it != s.objects.rend(); ++it) it->second->SetActive(it->first->activeSelf_);
  return true;
}

SceneObject* World::Instantiate(const SceneObject* original, Transform* parent, bool keepWorldPose) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is null");
    return nullptr;
  }
  SceneObject* root = CopyTree(original);
  Link(root, parent, nullptr);
  if (keepWorldPose) {
    root->transform_.SetPosition(original->transform_.position());
    root->transform_.SetRotation(original->transform_.rotation());
  }
  RefreshActivation(root);
  return root;
}

SceneObject* World::Instantiate(const SceneObject* original, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is null");
    return nullptr;
  }
  SceneObject* root = CopyTree(original);
  Link(root, parent, nullptr);
  root->transform_.SetPosition(position);
  root->transform_.SetRotation(rotation);
  RefreshActivation(root);
  return root;
}

void World::Destroy(SceneObject* obj, float delaySeconds) {
  if (!obj || obj->destroyPending_) return;
  if (delaySeconds > 0.f) {
    delayedDestroy_.push_back({Ref<SceneObject>(obj), time_.time + delaySeconds});
    return;
  }
  obj->destroyPending_ = true;
  destroyQueue_.push_back(Ref<SceneObject>(obj));
}

void World::Destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  c->destroyPending_ = true;
  destroyComponents_.push_back(Ref<Component>(c));
}

SceneObject* World::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o && o->activeInHierarchy_ && !o->destroyPending_ && o->name == name) return o.get();
  return nullptr;
}

std::size_t World::ObjectCount() const {
  std::size_t n = 0;
  for (auto& o : objects_) n += o ? 1 : 0;
  return n;
}

std::size_t World::RunningComponentCount() const {
  std::size_t n = 0;
  for (Component* c : running_) n += c ? 1 : 0;
  return n;
}

// ---- activation --------------------------------------------------------------------------------

bool World::ParentActive(const SceneObject* o) const {
  const Transform* p = o->transform_.parent_;
  return !p || p->object_->activeInHierarchy_;
}

void World::RefreshActivation(SceneObject* o) {
  const bool should = o->activeSelf_ && ParentActive(o) && IsLiveScene(o->scene_) && !o->destroyPending_;
  if (should && !o->activeInHierarchy_)
    Wake(o);
  else if (!should && o->activeInHierarchy_)
    Sleep(o);
}

void World::Wake(SceneObject* o) {
  o->activeInHierarchy_ = true;
  for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i)
    ComponentWake(o->components_[i].get());
  for (size_t i = 0; i < o->transform_.children_.size() && o->activeInHierarchy_; ++i) {
    SceneObject* c = o->transform_.children_[i]->object_;
    if (c->activeSelf_ && !c->activeInHierarchy_ && !c->destroyPending_) Wake(c);
  }
}

void World::Sleep(SceneObject* o) {
  o->activeInHierarchy_ = false;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->created_ && c->enabled_ && !c->destroyPending_) ComponentDisable(c);
    StopRoutines(c);
  }
  for (size_t i = 0; i < o->transform_.children_.size(); ++i) {
    SceneObject* c = o->transform_.children_[i]->object_;
    if (c->activeInHierarchy_) Sleep(c);
  }
}

void World::AttachComponent(SceneObject* o, Component* c) {
  if (o->activeInHierarchy_) ComponentWake(c);
}

void World::ComponentWake(Component* c) {
  if (c->destroyPending_) return;
  if (!c->created_) {
    c->created_ = true;
    Guard("OnCreate", [c] { c->OnCreate(); });
    if (!c->object_->activeInHierarchy_ || c->destroyPending_) return;
  }
  if (c->enabled_) ComponentEnable(c);
}

void World::ComponentEnable(Component* c) {
  if (c->started_)
    AddRunning(c);
  else if (c->pendingSlot_ < 0) {
    c->pendingSlot_ = static_cast<int>(pending_.size());
    pending_.push_back(c);
  }
  Guard("OnEnable", [c] { c->OnEnable(); });
}

void World::ComponentDisable(Component* c) {
  RemoveRunning(c);
  RemovePending(c);
  Guard("OnDisable", [c] { c->OnDisable(); });
}

void World::AddRunning(Component* c) {
  if (c->activeSlot_ >= 0) return;
  c->activeSlot_ = static_cast<int>(running_.size());
  running_.push_back(c);
}

void World::RemoveRunning(Component* c) {
  if (c->activeSlot_ < 0) return;
  running_[static_cast<size_t>(c->activeSlot_)] = nullptr;
  c->activeSlot_ = -1;
  runningDirty_ = true;
}

void World::RemovePending(Component* c) {
  if (c->pendingSlot_ < 0) return;
  pending_[static_cast<size_t>(c->pendingSlot_)] = nullptr;
  c->pendingSlot_ = -1;
  pendingDirty_ = true;
}

// ---- destruction -------------------------------------------------------------------------------

void World::FlushDestroyed() {
  for (size_t i = 0; i < delayedDestroy_.size();) {
    auto& d = delayedDestroy_[i];
    if (!d.obj) {
      delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<long>(i));
    } else if (time_.time >= d.at) {
      SceneObject* o = d.obj.get();
      delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<long>(i));
      Destroy(o);
    } else {
      ++i;
    }
  }
  // Destruction hooks may destroy more; those go in the same flush.
  while (!destroyQueue_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponents_);
    for (auto& c : comps)
      if (c) DestroyComponentNow(c.get());
    std::vector<Ref<SceneObject>> objs;
    objs.swap(destroyQueue_);
    for (auto& r : objs) {
      SceneObject* o = r.get();
      if (!o) continue;
      NoteHierarchyChange();
      if (o->transform_.parent_) {
        auto& s = o->transform_.parent_->children_;
        s.erase(std::find(s.begin(), s.end(), &o->transform_));
        o->transform_.parent_ = nullptr;
      } else {
        DetachRoot(o);
      }
      DestroyTree(o);
    }
  }
  for (Scene* s : unloadQueue_) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [s](auto& p) { return p.get() == s; });
    if (it != scenes_.end()) scenes_.erase(it);
  }
  unloadQueue_.clear();
}

void World::DestroyTree(SceneObject* o) {
  o->destroyPending_ = true;
  while (!o->transform_.children_.empty()) {
    Transform* child = o->transform_.children_.back();
    DestroyTree(child->object_);
  }
  const bool wasActive = o->activeInHierarchy_;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (wasActive && c->created_ && c->enabled_) {
      RemoveRunning(c);
      RemovePending(c);
      Guard("OnDisable", [c] { c->OnDisable(); });
    }
    StopRoutines(c);
  }
  o->activeInHierarchy_ = false;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    RemoveRunning(c);
    RemovePending(c);
    c->destroyPending_ = true;
    if (c->created_) Guard("OnDestroyed", [c] { c->OnDestroyed(); });
    StopRoutines(c);
  }
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->ObjectDestroyed(o);
  if (Transform* p = o->transform_.parent_) {
    auto& s = p->children_;
    auto it = std::find(s.begin(), s.end(), &o->transform_);
    if (it != s.end()) s.erase(it);
  } else {
    DetachRoot(o);
  }
  objects_[static_cast<size_t>(o->slot_)].reset();
  objectsDirty_ = true;
}

void World::DestroyComponentNow(Component* c) {
  SceneObject* o = c->object_;
  if (o->activeInHierarchy_ && c->created_ && c->enabled_) {
    RemoveRunning(c);
    RemovePending(c);
    Guard("OnDisable", [c] { c->OnDisable(); });
  }
  RemoveRunning(c);
  RemovePending(c);
  StopRoutines(c);
  if (c->created_) Guard("OnDestroyed", [c] { c->OnDestroyed(); });
  StopRoutines(c);
  auto& list = o->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void World::Compact() {
  if (runningDirty_) {
    size_t w = 0;
    for (size_t i = 0; i < running_.size(); ++i)
      if (Component* c = running_[i]) {
        c->activeSlot_ = static_cast<int>(w);
        running_[w++] = c;
      }
    running_.resize(w);
    runningDirty_ = false;
  }
  if (objectsDirty_) {
    size_t w = 0;
    for (size_t i = 0; i < objects_.size(); ++i)
      if (objects_[i]) {
        objects_[i]->slot_ = static_cast<int>(w);
        if (w != i) objects_[w] = std::move(objects_[i]);
        ++w;
      }
    objects_.resize(w);
    objectsDirty_ = false;
  }
  if (!routines_.empty()) {
    auto it = std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->done; });
    routines_.erase(it, routines_.end());
  }
}

void Destroy(SceneObject* obj, float delaySeconds) {
  if (obj) obj->world()->Destroy(obj, delaySeconds);
}
void Destroy(Component* c) {
  if (c && c->gameObject()) c->gameObject()->world()->Destroy(c);
}
SceneObject* Instantiate(const SceneObject* original, Transform* parent) {
  return World::Current()->Instantiate(original, parent);
}

}  // namespace eng
