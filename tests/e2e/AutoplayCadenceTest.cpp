// Half an hour of the game played from a fresh start by the autoplay player alone, as
// `motocourier --headless --autoplay` plays it: at every stage that comes in, the progress record
// read back from the database file on disk must be where the stage cadence puts it. A won normal
// stage adds a level and a stage and sets the bonus counter to the stage count mod 5; a won bonus
// stage sets it to 1 and moves to the next zone; anything else (a loss, a contest race, a mode
// change) leaves the counters alone. And the stage that comes in is the one the counters choose:
// the first catalogue entry on level 1, a bonus stage of the current zone when the bonus counter
// is 0, otherwise the numbered stage of the stage count. No video is ever watched.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "GameBoot.h"
#include "app/AutoplayPlayer.h"
#include "game/config/StageData.h"
#include "game/config/StageLevelConfig.h"
#include "game/core/Global.h"
#include "game/host/DesktopHost.h"
#include "game/race/BattleManager.h"
#include "tests/e2e/PlayerView.h"

namespace {

// A margin over the half hour the headless figure asks for: the default seed enters zone 5 only
// just before the half hour, and small changes to the hazards' timing move that.
constexpr double kPlayTime = 40 * 60;
constexpr int kFrames = static_cast<int>(kPlayTime * 60) + 60;

// The counters of the cadence, as the database file holds them (a first start before any save).
struct Counters {
  int level = 1, stageLevel = 0, bonusStage = 0, zone = 1;
  static Counters OnDisk() {
    const nlohmann::json j = e2e::SavedRecord();
    Counters c;
    if (!j.is_object()) return c;
    c.level = j.value("Level", 1);
    c.stageLevel = j.value("StageLevel", 0);
    c.bonusStage = j.value("BonusStage", 0);
    c.zone = j.value("mapType", 1);
    return c;
  }
  bool operator==(const Counters&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Counters& c) {
  return os << "level " << c.level << ", stage " << c.stageLevel << ", bonus " << c.bonusStage << ", zone "
            << c.zone;
}

std::string TemplateName(const std::string& objectName) {
  const std::string clone = mc::Global::Clone_Str;
  if (objectName.size() >= clone.size() && objectName.ends_with(clone))
    return objectName.substr(0, objectName.size() - clone.size());
  return objectName;
}

// What the counters must be after a stage of `kind`, won or not.
Counters After(const Counters& before, mc::StageType kind, bool won) {
  Counters c = before;
  if (!won || kind == mc::StageType::Contest) return c;
  if (kind == mc::StageType::Bonus) {
    c.bonusStage = 1;
    c.zone = before.zone % 5 + 1;
    return c;
  }
  ++c.level;
  ++c.stageLevel;
  c.bonusStage = c.stageLevel % 5;
  return c;
}

// Whether the counters choose `stage` for normal play.
bool Chosen(const mc::StageLevelConfig& catalogue, const Counters& c, const mc::StageData& stage) {
  if (c.level == 1) return stage.stageName == catalogue.dataList.front().stageName;
  if (c.bonusStage == 0) return stage.stageType == mc::StageType::Bonus && static_cast<int>(stage.mapType) == c.zone;
  if (c.stageLevel < 25)
    return stage.stageType == mc::StageType::Normal && stage.stageName.starts_with(std::to_string(c.stageLevel) + "_");
  return stage.stageType == mc::StageType::Normal && static_cast<int>(stage.mapType) == c.zone;
}

TEST(AutoplayCadence, FortyMinutesFromAFreshStartFollowTheStageCadence) {
  e2e::GameBoot game;
  // Nothing is drawn: the scene view skips building frames, which keeps the half hour short in
  // the sanitizers' builds too.
  game.runtime.drawScene = false;
  ASSERT_TRUE(game.Start());
  app::AutoplayPlayer player;
  mc::BattleManager* battle = nullptr;
  // A Ref, which reads null once the stage is gone: the next stage may be made at the address
  // the last one had, and a plain pointer would then miss the change.
  eng::Ref<eng::SceneObject> stage;
  const mc::StageData* riding = nullptr;  // the catalogue entry of the stage in play
  Counters counters;
  bool won = false;
  int stages = 0, bonusesWon = 0, contestRaces = 0, videoFrames = 0;
  std::set<int> zones;

  for (int frame = 0; frame < kFrames && game.world.time().time < kPlayTime; ++frame) {
    game.runtime.fingerOverride = player.Next(game.world);
    game.Frame();
    if (game.runtime.host->Overlay().videoPlaying) ++videoFrames;
    if (!battle && (battle = mc::BattleManager::RawInstance()))
      battle->GameFinishEvent.Subscribe(&game, [&won] { won = true; });
    if (!battle || !battle->curStage || (stage && battle->curStage.get() == stage.get())) continue;

    // A stage came in: the last one is over, and the file on disk holds its outcome.
    stage = battle->curStage;
    ++stages;
    const std::string name = TemplateName(stage->name);
    const mc::StageData* entry = nullptr;
    for (const mc::StageData& d : battle->stageConfig->dataList)
      if (d.stageName == name) entry = &d;
    ASSERT_NE(entry, nullptr) << name << " is not in the catalogue";
    const Counters disk = Counters::OnDisk();
    if (riding) {
      const Counters expected = After(counters, riding->stageType, won);
      ASSERT_EQ(disk, expected) << "after " << riding->stageName << (won ? " (won)" : " (not won)") << ", before "
                                << name << " at " << game.world.time().time << " s";
      if (won && riding->stageType == mc::StageType::Bonus) ++bonusesWon;
    }
    counters = disk;
    won = false;
    riding = entry;
    if (entry->stageType == mc::StageType::Contest) {
      ++contestRaces;
      continue;
    }
    EXPECT_TRUE(Chosen(*battle->stageConfig, counters, *entry))
        << name << " came in for " << counters << " at " << game.world.time().time << " s";
    zones.insert(static_cast<int>(entry->mapType));
  }
  if (battle) battle->GameFinishEvent.Unsubscribe(&game);

  EXPECT_GE(game.world.time().time, kPlayTime) << "the game stopped";
  EXPECT_GE(contestRaces, 1) << "the contest was offered on level 6 and taken";
  EXPECT_EQ(videoFrames, 0) << "the autoplay player watched a video";
  EXPECT_GE(counters.level, 15) << counters;
  EXPECT_GE(bonusesWon, 4) << "a bonus stage in each of the first four zones";
  EXPECT_EQ(zones, (std::set<int>{1, 2, 3, 4, 5})) << "every zone is ridden";
  EXPECT_GT(stages, 25);
}

}  // namespace
