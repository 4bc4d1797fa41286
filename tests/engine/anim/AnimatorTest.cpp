// The animator: transitions on each parameter kind, exit times, events once per pass, track
// values between keys, a disabled or paused animator holding still, and bad controller data.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tintable.h"
#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"

using namespace eng;
using nlohmann::json;

namespace {

// Sixty of these make one second, so the frame counts below read directly as clip time: 30 frames
// are half of a one-second state.
constexpr double kFrame = 1.0 / 60.0;

// A lifting bridge: rises on "up", lowers on "down", reports "DownOver" when down, then idles.
const char* kBridge = R"({
  "parameters": [ {"name": "up", "type": "trigger"}, {"name": "down", "type": "trigger"},
                  {"name": "Speed", "type": "float"}, {"name": "Open", "type": "bool"},
                  {"name": "Level", "type": "int", "default": 1} ],
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Up", "length": 1,
     "tracks": [ {"path": "Deck", "property": "rotation",
                  "keys": [ {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [-30, 0, 0]} ]} ],
     "events": [ {"time": 1, "message": "AnimationEvent", "arg": "UpOver"} ]},
    {"name": "Down", "length": 1,
     "tracks": [ {"path": "Deck", "property": "rotation",
                  "keys": [ {"time": 0, "value": [-30, 0, 0]}, {"time": 1, "value": [0, 0, 0]} ]} ],
     "events": [ {"time": 1, "message": "AnimationEvent", "arg": "DownOver"} ]},
    {"name": "Walk", "length": 1, "loop": true},
    {"name": "Opened", "length": 1},
    {"name": "Three", "length": 1},
    {"name": "Moves", "length": 2,
     "tracks": [ {"path": "Deck/Lamp", "property": "position",
                  "keys": [ {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]},
                            {"time": 2, "value": [2, 4, 0]} ]},
                 {"path": "Deck/Lamp", "property": "active",
                  "keys": [ {"time": 0, "value": true}, {"time": 1, "value": false} ]},
                 {"path": "Deck/Lamp", "property": "color",
                  "keys": [ {"time": 0, "value": [1, 0, 0, 1]}, {"time": 2, "value": [0, 0, 1, 0]} ]},
                 {"path": "", "property": "scale",
                  "keys": [ {"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [3, 1, 1]} ]} ]},
    {"name": "Blink", "length": 0.5, "loop": true,
     "events": [ {"time": 0, "message": "Tick"}, {"time": 0.25, "message": "Half", "arg": 7} ]}
  ],
  "transitions": [
    {"from": "Idle", "to": "Up", "conditions": [ {"param": "up"} ]},
    {"from": "Up", "to": "Down", "conditions": [ {"param": "down"} ], "exitTime": 1},
    {"from": "Down", "to": "Idle"},
    {"from": "Idle", "to": "Walk", "conditions": [ {"param": "Speed", "mode": "greater", "value": 0.1} ]},
    {"from": "Walk", "to": "Idle", "conditions": [ {"param": "Speed", "mode": "less", "value": 0.1} ]},
    {"from": "Any", "to": "Opened", "conditions": [ {"param": "Open"} ]},
    {"from": "Idle", "to": "Three", "conditions": [ {"param": "Level", "mode": "equals", "value": 3} ]}
  ]
})";

// Stands in for anything that can be coloured. The tint starts at -1, outside the 0 to 1 range of
// the colour keys, so a tint that was never written cannot pass the pose checks.
struct Lamp : Component, Tintable {
  Vec4 tint{-1.f};
  void SetTint(const Vec4& c) override { tint = c; }
};

// Keeps the messages in the order they arrive, each as its name followed by a colon and its
// argument, so a test can compare order as well as number.
struct Listener : Component {
  std::vector<std::string> heard;
  void OnCreate() override {
    // The lambda keeps the pointer m by value; it points at a string literal, which outlives the
    // loop.
    for (const char* m : {"AnimationEvent", "Tick", "Half"})
      OnMessage(m, [this, m](const std::any& arg) {
        // The pointer form of any_cast gives null for another type instead of throwing. A message
        // without an argument therefore stays "Tick", while an int argument of 7 gives "Half:7".
        std::string s = m;
        if (auto* t = std::any_cast<std::string>(&arg)) s += ":" + *t;
        if (auto* i = std::any_cast<int>(&arg)) s += ":" + std::to_string(*i);
        heard.push_back(s);
      });
  }
  int Count(const std::string& s) const {
    return static_cast<int>(std::count(heard.begin(), heard.end(), s));
  }
};

// Builds Bridge/Deck/Lamp to match the track paths in the controller, which start from the
// animator's own object: "Deck/Lamp" is the grandchild and an empty path is Bridge itself. The
// objects and the listener are in place before the controller is set.
class AnimatorFixture : public ::testing::Test {
 protected:
  AnimatorFixture() {
    bridge = world.CreateObject("Bridge");
    deck = world.CreateObject("Deck", bridge->transform());
    lamp = world.CreateObject("Lamp", deck->transform());
    lampTint = lamp->AddComponent<Lamp>();
    listener = bridge->AddComponent<Listener>();
    anim = bridge->AddComponent<Animator>();
    controller = AnimatorController::FromJson(json::parse(kBridge), "bridge.json");
    anim->SetController(controller);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  // Brings an angle reported in the 0 to 360 range back to a signed one, so 330 reads as the -30
  // of the keys.
  float DeckPitch() const {
    float x = deck->transform()->localEulerAngles().x;
    return x > 180.f ? x - 360.f : x;
  }

  // Declared before the world, so it is capturing before the first object is made and is destroyed
  // after the world.
  testing_support::LogCapture log;
  World world;
  SceneObject* bridge = nullptr;
  SceneObject* deck = nullptr;
  SceneObject* lamp = nullptr;
  Lamp* lampTint = nullptr;
  Listener* listener = nullptr;
  Animator* anim = nullptr;
  std::shared_ptr<AnimatorController> controller;
};

// The data names no default state, so the first one listed is used. Level is 1 from its declared
// default, without any call to set it.
TEST_F(AnimatorFixture, StartsInTheDefaultState) {
  ASSERT_TRUE(controller);
  EXPECT_EQ(anim->CurrentStateName(), "Idle");
  EXPECT_TRUE(anim->IsName("Idle"));
  EXPECT_EQ(anim->GetInteger("Level"), 1);
}

// The setter is a plain function pointer, so the lambdas in the table cannot capture anything.
struct TransitionCase {
  const char* what;
  void (*set)(Animator&);
  const char* expected;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class AnimatorTransition : public AnimatorFixture, public ::testing::WithParamInterface<TransitionCase> {};

// One frame is enough, as none of the transitions leaving Idle or Any has an exit time.
TEST_P(AnimatorTransition, ParameterMovesTheState) {
  GetParam().set(*anim);
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, AnimatorTransition,
    ::testing::Values(
        TransitionCase{"trigger", [](Animator& a) { a.SetTrigger("up"); }, "Up"},
        TransitionCase{"trigger reset before use",
                       [](Animator& a) {
                         // Both calls come before any frame runs, so no transition gets a chance
                         // to see the trigger.
                         a.SetTrigger("up");
                         a.ResetTrigger("up");
                       },
                       "Idle"},
        TransitionCase{"float above", [](Animator& a) { a.SetFloat("Speed", 0.2f); }, "Walk"},
        TransitionCase{"float at the threshold", [](Animator& a) { a.SetFloat("Speed", 0.1f); }, "Idle"},
        TransitionCase{"bool from any state", [](Animator& a) { a.SetBool("Open", true); }, "Opened"},
        TransitionCase{"int equals", [](Animator& a) { a.SetInteger("Level", 3); }, "Three"},
        TransitionCase{"int not equal", [](Animator& a) { a.SetInteger("Level", 2); }, "Idle"},
        TransitionCase{"trigger for another state", [](Animator& a) { a.SetTrigger("down"); }, "Idle"}));

// A trigger that no transition can use yet stays set across state changes. "down" is raised in
// Idle, survives the move to Up, and takes effect only when Up reaches its exit time.
TEST_F(AnimatorFixture, TriggerWaitsUntilATransitionSpendsIt) {
  anim->SetTrigger("down");  // nothing leaves Idle on "down"
  Frames(3);
  anim->SetTrigger("up");
  Frames(1);
  ASSERT_TRUE(anim->IsName("Up"));
  // 59 frames are 59/60 of the one-second rise, just short of exit time 1.
  Frames(59);
  EXPECT_TRUE(anim->IsName("Up"));  // exit time not reached yet; "down" still set
  Frames(2);
  EXPECT_TRUE(anim->IsName("Down"));
  Frames(1);
  anim->SetTrigger("up");  // spent triggers do not linger: "up" leaves Idle once, not twice
  Frames(1);
  EXPECT_TRUE(anim->IsName("Down"));
}

// Walk has its own "less than 0.1" transition back; a failing entry condition alone would not end
// the state.
TEST_F(AnimatorFixture, FloatBackBelowReturns) {
  anim->SetFloat("Speed", 1.f);
  Frames(1);
  ASSERT_TRUE(anim->IsName("Walk"));
  anim->SetFloat("Speed", 0.f);
  Frames(1);
  EXPECT_TRUE(anim->IsName("Idle"));
}

// Follows a full cycle. The frame that takes a transition is counted apart from the 60 that play
// the clip, which is why each move is written as one frame and then the rest.
TEST_F(AnimatorFixture, BridgeCycleReportsDownOverOnce) {
  anim->SetTrigger("up");
  Frames(1);
  Frames(60);  // the rise ends this frame
  EXPECT_EQ(listener->Count("AnimationEvent:UpOver"), 1);
  EXPECT_NEAR(DeckPitch(), -30.f, 0.01f);
  Frames(60);  // a clamped state holds its last pose and fires nothing more
  EXPECT_EQ(listener->Count("AnimationEvent:UpOver"), 1);
  anim->SetTrigger("down");
  Frames(1);
  ASSERT_TRUE(anim->IsName("Down"));
  Frames(30);
  // Halfway from -30 to 0. The deck turns 30 degrees in 60 frames, so the tolerance of 0.6 allows
  // for being one 0.5 degree frame off.
  EXPECT_NEAR(DeckPitch(), -15.f, 0.6f);
  EXPECT_EQ(listener->Count("AnimationEvent:DownOver"), 0);
  Frames(30);
  EXPECT_EQ(listener->Count("AnimationEvent:DownOver"), 1);
  Frames(2);
  EXPECT_TRUE(anim->IsName("Idle"));  // no conditions: leaves at the end of the pass
  EXPECT_EQ(listener->Count("AnimationEvent:DownOver"), 1);
}

// Running 70 frames goes past the end, where the event has fired and must not repeat. Restart
// rewinds to time 0 and makes the event due again.
TEST_F(AnimatorFixture, RestartFiresTheEventAgain) {
  anim->Play("Up");
  Frames(70);
  EXPECT_EQ(listener->Count("AnimationEvent:UpOver"), 1);
  anim->Restart();
  EXPECT_NEAR(DeckPitch(), 0.f, 0.01f);  // posed at once
  // Stops one frame short of the event at 1 s; the single frame after it must bring the second
  // report.
  Frames(59);
  EXPECT_EQ(listener->Count("AnimationEvent:UpOver"), 1);
  Frames(1);
  EXPECT_EQ(listener->Count("AnimationEvent:UpOver"), 2);
}

TEST_F(AnimatorFixture, LoopingStateFiresEachPassIncludingTimeZero) {
  anim->Play("Blink");
  Frames(1);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"Tick"});
  // With the first frame this makes 59, about 0.983 s: Tick falls at 0 and 0.5, Half at 0.25 and
  // 0.75.
  Frames(58);  // just short of one second: two passes of 0.5 s
  EXPECT_EQ(listener->Count("Tick"), 2);
  EXPECT_EQ(listener->Count("Half:7"), 2);
  // 61 frames are about 1.017 s, so the third Tick at 1.0 has fired while the third Half is not
  // due until 1.25.
  Frames(2);  // past 1 s: the third pass starts
  EXPECT_EQ(listener->Count("Tick"), 3);
  EXPECT_EQ(listener->Count("Half:7"), 2);
}

// The pose expected at a given number of seconds into "Moves", one field for each track of that
// state.
struct PoseCase {
  float seconds;
  Vec3 lampPos;
  bool lampActive;
  float scaleX;
  Vec4 tint;
};

class AnimatorPose : public AnimatorFixture, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(AnimatorPose, TracksInterpolateBetweenKeys) {
  const PoseCase c = GetParam();
  // Play takes a normalized start, and "Moves" lasts 2 s, so 1.5 s is passed as 0.75. No frame
  // runs before the checks: Play must set the pose itself.
  anim->Play("Moves", c.seconds / 2.f);
  const Vec3 p = lamp->transform()->localPosition();
  EXPECT_NEAR(p.x, c.lampPos.x, 1e-4f);
  EXPECT_NEAR(p.y, c.lampPos.y, 1e-4f);
  EXPECT_EQ(lamp->activeSelf(), c.lampActive);
  EXPECT_NEAR(bridge->transform()->localScale().x, c.scaleX, 1e-4f);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(lampTint->tint[i], c.tint[i], 1e-4f);
}

// At 1.5 s the lamp is halfway between (2, 0, 0) and (2, 4, 0), giving (2, 2, 0); scale is 1 + 2 *
// 0.75 = 2.5 and red is 1 - 0.75 = 0.25. The active track does not blend: it is still true at
// 0.999 s and turns false exactly at its key at 1 s.
INSTANTIATE_TEST_SUITE_P(
    Times, AnimatorPose,
    ::testing::Values(PoseCase{0.f, {0, 0, 0}, true, 1.f, {1, 0, 0, 1}},
                      PoseCase{0.5f, {1, 0, 0}, true, 1.5f, {0.75f, 0, 0.25f, 0.75f}},
                      PoseCase{0.999f, {1.998f, 0, 0}, true, 1.999f, {0.5005f, 0, 0.4995f, 0.5005f}},
                      PoseCase{1.f, {2, 0, 0}, false, 2.f, {0.5f, 0, 0.5f, 0.5f}},
                      PoseCase{1.5f, {2, 2, 0}, false, 2.5f, {0.25f, 0, 0.75f, 0.25f}},
                      PoseCase{2.f, {2, 4, 0}, false, 3.f, {0, 0, 1, 0}},
                      PoseCase{4.f, {2, 4, 0}, false, 3.f, {0, 0, 1, 0}}));  // clamped past the end

// A finished clip holds its last pose without writing it every frame, but a script that moves an
// animated part still has it put back, as every frame of a running clip would.
TEST_F(AnimatorFixture, AHeldPoseIsPutBackOverAScriptsMove) {
  // 90 frames run half a second past the end, so the pose is being held when the script moves the
  // deck.
  anim->Play("Up");
  Frames(90);
  ASSERT_NEAR(DeckPitch(), -30.f, 1e-3f);
  deck->transform()->SetLocalRotation(Quaternion::Euler(10.f, 0.f, 0.f));
  Frames(1);
  EXPECT_NEAR(DeckPitch(), -30.f, 1e-3f);
  // The start is normalized, so 1.5 means 3 s into a 2 s clip: the state is past its last key from
  // the outset.
  anim->Play("Moves", 1.5f);
  Frames(60);  // past the end: the position track holds
  lamp->transform()->SetLocalPosition({9.f, 9.f, 9.f});
  Frames(1);
  EXPECT_NEAR(lamp->transform()->localPosition().y, 4.f, 1e-4f);
}

// The clip stops at its middle and goes on from there. The 60 disabled frames would have been
// enough to finish it, yet the 30 after enabling are still needed to reach the event.
TEST_F(AnimatorFixture, DisabledAnimatorHoldsStill) {
  anim->Play("Up");
  Frames(30);
  const float pitch = DeckPitch();
  anim->SetEnabled(false);
  Frames(60);
  EXPECT_FLOAT_EQ(DeckPitch(), pitch);
  EXPECT_EQ(listener->Count("AnimationEvent:UpOver"), 0);
  anim->SetEnabled(true);
  Frames(30);
  EXPECT_EQ(listener->Count("AnimationEvent:UpOver"), 1);
}

// Clip time advances by the scaled frame time multiplied by speed. At scale 0 it stays at 0; then
// 15 frames at speed 2 cover 30/60 of the one-second state, or 0.5.
TEST_F(AnimatorFixture, RunsOnScaledTimeTimesSpeed) {
  anim->Play("Up");
  world.SetTimeScale(0.f);
  Frames(30);
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.f);
  world.SetTimeScale(1.f);
  anim->speed = 2.f;
  Frames(15);
  EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-4f);
}

