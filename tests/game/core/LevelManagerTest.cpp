// Level loading: the event sequence, template instancing (failures count too), pauses of the
// level start, refused requests while loading, and a scene that does not load.
#include <gtest/gtest.h>

#include <fstream>

#include "CoreFixture.h"
#include "app/GameComponents.h"
#include "app/GameSystems.h"
#include "engine/assets/Assets.h"
#include "game/core/LevelLoader.h"
#include "game/core/LevelManager.h"
#include "game/core/ResourceManager.h"

using core_test::CoreFixture;

namespace {

// The stream is a temporary that closes at the end of its statement, so the text is fully on disk
// before anything reads it.
void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// Builds a small content tree on disk, starts the asset system on it and records each level event
// with its frame. The files have to be written before Initialize is given their root, and the
// component types are registered before a scene names one.
class LevelFixture : public CoreFixture {
 protected:
  eng::Assets* assets = nullptr;
  mc::LevelManager* lm = nullptr;
  std::vector<std::string> events;

  LevelFixture() {
    mc::RegisterGameComponents();
    mc::RegisterGameSystems();
    const auto root = dir.Path() / "content";
    Write(root / "catalog.json", R"({"version": 1, "assets": {
      "Level1": {"file": "scenes/Level1.json", "kind": "scene"},
      "Empty": {"file": "scenes/Empty.json", "kind": "scene"},
      "Box": {"file": "templates/Box.json", "kind": "template"}}})");
    // The initializer asks for two templates. Box is in the catalogue, Ghost is not, so one load
    // exercises both success and failure.
    Write(root / "scenes/Level1.json", R"({"objects": [{"name": "Init", "components": [
      {"type": "LevelInitializer", "fields": {"uiScene": 0,
        "asyncPrefabs": [{"Name": "Box", "Pos": [1, 2, 3]}, {"Name": "Ghost"}]}}]}]})");
    Write(root / "scenes/Empty.json", R"({"objects": []})");
    Write(root / "templates/Box.json", R"({"name": "Box"})");
    assets = world.AddSystem<eng::Assets>(world);
    assets->Initialize(root.string());
    mc::ResourceManager::Instance();
    lm = mc::LevelManager::Instance();
    lm->StartLoadingNewLevelEvent.Subscribe(this, [this](const std::string& n) { Put("StartLoading " + n); });
    lm->LevelLoadedEvent.Subscribe(this, [this] { Put("Loaded"); });
    lm->LevelPreStartEvent.Subscribe(this, [this] { Put("PreStart"); });
    lm->LevelStartEvent.Subscribe(this, [this] { Put("Start"); });
  }
  // The frame number is part of the entry, so comparing the list checks the timing along with the
  // order.
  void Put(const std::string& e) { events.push_back(e + "@" + std::to_string(world.time().frameCount)); }
};

}  // namespace

TEST_F(LevelFixture, StartRunsTheEventsInOrderAndPlacesTheTemplates) {
  ASSERT_TRUE(lm->StartLevel("Level1", true));
  Frames(12);
  // PreStart and Start share frame 5 because nothing pauses the level start here; the pause tests
  // below use that gap between the two events.
  EXPECT_EQ(events, (std::vector<std::string>{"StartLoading Level1@1", "Loaded@3", "PreStart@5", "Start@5"}));
  EXPECT_TRUE(lm->LevelIsStart());
  EXPECT_EQ(lm->CurLevel, "Level1");
  eng::SceneObject* box = world.Find("Box(Clone)");
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->transform()->localPosition().y, 2.f) << "the initializer's position";
  // One template placed and one failed out of two gives 1. If failures were not counted, progress
  // would stop at a half.
  EXPECT_FLOAT_EQ(lm->AsyncLoadingPct(), 1.f) << "a failed template still counts";
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Instance Ghost failed!"));
}

TEST_F(LevelFixture, PausesHoldTheStartUntilEveryOneIsResumed) {
  lm->StartLevel("Empty", true);
  // The owner key is &lm, a different address from the one the fixture subscribed with. The pauses
  // are requested inside PreStart, the last event before the start, and bring the count to 2.
  lm->LevelPreStartEvent.Subscribe(&lm, [this] {
    lm->PauseLevelStart();
    lm->PauseLevelStart();
  });
  Frames(20);
  EXPECT_FALSE(lm->LevelIsStart());
  lm->ResumeLevelStart();
  Frames(5);
  EXPECT_FALSE(lm->LevelIsStart()) << "one pause is still outstanding";
  lm->ResumeLevelStart();
  // The count runs 2, 1, 0 and stays at 0 on this third call.
  lm->ResumeLevelStart();  // one too many: stays at zero
  Frames(2);
  EXPECT_TRUE(lm->LevelIsStart());
  EXPECT_FALSE(lm->LevelStartPaused());
}

TEST_F(LevelFixture, AResumeWithoutAPauseLeavesNothingToSpend) {
  lm->StartLevel("Empty", true);
  lm->LevelPreStartEvent.Subscribe(&lm, [this] {
    // If the count could drop to -1 here, the following pause would only bring it back to 0 and
    // the level would start unheld.
    lm->ResumeLevelStart();  // nothing to resume: the count stays at zero
    lm->PauseLevelStart();
  });
  Frames(20);
  EXPECT_FALSE(lm->LevelIsStart()) << "the one pause still holds the start";
  lm->ResumeLevelStart();
  Frames(2);
  EXPECT_TRUE(lm->LevelIsStart());
}

TEST_F(LevelFixture, ARequestWhileTheSceneLoadsIsRefusedOnce) {
  lm->StartLevel("Level1", true);
  Frames(2);  // the loader has asked for the scene
  // Asserted first, since the refusal below means something only while a load is under way.
  ASSERT_TRUE(mc::LevelLoader::Instance()->InLoading);
  EXPECT_FALSE(lm->StartLevel("Level1", true));
  EXPECT_EQ(logs.Count("Call attempted to LoadLevel Level1 while a level is already in the process of loading; "
                       "ignoring the load request..."),
            1);
  // The refused request must not disturb the first one, which goes on to start the level.
  Frames(10);
  EXPECT_TRUE(lm->LevelIsStart());
}

TEST_F(LevelFixture, ASceneThatDoesNotLoadNeverStarts) {
  lm->StartLevel("Nowhere", true);
  Frames(10);
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "LoadLevel Nowhere failed"));
  // Loaded, PreStart and Start are all missing from the list: a failed scene ends the sequence
  // after its first event.
  EXPECT_EQ(events, (std::vector<std::string>{"StartLoading Nowhere@1"}));
  EXPECT_TRUE(lm->StartLevel("Empty", true)) << "the loader is free again";
}

TEST_F(LevelFixture, AnInstanceNobodyRegisteredIsReported) {
  eng::SceneObject* stranger = world.CreateObject("Stranger(Clone)");
  // The messages name "Stranger" although the object is called "Stranger(Clone)", so the suffix is
  // removed before the lookup. The failure call takes the plain name, as there is no object to
  // pass.
  lm->CreatPrefabSuccess(stranger, {});
  lm->CreatPrefabFaild("Stranger");
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Creat prefab Stranger success but not exists!!!"));
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Creat prefab Stranger Faild but not exists!!!"));
}
