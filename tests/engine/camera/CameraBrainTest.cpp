// The brain: which shot is live (priority, enabled flags, activation order), blends at their
// times and in their styles, and when it updates (physics step, after the frame, or smart).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraModule.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Ticks the world a fixed number of times without sleeping, so results depend on the frame count
// and dt, not on the speed of the machine.
void RunFrames(World& world, int frames, double dt = kFrame) {
  for (int i = 0; i < frames; ++i) world.Tick(dt);
}

// The brain and the Camera share one object: tests read the resulting position from the brain's
// transform and the field of view from the Camera beside it.
CameraBrain* MakeBrain(World& world) {
  SceneObject* o = world.CreateObject("Main Camera");
  o->tag = "MainCamera";
  o->AddComponent<Camera>();
  return o->AddComponent<CameraBrain>();
}

// A shot that stays where it is put.
VirtualCamera* MakeShot(World& world, const std::string& name, int priority, Vec3 at = Vector3::zero) {
  SceneObject* o = world.CreateObject(name);
  o->transform()->SetPosition(at);
  auto* vc = o->AddComponent<VirtualCamera>();
  vc->priority = priority;
  // With neither body nor aim at work, the shot's view comes from its own transform, which makes
  // the expected positions exact.
  vc->body = VirtualCameraBody::DoNothing;
  vc->aim = VirtualCameraAim::DoNothing;
  return vc;
}

// ---- choice -----------------------------------------------------------------------------------

struct ShotSpec {
  // Case lists may stop early: {10} is an enabled, active shot of priority 10, and {20, false} is
  // a disabled one.
  int priority;
  bool enabled = true;
  bool active = true;
};

// One setup of shots with the shot that should win. The index in expected refers to shots, not to
// activationOrder.
struct ChoiceCase {
  std::string name;
  std::vector<ShotSpec> shots;
  std::vector<int> activationOrder;  // indices, first activated first
  int expected;                      // index, -1 for none
};

class LiveShotChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Builds the shots inactive, activates them in the order the case gives, and asks the brain for
// its choice after a single frame.
TEST_P(LiveShotChoice, HighestPriorityThenMostRecent) {
  const ChoiceCase& c = GetParam();
  World world;
  auto* brain = MakeBrain(world);
  // No blend time, so the choice is tested by itself.
  brain->defaultBlend = 0;
  std::vector<VirtualCamera*> shots;
  for (size_t i = 0; i < c.shots.size(); ++i) {
    SceneObject* o = world.CreateObject("Shot" + std::to_string(i));
    // Switched off before the component is added, so that creation order cannot count as
    // activation order.
    o->SetActive(false);
    auto* vc = o->AddComponent<VirtualCamera>();
    vc->priority = c.shots[i].priority;
    vc->SetEnabled(c.shots[i].enabled);
    shots.push_back(vc);
  }
  // A shot whose spec says inactive is set to false again here and so never becomes active, even
  // though its index is in the list.
  for (int i : c.activationOrder)
    shots[static_cast<size_t>(i)]->gameObject()->SetActive(c.shots[static_cast<size_t>(i)].active);
  RunFrames(world, 1);
  VirtualCamera* expected = c.expected < 0 ? nullptr : shots[static_cast<size_t>(c.expected)];
  EXPECT_EQ(brain->ActiveVirtualCamera(), expected);
}