// The handler changes state while the animator is still sending the event for "Up". The rest of
// that update must not put the old state back, and the new state's event at time 0 must fire once,
// neither lost nor doubled.
TEST_F(AnimatorFixture, EventHandlerMayPlayAnotherState) {
  listener->OnMessage("AnimationEvent", [this](const std::any&) { anim->Play("Blink"); });
  anim->Play("Up");
  Frames(60);
  EXPECT_TRUE(anim->IsName("Blink"));
  Frames(1);
  EXPECT_EQ(listener->Count("Tick"), 1);
}

// A script may set a wrong name on each frame, so the warning for a parameter is given once per
// name. An unknown state leaves the current one playing.
TEST_F(AnimatorFixture, UnknownNamesWarnOnce) {
  anim->SetFloat("Sped", 1.f);
  anim->SetFloat("Sped", 2.f);
  anim->Play("Nowhere");
  EXPECT_EQ(log.Count("Animator on Bridge: no parameter Sped"), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on Bridge: no state Nowhere"));
  EXPECT_TRUE(anim->IsName("Idle"));
}

// The frame after Destroy lets the lamp go before the state is played. Start 0.5 is 1 s of 2, so
// the scale track on Bridge itself must still reach 2.
TEST_F(AnimatorFixture, MissingTrackTargetWarnsAndOthersStillPlay) {
  Destroy(lamp);
  Frames(1);
  anim->Play("Moves", 0.5f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Animator on Bridge: state Moves animates Deck/Lamp, which does not exist"));
  EXPECT_NEAR(bridge->transform()->localScale().x, 2.f, 1e-4f);
}

// One bad entry costs only itself: the rest of the controller still loads, and each message names
// the file and the entry at fault.
TEST(AnimatorControllerData, BadEntriesAreLoggedAndSkipped) {
  testing_support::LogCapture log;
  auto c = AnimatorController::FromJson(json::parse(R"({
    "parameters": [ {"name": "go", "type": "trigger"}, {"name": "x", "type": "vector"} ],
    "states": [ {"name": "A", "tracks": [ {"path": "P", "property": "wobble", "keys": []},
                                          {"path": "P", "property": "position", "keys": [ {"time": 0, "value": [1]} ]} ]},
                {"name": "B", "length": 2} ],
    "defaultState": "C",
    "transitions": [ {"from": "A", "to": "Z"}, {"from": "A", "to": "B", "conditions": [ {"param": "nope"} ]},
                     {"from": "A", "to": "B", "conditions": [ {"param": "go"} ]} ] })"),
                                        "bad.json");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->parameters.size(), 1u);
  // Both tracks of A are dropped, one for its property and the other because a single key has one
  // number where a position needs three.
  EXPECT_EQ(c->states[0].tracks.size(), 0u);
  EXPECT_EQ(c->transitions.size(), 1u);  // only the complete one
  EXPECT_EQ(c->defaultState, 0);
  // The transition numbers are positions in the source list, counted from 0 and including the
  // entries that were skipped.
  for (const char* text : {"AnimatorController bad.json: parameter x: unknown type vector",
                           "AnimatorController bad.json: state A track P: unknown property wobble",
                           "AnimatorController bad.json: state A track P: a key value needs 3 number(s)",
                           "AnimatorController bad.json: defaultState: no state C; the first state is used",
                           "AnimatorController bad.json: transition 0: no state Z",
                           "AnimatorController bad.json: transition 1: no parameter nope"})
    EXPECT_TRUE(log.Contains(LogLevel::Error, text)) << text;
}

