// Lifecycle of components: creation on first activation, enable/disable, first-frame hook,
// deferred destruction with handles that read null afterwards, frame order.
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "engine/scene/World.h"

using namespace eng;
using scene_test::AddRecorder;
using scene_test::Log;
using scene_test::Recorder;

namespace {

// Shorter than the 0.02 s physics step, so a first Tick of this length runs no step. A second
// brings the total to about 0.033 s and runs one, which is why some expected logs below hold a
// Step entry after two ticks.
constexpr double kFrame = 1.0 / 60.0;

// Writes one entry for each phase hook, so the log shows where systems stand relative to component
// hooks and routines.
class PhaseSystem : public WorldSystem {
 public:
  explicit PhaseSystem(Log* l) : log(l) {}
  Log* log;
  void DeliverAsync() override { log->push_back("sys.Deliver"); }
  void PhysicsStep(float) override { log->push_back("sys.Step"); }
  void Input() override { log->push_back("sys.Input"); }
  void Render() override { log->push_back("sys.Render"); }
  void EndOfFrame() override { log->push_back("sys.End"); }
};

// Adds a system of its own the first time it delivers, as lazily created systems (audio, tweens)
// do when a load finishing in that phase first needs them.
class SpawningSystem : public WorldSystem {
 public:
  SpawningSystem(World* w, Log* l) : world(w), log(l) {}
  World* world;
  Log* log;
  void DeliverAsync() override {
    log->push_back("spawner.Deliver");
    if (!spawned) {
      // Set once so that later ticks add no more systems; otherwise the count in the last test
      // would grow from frame to frame.
      spawned = true;
      // Enough to make the list reallocate under the loop that is calling us.
      for (int i = 0; i < 16; ++i) world->AddSystem<PhaseSystem>(log);
    }
  }
  bool spawned = false;
};

// Each routine waits once and then writes one entry, which marks the point in the frame where that
// kind of wait resumes.
class RoutineProbe : public Component {
 public:
  Log* log = nullptr;
  Routine Frames() {
    co_await WaitFrame{};
    log->push_back("routine.Frame");
  }
  Routine Step() {
    co_await WaitPhysicsStep{};
    log->push_back("routine.Step");
  }
  Routine End() {
    co_await WaitEndOfFrame{};
    log->push_back("routine.End");
  }
};

}  // namespace

TEST(SceneLifecycle, OneFrameRunsEveryPhaseInOrder) {
  Log log;  // outlives the world, whose teardown still records
  World world;
  world.AddSystem<PhaseSystem>(&log);
  SceneObject* o = world.CreateObject("A");
  AddRecorder(o, log, "a");
  auto* probe = o->AddComponent<RoutineProbe>();
  probe->log = &log;
  // Both hooks run while the recorder is being added, before any Tick.
  EXPECT_EQ(log, (Log{"a.Create", "a.Enable"}));
  log.clear();

  // Starting runs each routine up to its first wait, so nothing is logged until the Tick below.
  probe->StartRoutine(probe->Frames());
  probe->StartRoutine(probe->Step());
  probe->StartRoutine(probe->End());
  world.Tick(0.02);  // exactly one physics step
  // Routines resume after the component hook of the same phase: routine.Step follows a.Step but
  // precedes the systems' step, and routine.Frame falls between Update and LateUpdate. The
  // end-of-frame wait resumes after rendering and before the systems' own end hook.
  EXPECT_EQ(log, (Log{"sys.Deliver", "a.FirstFrame", "a.Step", "routine.Step", "sys.Step", "sys.Input",
                      "a.Update", "routine.Frame", "a.LateUpdate", "sys.Render", "routine.End", "sys.End"}));
}

TEST(SceneLifecycle, InactiveInstanceIsCreatedOnFirstActivationOnly) {
  Log log;  // outlives the world, whose teardown still records
  World world;
  SceneObject* parent = world.CreateObject("Parent");
  parent->SetActive(false);
  SceneObject* child = world.CreateObject("Child", parent->transform());
  // The child is active in itself, but the helper's reactivation wakes nothing while the parent is
  // inactive.
  AddRecorder(child, log, "c");
  world.Tick(kFrame);
  EXPECT_TRUE(log.empty()) << "nothing runs under an inactive parent";

  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"c.Create", "c.Enable"}));
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"c.Create", "c.Enable", "c.Disable", "c.Enable"})) << "creation runs once";
  log.clear();
  world.Tick(kFrame);
  // Activation ran Create and Enable at once, while the first-frame hook waited for a Tick. Only
  // the front is checked because the frame hooks follow it.
  EXPECT_EQ(log.front(), "c.FirstFrame");
}

