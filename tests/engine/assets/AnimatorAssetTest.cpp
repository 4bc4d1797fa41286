// Animator controllers as assets: a template whose Animator names a controller file plays it
// once instanced, a malformed controller file is a load error naming the file and the field,
// and a controller key missing from the catalog fails the template like any other asset ref.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using testing_support::ContentFolder;

namespace {

// Writes small controller and template files to a temporary folder, publishes them as a catalog
// and loads them through Assets in a live world. Every file is added before Publish, and a request
// is followed by a tick, after which its callbacks are expected to have run. Results are read from
// the animator's state name, the posed child or the error text. The last test does the same with
// the game's own assets folder and drives its animators by hand.
constexpr double kFrame = 1.0 / 60.0;

// Idle until "Win", then a one-second hop of the child "Body" and back to Idle.
const char* kCheer = R"({
  "parameters": [ { "name": "Win", "type": "trigger" } ],
  "states": [
    { "name": "Idle", "loop": true, "length": 1 },
    { "name": "Cheer", "tracks": [ { "path": "Body", "property": "position",
        "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 2, 0] } ] } ] } ],
  "transitions": [ { "from": "Idle", "to": "Cheer", "conditions": [ { "param": "Win" } ] },
                   { "from": "Cheer", "to": "Idle", "exitTime": 1 } ] })";

// The asset key must equal the one the controller is published under, and the child's name must
// equal the path of the controller's track.
const char* kCustomer = R"({ "name": "Customer",
  "components": [ { "type": "Animator", "fields": { "controller": { "asset": "Cheer" } } } ],
  "children": [ { "name": "Body" } ] })";

class AnimatorAssetTest : public ::testing::Test {
 protected:
  testing_support::LogCapture log;
  testing_support::TempDir tmp;
  // Members are initialised in the order they are declared: the content folder needs tmp, and
  // assets needs world.
  ContentFolder content{tmp.Path()};
  eng::World world;
  eng::Assets* assets = world.AddSystem<eng::Assets>(world);