// The tie cases differ in order alone: in TieAmongThree the shots are activated as 2, 0, 1, so
// index 1 is the most recent and wins, though index 2 was created last. LowerButOnlyLive shows
// that priority 30 counts for nothing while the shot is disabled.
INSTANTIATE_TEST_SUITE_P(
    Brain, LiveShotChoice,
    ::testing::Values(ChoiceCase{"HighestPriority", {{10}, {20}, {15}}, {0, 1, 2}, 1},
                      ChoiceCase{"DisabledIsNotLive", {{10}, {20, false}, {15}}, {0, 1, 2}, 2},
                      ChoiceCase{"InactiveIsNotLive", {{10}, {20, true, false}, {15}}, {0, 1, 2}, 2},
                      ChoiceCase{"TieGoesToLastActivated", {{10}, {10}}, {0, 1}, 1},
                      ChoiceCase{"TieOrderReversed", {{10}, {10}}, {1, 0}, 0},
                      ChoiceCase{"TieAmongThree", {{5}, {5}, {5}}, {2, 0, 1}, 1},
                      ChoiceCase{"LowerButOnlyLive", {{30, false}, {1}}, {0, 1}, 1},
                      ChoiceCase{"NothingLive", {{30, false}, {1, true, false}}, {0, 1}, -1}),
    [](const auto& info) { return info.param.name; });