TEST(SceneLifecycle, DisabledComponentIsCreatedButNotEnabledOrUpdated) {
  Log log;  // outlives the world, whose teardown still records
  World world;
  SceneObject* o = world.CreateObject("A");
  // The object is put to sleep first so the component can be disabled before it wakes. On an
  // active object, adding it would already have logged an Enable.
  o->SetActive(false);
  auto* r = AddRecorder(o, log, "a");
  r->SetEnabled(false);
  o->SetActive(true);
  world.Tick(kFrame);
  EXPECT_EQ(log, (Log{"a.Create"}));
  r->SetEnabled(true);
  world.Tick(kFrame);
  // The step comes from accumulated time: two ticks of 1/60 s pass the 0.02 s mark once. During
  // the first of them the component was disabled and received nothing.
  EXPECT_EQ(log, (Log{"a.Create", "a.Enable", "a.FirstFrame", "a.Step", "a.Update", "a.LateUpdate"}));
}

TEST(SceneLifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    // Has no initial value, so it must be set before the first Tick, when OnUpdate reads it.
    Log* log;
    bool done = false;
    void OnUpdate() override {
      if (done) return;
      done = true;
      AddRecorder(world()->CreateObject("Spawned"), *log, "s");
    }
  };
  Log log;  // outlives the world, whose teardown still records
  World world;
  auto* sp = world.CreateObject("Spawner")->AddComponent<Spawner>();
  sp->log = &log;
  world.Tick(kFrame);
  EXPECT_EQ(log, (Log{"s.Create", "s.Enable"})) << "no update before its first frame";
  log.clear();
  world.Tick(kFrame);
  // The spawned component missed the rest of the frame that made it and now gets its first-frame
  // hook ahead of the ordinary ones.
  EXPECT_EQ(log, (Log{"s.FirstFrame", "s.Step", "s.Update", "s.LateUpdate"}));
}

TEST(SceneLifecycle, DestroyIsDeferredChildrenFirstAndHandlesReadNull) {
  Log log;  // outlives the world, whose teardown still records
  World world;
  SceneObject* root = world.CreateObject("Root");
  SceneObject* child = world.CreateObject("Child", root->transform());
  // Turning frame hooks off silences Step, Update and LateUpdate but not FirstFrame. The Tick and
  // clear further down get that entry out of the way.
  AddRecorder(root, log, "root", false);
  Recorder* rc = AddRecorder(child, log, "child", false);
  Ref<SceneObject> rootRef(root);
  Ref<Recorder> childComp(rc);
  Ref<Transform> childTransform(child->transform());
  world.Tick(kFrame);
  log.clear();

  struct Killer : Component {
    Ref<SceneObject> target;
    bool sawAliveAfterDestroy = false;
    void OnUpdate() override {
      // A handle to a destroyed object tests false, so this also covers a target that is already
      // gone.
      if (!target) return;
      world()->Destroy(target.get());
      // Read straight after Destroy, in the same update, to show that the object still exists at
      // that point.
      sawAliveAfterDestroy = static_cast<bool>(target);
      target = nullptr;
    }
  };
  auto* killer = world.CreateObject("Killer")->AddComponent<Killer>();
  killer->target = rootRef;
  world.Tick(kFrame);  // killer's first frame
  world.Tick(kFrame);  // killer's update destroys
  EXPECT_TRUE(killer->sawAliveAfterDestroy) << "destroy waits for the end of the frame";
  // The child is finished completely, disabled and destroyed, before the root's own disable hook
  // runs.
  EXPECT_EQ(log, (Log{"child.Disable", "child.Destroyed", "root.Disable", "root.Destroyed"}));
  // Object, component and transform handles are checked separately, since each refers to a
  // different thing that went away with the root.
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childComp);
  EXPECT_FALSE(childTransform);
  EXPECT_EQ(world.Find("Child"), nullptr);
}

TEST(SceneLifecycle, DestroyingAComponentLeavesItsObject) {
  Log log;  // outlives the world, whose teardown still records
  World world;
  SceneObject* o = world.CreateObject("A");
  Recorder* r = AddRecorder(o, log, "a", false);
  Ref<Recorder> ref(r);
  world.Destroy(r);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr) << "a component marked for destruction is not found";
  world.Tick(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(o->components().empty());
  // No FirstFrame entry appears: the component was marked for destruction before its first Tick,
  // so it went from enabled to disabled directly.
  EXPECT_EQ(log, (Log{"a.Create", "a.Enable", "a.Disable", "a.Destroyed"}));
}

TEST(SceneLifecycle, DelayedDestroyWaitsForScaledTime) {
  World world;
  SceneObject* o = world.CreateObject("A");
  Ref<SceneObject> ref(o);
  world.Destroy(o, 0.5f);
  // 29 frames make about 0.483 s, short of the 0.5 s delay. The two ticks after the check bring it
  // to about 0.517 s, which leaves one frame of slack for rounding at the 30th.
  for (int i = 0; i < 29; ++i) world.Tick(kFrame);
  EXPECT_TRUE(ref);
  world.Tick(kFrame);
  world.Tick(kFrame);
  EXPECT_FALSE(ref);
}