  // The animation types are registered before a test loads any file that names them. This runs for
  // every test, so registration is repeated within one process.
  void SetUp() override {
    eng::RegisterAnimModule();
    world.CreateScene("Level");
  }
  // A void function because ASSERT_TRUE returns from it without a value.
  void Publish() {
    content.Publish(1);
    ASSERT_TRUE(assets->Initialize(tmp.Str()));
  }
  // Instances key; returns the copy, or null with the failure in error.
  eng::SceneObject* Instance(const std::string& key, std::string& error) {
    eng::SceneObject* made = nullptr;
    assets->Instantiate(
        key, nullptr, [&](eng::SceneObject* o) { made = o; },
        [&](const std::string&, const std::string& e) { error = e; });
    // The callbacks write to locals of this function and its caller, so the request has to finish
    // within this one tick.
    world.Tick(kFrame);
    return made;
  }
};

TEST_F(AnimatorAssetTest, AnInstancedTemplatePlaysItsControllerAsset) {
  content.Add("Cheer", "anim/Cheer.json", kCheer, "animator")
      .Add("Customer", "templates/Customer.json", kCustomer, "template");
  Publish();
  std::string error;
  eng::SceneObject* a = Instance("Customer", error);
  ASSERT_TRUE(a) << error;
  eng::SceneObject* b = Instance("Customer", error);
  ASSERT_TRUE(b) << error;
  auto* animA = a->GetComponent<eng::Animator>();
  auto* animB = b->GetComponent<eng::Animator>();
  // The template holds only a key; by the time the copy is handed out the key must already have
  // become a controller.
  ASSERT_TRUE(animA && animA->controller);
  // One controller object serves every copy.
  EXPECT_EQ(animA->controller.get(), animB->controller.get());
  EXPECT_EQ(animA->CurrentStateName(), "Idle");

  // Only the first copy is triggered. The two share a controller, so the current state and pending
  // triggers have to live in each Animator.
  animA->SetTrigger("Win");
  for (int i = 0; i < 30; ++i) world.Tick(kFrame);
  EXPECT_EQ(animA->CurrentStateName(), "Cheer");
  // Thirty frames are half of the one-second hop from 0 to 2. A frame is worth about 0.033, so the
  // tolerance leaves three frames for when the transition is taken.
  EXPECT_NEAR(a->transform()->Find("Body")->localPosition().y, 1.f, 0.1f);
  // The other copy keeps its own state and pose.
  EXPECT_EQ(animB->CurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(b->transform()->Find("Body")->localPosition().y, 0.f);
  // The exit time brings the cheer back to Idle.
  for (int i = 0; i < 45; ++i) world.Tick(kFrame);
  // 75 frames since the trigger, past the end of the one-second hop. The trigger was used up by
  // the first transition, so Idle does not cheer again.
  EXPECT_EQ(animA->CurrentStateName(), "Idle");

  // The same file also loads on its own through the asynchronous path.
  eng::AnimatorController* loaded = nullptr;
  assets->LoadAsset<eng::AnimatorController>(
      "Cheer", [&](eng::AnimatorController* c) { loaded = c; }, nullptr);
  world.Tick(kFrame);
  // The same object as in the template, so a key is loaded once and shared. With no failure
  // callback given, a failed load would leave the pointer null and fail here.
  EXPECT_EQ(loaded, animA->controller.get());
}

TEST_F(AnimatorAssetTest, AMalformedControllerFailsItsLoadAndTheTemplateNamingFileAndField) {
  struct Case {
    const char* name;
    const char* json;
    // Pieces that must all appear in the error, whether it comes from loading the controller or
    // the template.
    std::vector<const char*> mentions;
  };
  // Each text breaks one rule, and the expected path counts from zero: the key of the wrong size
  // is keys[1], since keys[0] has its three numbers. The last case can't be parsed at all, so it
  // has no field to name.
  const Case cases[] = {
      {"unknown property",
       R"({ "states": [ { "name": "A", "tracks": [ { "path": "Body", "property": "wobble",
            "keys": [ { "time": 0, "value": 1 } ] } ] } ] })",
       {"field 'states[0].tracks[0].property'", "unknown property wobble"}},
      {"key value of the wrong size",
       R"({ "states": [ { "name": "A", "tracks": [ { "path": "Body", "property": "scale",
            "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 1, "value": [2] } ] } ] } ] })",
       {"field 'states[0].tracks[0].keys[1].value'", "needs 3 number(s)"}},
      {"transition to a missing state",
       R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "Win" } ] })",
       {"field 'transitions[0].to'", "no state Win"}},
      {"condition on a missing parameter",
       R"({ "states": [ { "name": "A" }, { "name": "B" } ],
            "transitions": [ { "from": "A", "to": "B", "conditions": [ { "param": "Loose" } ] } ] })",
       {"field 'transitions[0].conditions[0].param'", "no parameter Loose"}},
      {"mistyped member",
       R"({ "states": [ { "name": "A", "loop": "yes" } ] })",
       {"field 'states[0].loop'", "must be true or false"}},
      {"no state", R"({ "parameters": [] })", {"field 'states'", "no state"}},
      {"not JSON", "{ \"states\": ", {"not valid JSON"}},
  };
  const size_t count = std::size(cases);
  // Publishing and checking both build their names here, so they agree: case 2 is key BadAnim2 in
  // anim/BadAnim2.json.
  auto keyOf = [](size_t i) { return "BadAnim" + std::to_string(i); };
  auto fileOf = [&](size_t i) { return "anim/" + keyOf(i) + ".json"; };
  for (size_t i = 0; i < count; ++i) {
    content.Add(keyOf(i), fileOf(i), cases[i].json, "animator");
    // The raw string is closed and reopened around the key, so each template refers to its own
    // broken controller.
    const std::string tpl = R"({ "name": "User", "components": [ { "type": "Animator",
        "fields": { "controller": { "asset": ")" +
                            keyOf(i) + R"(" } } } ] })";
    content.Add("User" + std::to_string(i), "templates/User" + std::to_string(i) + ".json", tpl, "template");
  }
  // One catalog lists all the broken files, and they must not stop it from initialising: a bad
  // controller is an error only when it is asked for.
  Publish();
  for (size_t i = 0; i < count; ++i) {
    const Case& tc = cases[i];
    SCOPED_TRACE(tc.name);
    // The error must give the full path on disk, not just the path relative to the content folder.
    const std::string file = (tmp.Path() / fileOf(i)).string();

    std::string loadError;
    bool loaded = false;
    assets->LoadAsset<eng::AnimatorController>(
        keyOf(i), [&](eng::AnimatorController*) { loaded = true; },
        [&](const std::string&, const std::string& e) { loadError = e; });
    world.Tick(kFrame);
    EXPECT_FALSE(loaded);
    EXPECT_NE(loadError.find(file), std::string::npos) << loadError;
    for (const char* m : tc.mentions) EXPECT_NE(loadError.find(m), std::string::npos) << loadError;

    // The template that uses it fails as a whole, and says why.
    std::string error;
    // The controller has already failed once above. Asking for it again through the template must
    // fail again with the same details, not return a half-built object.
    EXPECT_FALSE(Instance("User" + std::to_string(i), error));
    // The template's error adds the component and field that held the reference, in front of or
    // around the controller's own message.
    EXPECT_NE(error.find("field 'Animator.controller'"), std::string::npos) << error;
    EXPECT_NE(error.find(file), std::string::npos) << error;
    for (const char* m : tc.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
  }
}

