// The first stage of a run must not leave the player on an empty world: a stage the catalogue
// chooses whose template the content lacks is replaced by the first stage the content has, and
// an empty catalogue says so in the log instead of waiting silently.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "tests/e2e/GameBoot.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

ordered_json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return ordered_json::parse(in);
}
void WriteJson(const fs::path& p, const ordered_json& j) { std::ofstream(p) << j.dump(1); }

struct Case {
  const char* name;
  // Edits a copy of the shipped content (its catalog.json as parsed, written back afterwards).
  std::function<void(const fs::path& content, ordered_json& catalog)> damage;
  const char* stageStartsWith;  // the stage the player rides; null: none
  std::vector<std::string> errors;
};

class StartUpFallbackTest : public ::testing::TestWithParam<Case> {};

TEST_P(StartUpFallbackTest, TheFirstStageOfARunFallsBackOrSaysWhy) {
  const Case& tc = GetParam();
  testing_support::TempDir tmp;
  const fs::path content = tmp.Path() / "assets";
  fs::copy(testing_support::SourceDir() / "assets", content, fs::copy_options::recursive);
  ordered_json catalog = ReadJson(content / "catalog.json");
  tc.damage(content, catalog);
  WriteJson(content / "catalog.json", catalog);

  e2e::GameBoot game;
  game.contentDir = content.string();
  ASSERT_TRUE(game.Start());
  mc::LevelManager* lm = mc::LevelManager::RawInstance();
  ASSERT_TRUE(game.RunUntil([&] { return lm->LevelIsStart(); }, 900)) << "Main never started";
  mc::GameManager* gm = mc::GameManager::Instance();
  const bool rides = game.RunUntil([&] { return gm->curStageObj; }, 300);
  if (tc.stageStartsWith) {
    ASSERT_TRUE(rides) << "no stage in the world";
    EXPECT_EQ(gm->curStageObj->name.rfind(tc.stageStartsWith, 0), 0u) << gm->curStageObj->name;
  } else {
    EXPECT_FALSE(rides);
  }
  for (const std::string& e : tc.errors) EXPECT_TRUE(game.logs.Contains(eng::LogLevel::Error, e)) << e;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpFallbackTest,
    ::testing::Values(
        Case{"FirstStageTemplateMissing",
             [](const fs::path&, ordered_json& catalog) { catalog["assets"].erase("Stage_First"); },
             "1_City",
             {"BattleManager: the level started without a stage"}},
        Case{"EmptyCatalogue",
             [](const fs::path& content, ordered_json& catalog) {
               WriteJson(content / "config" / "StageLevelConfig.json", ordered_json::array());
               catalog["assets"]["StageLevelConfig"].erase("sha256");
             },
             nullptr,
             {"LevelInitializer: the stage catalogue chose no stage for this level",
              "BattleManager: the stage catalogue is empty; there is no stage to ride"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