TEST(SceneLifecycle, FocusAndQuitReachActiveComponents) {
  Log log;  // outlives the world, whose teardown still records
  World world;
  AddRecorder(world.CreateObject("A"), log, "a", false);
  SceneObject* b = world.CreateObject("B");
  AddRecorder(b, log, "b", false);
  b->SetActive(false);
  // Drops the creation entries and the Disable of b, leaving just what the three sends produce.
  log.clear();
  world.SendFocus(false);
  world.SendFocus(true);
  world.SendQuit();
  EXPECT_EQ(log, (Log{"a.Unfocus", "a.Focus", "a.Quit"}));
}

TEST(SceneHierarchy, PersistentObjectsSurviveSceneUnload) {
  World world;
  Scene* level = world.CreateScene("Level");
  world.SetActiveScene(level);
  SceneObject* keep = world.CreateObject("Manager");
  // The object was created in the active scene, so without this call it would go down with the
  // level as Stage does.
  world.DontDestroyOnLoad(keep);
  SceneObject* lose = world.CreateObject("Stage");
  Ref<SceneObject> keepRef(keep), loseRef(lose);
  world.UnloadScene(level);
  // The handles are read after a full Tick, which gives deferred destruction time to finish.
  world.Tick(kFrame);
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(loseRef);
  EXPECT_NE(world.ActiveScene(), level);
}

TEST(SceneHierarchy, SceneLoadedWithoutActivationWakesWhenActivated) {
  Log log;  // outlives the world, whose teardown still records
  World world;
  // The false argument creates the scene without making it live. Objects placed in it stay asleep
  // and type searches pass over them until ActivateScene.
  Scene* s = world.CreateScene("Later", false);
  world.SetActiveScene(s);  // refused: not live yet
  SceneObject* o = world.CreateDetached("Thing");
  AddRecorder(o, log, "t", false);
  world.Place(o, nullptr, s);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
  world.ActivateScene(s);
  EXPECT_EQ(log, (Log{"t.Create", "t.Enable"}));
  EXPECT_NE(world.FindObjectOfType<Recorder>(), nullptr);
}

TEST(SceneHierarchy, WorldPoseAndReparenting) {
  World world;
  SceneObject* a = world.CreateObject("A");
  a->transform()->SetLocalPosition({10, 0, 0});
  a->transform()->SetLocalEulerAngles({0, 90, 0});
  SceneObject* b = world.CreateObject("B", a->transform());
  // The parent's turn carries (0, 0, 1) to (1, 0, 0), and its position adds 10, giving a world x
  // of 11.
  b->transform()->SetLocalPosition({0, 0, 1});
  // Turning 90 degrees about y maps forward onto right.
  EXPECT_NEAR(b->transform()->position().x, 11.f, 1e-4f);
  EXPECT_NEAR(b->transform()->position().z, 0.f, 1e-4f);
  // By default the world pose is kept and the local one recomputed, so the local position becomes
  // (11, 0, 0).
  b->transform()->SetParent(nullptr);
  EXPECT_NEAR(b->transform()->position().x, 11.f, 1e-4f) << "world pose stays";
  EXPECT_EQ(a->transform()->childCount(), 0);
  // With false the local numbers are kept and the world pose moves instead: (11, 0, 0) under the
  // turned parent lands at about (10, 0, -11).
  b->transform()->SetParent(a->transform(), false);
  EXPECT_NEAR(b->transform()->localPosition().x, 11.f, 1e-4f) << "local pose stays";
  EXPECT_EQ(a->transform()->Find("B"), b->transform());
  // B is a child of A here, so accepting this would make A its own ancestor. A remains a root.
  a->transform()->SetParent(b->transform());  // a cycle is refused
  EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST(SceneLifecycle, ASystemAddedDuringAPhaseJoinsWithoutBreakingTheLoop) {
  Log log;
  World world;
  world.AddSystem<SpawningSystem>(&world, &log);
  world.Tick(kFrame);
  // The new systems already take part in the rest of the phase that made them.
  EXPECT_EQ(std::count(log.begin(), log.end(), "sys.Deliver"), 16);
  log.clear();
  world.Tick(kFrame);
  // Still 16 and not 32: each added system delivers once in this frame, and the spawner adds no
  // second batch.
  EXPECT_EQ(std::count(log.begin(), log.end(), "sys.Deliver"), 16);
  EXPECT_EQ(std::count(log.begin(), log.end(), "spawner.Deliver"), 1);
}