TEST_F(AnimatorAssetTest, AControllerKeyMissingFromTheCatalogFailsTheTemplate) {
  content.Add("User", "templates/User.json", R"({ "name": "User", "components": [ { "type": "Animator",
      "fields": { "controller": { "asset": "NoSuchController" } } } ] })",
              "template");
  Publish();
  std::string error;
  EXPECT_FALSE(Instance("User", error));
  EXPECT_NE(error.find("field 'Animator.controller'"), std::string::npos) << error;
  EXPECT_NE(error.find("No asset with key 'NoSuchController'"), std::string::npos) << error;
  // The text handed to the callback must also be in the log, so a caller that ignores the error
  // still leaves a trace.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, error));
}

}  // namespace

// The controllers the game ships load strictly, and each answers the trigger the game fires at
// it by entering the state made for it (a misspelt trigger would only log a warning in a race).
TEST(ShippedAnimatorControllers, LoadAndAnswerTheirTriggers) {
  // The shipped files are found through the environment, and without the variable the test is
  // skipped rather than failed.
  const char* source = std::getenv("MC_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "MC_SOURCE_DIR is not set";
  testing_support::LogCapture log;
  eng::RegisterAnimModule();
  eng::World world;
  world.CreateScene("Level");
  auto* assets = world.AddSystem<eng::Assets>(world);
  ASSERT_TRUE(assets->Initialize(std::string(source) + "/assets"));
  int controllers = 0;
  for (auto& [key, entry] : assets->Catalog().Entries()) {
    if (entry.kind != "animator") continue;
    ++controllers;
    // Starts as a failure text that only the success callback clears, so a request that calls
    // neither callback fails too.
    std::string error = "not answered";
    assets->LoadAsset<eng::AnimatorController>(
        key, [&](eng::AnimatorController*) { error.clear(); },
        [&](const std::string&, const std::string& e) { error = e; });
    world.Tick(kFrame);
    EXPECT_EQ(error, "") << key;
  }
  // Without this, a catalog that lists no animators would pass with nothing checked.
  EXPECT_GT(controllers, 0);

  struct Case {
    const char* controller;
    const char* trigger;
    const char* state;
  };
  // Triggers and states are compared as exact text, including case: victory is lower case where
  // Win is not.
  const Case cases[] = {{"CustomerAnim", "Win", "Win"},
                        {"CustomerAnim", "Loose", "Loose"},
                        {"DeliveryTipAnim", "victory", "victory"},
                        {"DeliveryMarkerAnim", "Win", "Win"},
                        {"BoosterEmoteAnim", "Show", "Show"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.controller) + " " + c.trigger);
    // The lookup returns a general asset pointer. A missing key or an asset of another type ends
    // up null after the cast and stops the test.
    auto* controller = dynamic_cast<eng::AnimatorController*>(
        assets->FindAssetNow(c.controller, typeid(eng::AnimatorController)));
    ASSERT_TRUE(controller);
    eng::SceneObject* o = world.CreateObject("Holder");
    auto* anim = o->AddComponent<eng::Animator>();
    anim->controller = controller;
    // A step of zero time lets the animator take up its controller before the trigger is set, so
    // the trigger is answered from the starting state.
    anim->Advance(0.f);
    anim->SetTrigger(c.trigger);
    // One frame must be enough to enter the new state. The holder has no children to pose, so only
    // the state name is checked.
    anim->Advance(static_cast<float>(kFrame));
    EXPECT_EQ(anim->CurrentStateName(), c.state);
  }
}