// Walks one brain through successive switches and records each activation event, so both the live
// shot and the number of events are checked.
TEST(Brain, ChoiceFollowsPriorityChangesAndActivation) {
  World world;
  auto* brain = MakeBrain(world);
  brain->defaultBlend = 0;
  auto* a = MakeShot(world, "A", 10);
  // The same priority as A but activated later, so B wins the first frame.
  auto* b = MakeShot(world, "B", 10);
  std::vector<std::string> log;
  // Writes each event as incoming<outgoing, with a dash for a null shot. The log must outlive the
  // world's last tick because the callback holds a reference to it.
  brain->cameraActivated.Subscribe(&log, [&](VirtualCamera* in, VirtualCamera* out) {
    log.push_back((in ? in->gameObject()->name : "-") + "<" + (out ? out->gameObject()->name : "-"));
  });
  RunFrames(world, 1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  a->priority = 11;
  RunFrames(world, 1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  b->priority = 11;
  // Equal priority alone would leave the order of activation to decide; Prioritize is what puts B
  // ahead of A at 11 each.
  b->Prioritize();
  RunFrames(world, 1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  b->gameObject()->SetActive(false);
  RunFrames(world, 1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  // A destroyed shot leaves nothing to report as outgoing; the view stays where it was.
  const Vec3 view = brain->transform()->position();
  world.Destroy(a->gameObject());
  RunFrames(world, 2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_EQ(brain->transform()->position(), view);
  // The first entry has no outgoing shot. Going from A to no shot at all adds no entry, so the
  // list stays at four after the destroy.
  EXPECT_EQ(log, (std::vector<std::string>{"B<-", "A<B", "B<A", "A<B"}));
}

// ---- blends -----------------------------------------------------------------------------------

struct BlendCase {
  std::string name;
  CameraBlendStyle style;
  float blendSeconds;
  // Counted from the frame after the switch, as the switch frame itself adds nothing to the blend.
  int framesAfterSwitch;
  float weight;  // of the incoming shot
  bool blending;
};

class BlendProgress : public ::testing::TestWithParam<BlendCase> {};

// Shows shot A alone, brings in B with a higher priority, and compares position and field of view
// with a mix by the expected weight. The two shots differ in both, so a blend that forgot one of
// them would fail.
TEST_P(BlendProgress, OutputMixesTheShots) {
  const BlendCase& c = GetParam();
  World world;
  auto* brain = MakeBrain(world);
  brain->defaultBlend = c.blendSeconds;
  brain->defaultBlendStyle = c.style;
  auto* a = MakeShot(world, "A", 10, Vec3{0, 0, 0});
  a->fieldOfView = 40;
  RunFrames(world, 3);
  auto* b = MakeShot(world, "B", 20, Vec3{10, 0, 0});
  b->fieldOfView = 80;
  RunFrames(world, 1);  // the switch: the view is still all A
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  // A real blend begins at A's x of 0, while a cut or a zero blend time is at B's x of 10 in the
  // same frame.
  EXPECT_FLOAT_EQ(brain->transform()->position().x,
                  c.blendSeconds > 0 && c.style != CameraBlendStyle::Cut ? 0.f : 10.f);
  RunFrames(world, c.framesAfterSwitch);
  EXPECT_EQ(brain->IsBlending(), c.blending);
  // A weight of 0.15625 puts x at 1.5625 and the field of view at 46.25.
  EXPECT_NEAR(brain->transform()->position().x, 10 * c.weight, 1e-3f);
  EXPECT_NEAR(brain->GetComponent<Camera>()->fieldOfView, 40 + 40 * c.weight, 1e-3f);
}

// At 60 frames a second, 15 frames of a 1 s blend is t = 0.25. EaseInOut then gives 3t² - 2t³ =
// 0.1875 - 0.03125 = 0.15625, while Linear gives 0.25. The 2 s blend needs 60 frames to reach one
// half, and at t = 1 the brain must no longer report a blend.
INSTANTIATE_TEST_SUITE_P(
    Brain, BlendProgress,
    ::testing::Values(BlendCase{"EaseAtQuarter", CameraBlendStyle::EaseInOut, 1, 15, 0.15625f, true},
                      BlendCase{"EaseAtHalf", CameraBlendStyle::EaseInOut, 1, 30, 0.5f, true},
                      BlendCase{"EaseDone", CameraBlendStyle::EaseInOut, 1, 60, 1, false},
                      BlendCase{"LinearAtQuarter", CameraBlendStyle::Linear, 1, 15, 0.25f, true},
                      BlendCase{"LongerBlendAtHalf", CameraBlendStyle::EaseInOut, 2, 60, 0.5f, true},
                      BlendCase{"ZeroTimeCuts", CameraBlendStyle::EaseInOut, 0, 1, 1, false},
                      BlendCase{"CutStyleCuts", CameraBlendStyle::Cut, 1, 1, 1, false}),
    [](const auto& info) { return info.param.name; });

// Changes the time scale and then the brain's flag in the middle of a single blend, to show that
// both act on a blend already running.
TEST(Brain, BlendRunsOnScaledTime) {
  World world;
  auto* brain = MakeBrain(world);
  brain->defaultBlend = 1;
  brain->defaultBlendStyle = CameraBlendStyle::Linear;
  MakeShot(world, "A", 10, Vec3{0, 0, 0});
  RunFrames(world, 2);
  MakeShot(world, "B", 20, Vec3{10, 0, 0});
  RunFrames(world, 1);
  world.SetTimeScale(0.5f);
  // 30 frames at half speed advance the 1 s blend by 0.25 s.
  RunFrames(world, 30);
  EXPECT_NEAR(brain->BlendProgress(), 0.25f, 1e-4f);
  brain->ignoreTimeScale = true;
  // Now unscaled: 15 full frames add another 0.25 s although the world still runs at half speed,
  // giving 0.5 in total.
  RunFrames(world, 15);
  EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-4f);
}

// Sends the view back to A while it is half way to B. The new blend must start at the mixed view,
// not at B's own position, or the picture would jump.
TEST(Brain, InterruptedBlendStartsFromTheCurrentView) {
  World world;
  auto* brain = MakeBrain(world);
  brain->defaultBlend = 1;
  brain->defaultBlendStyle = CameraBlendStyle::Linear;
  MakeShot(world, "A", 10, Vec3{0, 0, 0});
  RunFrames(world, 2);
  auto* b = MakeShot(world, "B", 20, Vec3{10, 0, 0});
  // One frame for the switch and 30 for half of the 1 s blend.
  RunFrames(world, 31);  // half way: x = 5
  EXPECT_NEAR(brain->transform()->position().x, 5.f, 1e-3f);
  b->gameObject()->SetActive(false);  // back to A, from where the view is
  RunFrames(world, 1);
  EXPECT_NEAR(brain->transform()->position().x, 5.f, 1e-3f);
  // The return takes a full blend time of its own from x = 5 to A at 0, so another 30 frames leave
  // it at 2.5.
  RunFrames(world, 30);
  EXPECT_NEAR(brain->transform()->position().x, 2.5f, 1e-3f);
}

// Moves the outgoing shot's target after the switch. If the brain blended from a stored copy of
// the old view, z would stay at 0.
TEST(Brain, OutgoingShotKeepsMovingWhileItFades) {
  World world;
  auto* brain = MakeBrain(world);
  brain->defaultBlend = 1;
  brain->defaultBlendStyle = CameraBlendStyle::Linear;
  Transform* bike = world.CreateObject("Bike")->transform();
  auto* chase = MakeShot(world, "Chase", 10);
  chase->body = VirtualCameraBody::HardLockToTarget;
  // No damping, so the shot sits exactly on its target and the arithmetic below holds.
  chase->positionDamping = 0;
  chase->follow = bike;
  RunFrames(world, 2);
  MakeShot(world, "Still", 20, Vec3{0, 0, 0});
  RunFrames(world, 1);
  bike->SetPosition(Vec3{0, 0, 8});
  RunFrames(world, 30);  // half way between the moved chase shot and the still one
  // Half of the chase shot's z of 8 plus half of the still shot's 0.
  EXPECT_NEAR(brain->transform()->position().z, 4.f, 1e-3f);
}

// ---- update phase -----------------------------------------------------------------------------

enum class MovePhase { FrameUpdate, PhysicsStep };

// Moves its object one unit along x per frame update or per physics step.
struct Mover : Component {
  // Tests pick which of the two callbacks does the moving; the other one then does nothing. The
  // move is a whole unit per call and ignores the frame time.
  MovePhase phase = MovePhase::FrameUpdate;
  void OnUpdate() override {
    if (phase == MovePhase::FrameUpdate) transform()->Translate(Vector3::right, true);
  }
  void OnPhysicsStep() override {
    if (phase == MovePhase::PhysicsStep) transform()->Translate(Vector3::right, true);
  }
};

// Pairs the brain's update method with the phase in which the target moves, and says where the
// camera should end up updating.
struct PhaseCase {
  std::string name;
  BrainUpdateMethod method;
  MovePhase mover;
  double frameSeconds;
  // What UpdatesInPhysicsStep should report; for the smart method this is the choice it made
  // itself.
  bool inSteps;
  float lag;  // target x minus camera x after the last frame
};

class UpdatePhase : public ::testing::TestWithParam<PhaseCase> {};

// Locks the camera to a moving target without damping, so any distance left at the end comes from
// the order of updates alone.
TEST_P(UpdatePhase, CameraUpdatesWhereTheTargetMoves) {
  const PhaseCase& c = GetParam();
  World world;
  auto* mover = world.CreateObject("Bike")->AddComponent<Mover>();
  mover->phase = c.mover;
  auto* brain = MakeBrain(world);
  brain->updateMethod = c.method;
  auto* shot = MakeShot(world, "Chase", 10);
  shot->body = VirtualCameraBody::HardLockToTarget;
  shot->positionDamping = 0;
  shot->follow = mover->transform();
  // The lag depends on whether the last frame held a physics step. With 60 frames it does; ending
  // on a frame without a step would leave a step-updated camera one unit further behind a target
  // moved by frames.
  RunFrames(world, 60, c.frameSeconds);
  EXPECT_EQ(brain->UpdatesInPhysicsStep(), c.inSteps);
  EXPECT_FLOAT_EQ(mover->transform()->position().x - brain->transform()->position().x, c.lag);
}

// At 60 frames a second the physics steps (50 a second) come 0 or 1 per frame; at 30, 1 or 2.
// In steps, the camera sees a target moved by updates as of the last frame (one unit behind).
INSTANTIATE_TEST_SUITE_P(Brain, UpdatePhase,
                         ::testing::Values(PhaseCase{"LateWithFrameMover", BrainUpdateMethod::LateUpdate,
                                                     MovePhase::FrameUpdate, kFrame, false, 0},
                                           PhaseCase{"FixedWithFrameMoverLags",
                                                     BrainUpdateMethod::FixedUpdate, MovePhase::FrameUpdate,
                                                     kFrame, true, 1},
                                           PhaseCase{"LateWithStepMover", BrainUpdateMethod::LateUpdate,
                                                     MovePhase::PhysicsStep, kFrame, false, 0},
                                           PhaseCase{"FixedWithStepMover", BrainUpdateMethod::FixedUpdate,
                                                     MovePhase::PhysicsStep, kFrame, true, 0},
                                           PhaseCase{"SmartPicksFrame", BrainUpdateMethod::SmartUpdate,
                                                     MovePhase::FrameUpdate, kFrame, false, 0},
                                           PhaseCase{"SmartPicksStep", BrainUpdateMethod::SmartUpdate,
                                                     MovePhase::PhysicsStep, kFrame, true, 0},
                                           PhaseCase{"SmartPicksFrameAt30", BrainUpdateMethod::SmartUpdate,
                                                     MovePhase::FrameUpdate, 1.0 / 30, false, 0},
                                           PhaseCase{"SmartPicksStepAt30", BrainUpdateMethod::SmartUpdate,
                                                     MovePhase::PhysicsStep, 1.0 / 30, true, 0}),
                         [](const auto& info) { return info.param.name; });

// The mover shifts one unit per frame update whatever the time scale is. With time stopped no
// physics steps run, so a FixedUpdate brain stands still, while a LateUpdate brain follows the
// target through all five frames and moves 5 units.
TEST(Brain, InPhysicsStepsNothingMovesWhileTimeIsStopped) {
  for (BrainUpdateMethod method : {BrainUpdateMethod::FixedUpdate, BrainUpdateMethod::LateUpdate}) {
    World world;
    auto* mover = world.CreateObject("Bike")->AddComponent<Mover>();
    auto* brain = MakeBrain(world);
    brain->updateMethod = method;
    auto* shot = MakeShot(world, "Chase", 10);
    shot->body = VirtualCameraBody::HardLockToTarget;
    shot->positionDamping = 0;
    shot->follow = mover->transform();
    RunFrames(world, 5);
    world.SetTimeScale(0);
    // Taken after the scale is set to 0, so the movement of the first five frames is left out.
    const float before = brain->transform()->position().x;
    RunFrames(world, 5);
    const float moved = brain->transform()->position().x - before;
    EXPECT_FLOAT_EQ(moved, method == BrainUpdateMethod::FixedUpdate ? 0.f : 5.f) << static_cast<int>(method);
  }
}

// Reads values through the registered field table, as loaded data would, rather than through the
// members.
TEST(Brain, RegisteredFieldsLoadFromJson) {
  // Must come before the lookups, which find types by their registered names.
  RegisterCameraModule();
  const ComponentTypeInfo* info = ComponentRegistry::Instance().Find("CameraBrain");
  ASSERT_NE(info, nullptr);
  CameraBrain brain;
  LoadContext ctx;
  // The enum is stored as a number in the JSON, and 0 has to mean FixedUpdate. Reordering the enum
  // would change what such data means.
  info->FindField("updateMethod")->read(&brain, Json(0), ctx);
  info->FindField("defaultBlend")->read(&brain, Json(0.75), ctx);
  EXPECT_TRUE(ctx.Errors().empty());
  EXPECT_EQ(brain.updateMethod, BrainUpdateMethod::FixedUpdate);
  EXPECT_FLOAT_EQ(brain.defaultBlend, 0.75f);
  const ComponentTypeInfo* vc = ComponentRegistry::Instance().Find("VirtualCamera");
  ASSERT_NE(vc, nullptr);
  // These names are the keys data is matched by, so renaming one in the registration fails here.
  for (const char* f : {"priority", "follow", "lookAt", "body", "bindingMode", "aim", "followOffset",
                        "positionDamping", "rotationDamping", "fieldOfView"})
    EXPECT_NE(vc->FindField(f), nullptr) << f;
  EXPECT_NE(ComponentRegistry::Instance().Find("Camera"), nullptr);
}

}  // namespace
