// Scenes loaded by key: a load replaces what was loaded while objects kept across loads
// survive, and a scene loaded without activation sleeps until it is activated.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/engine/assets/TestComponents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using testing_support::TestProbe;

namespace {

// Runs scene loads through Assets in a World ticked by hand, against three small scenes published
// to a temporary folder for each test. The Load helper makes the request, checks that no callback
// ran at once, ticks one frame and returns the scene, or null when the load failed. Tests then
// look at the active scene, at objects found by name and at the static TestProbe counters, which
// SetUp sets back to zero. Members are initialized in declaration order, so tmp must stay above
// content and world above assets.
class SceneLoadTest : public ::testing::Test {
 protected:
  testing_support::LogCapture log;
  testing_support::TempDir tmp;
  testing_support::ContentFolder content{tmp.Path()};
  eng::World world;
  eng::Assets* assets = world.AddSystem<eng::Assets>(world);

  void SetUp() override {
    // Must come before any load, because the scenes name their components by the registered type
    // name.
    testing_support::RegisterTestComponents();
    // Level1 carries one TestProbe and Level2 another, so the counters tell which scene woke or
    // died. Broken gives the integer field count an array, which makes the load fail on that
    // field.
    content.Add("Level1", "scenes/Level1.json", R"({ "objects": [
          { "name": "A", "components": [ { "type": "TestProbe" } ] },
          { "name": "A2", "children": [ { "name": "A2Kid" } ] } ] })", "scene")
        .Add("Level2", "scenes/Level2.json", R"({ "objects": [
          { "name": "B", "components": [ { "type": "TestProbe", "fields": { "label": "b" } } ] } ] })", "scene")
        .Add("Broken", "scenes/Broken.json", R"({ "objects": [
          { "name": "C", "components": [ { "type": "TestProbe", "fields": { "count": [] } } ] } ] })", "scene")
        .Publish(1);
    // Initialize follows Publish so that the catalog is on disk to be read. A fatal failure here
    // makes the test framework skip the test body.
    ASSERT_TRUE(assets->Initialize(tmp.Str()));
  }

  // The callbacks capture locals by reference, so the answer has to arrive within the single tick
  // made here. The error text is written only on failure, and only if the caller passed a place
  // for it.
  eng::Scene* Load(const std::string& key, bool activate, std::string* error = nullptr) {
    eng::Scene* loaded = nullptr;
    bool answered = false;
    assets->LoadScene(
        key, activate,
        [&](eng::Scene* s) {
          loaded = s;
          answered = true;
        },
        [&](const std::string&, const std::string& e) {
          answered = true;
          if (error) *error = e;
        });
    EXPECT_FALSE(answered) << "answered in the frame it was asked";
    world.Tick(1.0 / 60.0);
    EXPECT_TRUE(answered);
    return loaded;
  }
  // Leaves out the persistent scene and the template store, so the count covers just the scenes
  // that a load replaces.
  int LoadedScenes() const {
    int n = 0;
    for (auto& s : world.scenes())
      if (s.get() != world.PersistentScene() && s.get() != world.TemplateStore()) ++n;
    return n;
  }
};

TEST_F(SceneLoadTest, LoadingASceneReplacesTheLoadedOnesButKeepsWhatSurvivesLoads) {
  eng::Scene* one = Load("Level1", true);
  ASSERT_TRUE(one);
  EXPECT_EQ(world.ActiveScene(), one);
  ASSERT_TRUE(world.Find("A"));
  EXPECT_TRUE(world.Find("A")->activeInHierarchy());
  EXPECT_EQ(TestProbe::created, 1);
  eng::SceneObject* kept = world.CreateObject("Kept");
  world.DontDestroyOnLoad(kept);
  eng::Ref<eng::SceneObject> keptRef(kept);
  // Made at run time and not marked to survive, so it has to go with Level1. The Ref reads null
  // once the object is destroyed, which a raw pointer could not show.
  eng::Ref<eng::SceneObject> madeAtRun(world.CreateObject("MadeInLevel1"));

  eng::Scene* two = Load("Level2", true);
  ASSERT_TRUE(two);
  world.Tick(1.0 / 60.0);  // unloading finishes at the end of the frame
  EXPECT_EQ(world.ActiveScene(), two);
  EXPECT_EQ(LoadedScenes(), 1);
  EXPECT_FALSE(world.Find("A"));
  EXPECT_FALSE(world.Find("A2Kid"));
  EXPECT_FALSE(madeAtRun);
  // The one destroyed probe is A's; B's probe is alive in the new scene.
  EXPECT_EQ(TestProbe::destroyed, 1);
  ASSERT_TRUE(keptRef);
  EXPECT_TRUE(keptRef->activeInHierarchy());
  ASSERT_TRUE(world.Find("B"));
  EXPECT_EQ(world.Find("B")->GetComponent<TestProbe>()->label, "b");
}

TEST_F(SceneLoadTest, ASceneLoadedWithoutActivationWakesOnActivateScene) {
  eng::Scene* scene = Load("Level2", false);
  ASSERT_TRUE(scene);
  // A sleeping scene's objects are not found by name yet: take it from the scene.
  EXPECT_FALSE(world.Find("B"));
  ASSERT_EQ(scene->roots().size(), 1u);
  eng::SceneObject* b = scene->roots()[0];
  EXPECT_EQ(b->name, "B");
  // Several frames pass to show that time alone does not wake the scene.
  for (int i = 0; i < 3; ++i) world.Tick(1.0 / 60.0);
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_EQ(TestProbe::created, 0);

  bool activated = false;
  assets->ActivateScene(scene, [&] { activated = true; });
  // Activation answers on a later frame, just as loading does.
  EXPECT_FALSE(activated);
  world.Tick(1.0 / 60.0);
  EXPECT_TRUE(activated);
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_EQ(TestProbe::created, 1);
  EXPECT_EQ(world.ActiveScene(), scene);
}

TEST_F(SceneLoadTest, ABrokenSceneFailsAndLeavesTheLoadedSceneInPlace) {
  eng::Scene* one = Load("Level1", true);
  ASSERT_TRUE(one);
  std::string error;
  EXPECT_FALSE(Load("Broken", true, &error));
  world.Tick(1.0 / 60.0);
  EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
  // The field is named by component type and field together, after the name of the object that
  // holds it.
  EXPECT_NE(error.find("object 'C', field 'TestProbe.count'"), std::string::npos) << error;
  EXPECT_EQ(world.ActiveScene(), one);
  EXPECT_EQ(LoadedScenes(), 1);
  EXPECT_TRUE(world.Find("A"));
  EXPECT_FALSE(world.Find("C"));
}

}  // namespace