// Without at least one usable state there is nothing to play, so the result is null. That covers
// an empty list, a list whose only state has no name, and a root that is not an object.
TEST(AnimatorControllerData, UnusableDataGivesNull) {
  testing_support::LogCapture log;
  EXPECT_FALSE(AnimatorController::FromJson(json::parse(R"({"states": []})"), "empty.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AnimatorController empty.json: states: no state"));
  EXPECT_FALSE(AnimatorController::FromJson(json::parse(R"({"states": [ {"length": 1} ]})"), "noname.json"));
  EXPECT_FALSE(AnimatorController::FromJson(json::parse("[1, 2]"), "array.json"));
}

// An animator may be ticked and called before it has a controller: the state name is empty, Play
// has no effect and a bool reads false.
TEST(AnimatorWithoutController, AnswersEmptyAndDoesNothing) {
  World world;
  auto* a = world.CreateObject("A")->AddComponent<Animator>();
  world.Tick(kFrame);
  EXPECT_EQ(a->CurrentStateName(), "");
  a->Play("Idle");
  EXPECT_FALSE(a->GetBool("x"));
}

}  // namespace

namespace {

// The controller is shared by pointer, while current state and parameters belong to each animator.
// The original is put in "Opened" so that a copy found in "Idle" shows the state was not carried
// over, although the speed was.
TEST(AnimatorInstancing, CopyPlaysTheSameControllerFromItsDefaultState) {
  RegisterAnimModule();
  World world;
  auto* original = world.CreateObject("Marker");
  auto* anim = original->AddComponent<Animator>();
  anim->SetController(AnimatorController::FromJson(json::parse(kBridge), "bridge.json"));
  anim->speed = 0.5f;
  anim->Play("Opened");
  SceneObject* copy = world.Instantiate(original);
  auto* copied = copy->GetComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->controller.get(), anim->controller.get());
  EXPECT_FLOAT_EQ(copied->speed, 0.5f);
  EXPECT_TRUE(copied->IsName("Idle"));
  // Only the copy's trigger is set, so the original staying in "Opened" shows that the shared
  // controller holds no parameter values.
  copied->SetTrigger("up");
  world.Tick(kFrame);
  EXPECT_TRUE(copied->IsName("Up"));
  EXPECT_TRUE(anim->IsName("Opened"));
}

}  // namespace
