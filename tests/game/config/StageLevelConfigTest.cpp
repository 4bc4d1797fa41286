/*
 * Checks how the next stage is picked from the player's progress counters, how the catalogue is
 * read, and whether the authored catalogue satisfies those rules. The choice tests build a small
 * catalogue in memory, set its curMapType callback to supply the zone, and draw many times from a
 * seeded source. The names seen are compared as a set, so a forbidden answer and an allowed one
 * that never comes up both fail. The authored tests read the real files from the source directory,
 * compare them with the tuning table and play a run of races through them.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/config/FileConfigTextLoader.h"
#include "game/config/StageConfigContainer.h"
#include "game/config/StageLevelConfig.h"
#include "game/config/StageLevelPrefab.h"
#include "tests/game/config/ConfigTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using mc::MapType;
using mc::StageData;
using mc::StageLevelConfig;
using mc::StageType;
using Names = std::set<std::string>;
using testing_support::LogCapture;

// Ids count up from 1 and the entries keep the order given, which matters where a search could
// stop at the first match.
StageLevelConfig Catalogue(std::initializer_list<std::tuple<const char*, StageType, MapType>> entries) {
  StageLevelConfig c;
  int id = 1;
  for (const auto& [name, type, zone] : entries) c.dataList.push_back(StageData{id++, name, type, zone});
  return c;
}

// A small catalogue with the traps the choice must avoid: a bonus entry named like numbered
// stage 12 ahead of the real one, two bonus stages in zone 1, none in zone 4, no numbered 7.
StageLevelConfig Fixture() {
  // Stage_First has no number, and the contests have no zone. The expected sets below rely on
  // both: the former stays out of draws by kind, the latter out of draws by zone.
  return Catalogue({{"Stage_First", StageType::Normal, MapType::Zone1},
                    {"1_City", StageType::Normal, MapType::Zone1},
                    {"2_City", StageType::Normal, MapType::Zone1},
                    {"3_City", StageType::Normal, MapType::Zone1},
                    {"4_City", StageType::Normal, MapType::Zone1},
                    {"5_Farm", StageType::Normal, MapType::Zone2},
                    {"12_Bonus", StageType::Bonus, MapType::Zone3},
                    {"12_Harbor", StageType::Normal, MapType::Zone3},
                    {"Bonus_City", StageType::Bonus, MapType::Zone1},
                    {"Bonus_City2", StageType::Bonus, MapType::Zone1},
                    {"Bonus_Farm", StageType::Bonus, MapType::Zone2},
                    {"Contest_1", StageType::Contest, MapType::none},
                    {"Contest_2", StageType::Contest, MapType::none}});
}

// Draws often enough to see every allowed answer and nothing else.
Names Draw(const std::function<const StageData*()>& choose, int times = 200) {
  Names seen;
  for (int i = 0; i < times; ++i) {
    const StageData* d = choose();
    // A null answer is recorded as a name of its own, so it shows up as a difference between the
    // sets instead of crashing the test.
    seen.insert(d ? d->stageName : "<null>");
  }
  return seen;
}

// The text in what becomes the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct ChoiceCase {
  const char* what;
  int level, stageLevel, bonusStage;
  MapType zone;
  Names expected;
};

class StageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(StageChoice, FollowsTheProgressCounters) {
  config_test::SeededDraws seed;
  auto cat = Fixture();
  const auto& c = GetParam();
  // The zone is asked for through this callback at draw time, so it has to be set before the first
  // draw.
  cat.curMapType = [&] { return c.zone; };
  EXPECT_EQ(c.expected, Draw([&] { return cat.GetRandomStageData(c.level, c.stageLevel, c.bonusStage); }));
}

// A random draw within the zone may return Stage_First, unlike GetStageDataByType, which leaves it
// out.
const Names kZone1Normals = {"Stage_First", "1_City", "2_City", "3_City", "4_City"};

// The order of the rules shows in the counters. Level 1 gives Stage_First whatever the others say;
// otherwise bonusStage 0 gives a bonus stage, and any other value here gives a normal one. With
// stageLevel 5, bonusStage 0 draws a zone 1 bonus, while 1 gives 5_Farm. Stage 7 is not in the
// fixture, so it falls back to the zone's normal stages, as do counts from 25 on.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageChoice,
    ::testing::Values(
        ChoiceCase{"FirstRunEvenWithBonusZero", 1, 0, 0, MapType::Zone1, {"Stage_First"}},
        ChoiceCase{"FirstRunWinsOverEverything", 1, 5, 1, MapType::Zone3, {"Stage_First"}},
        ChoiceCase{"NumberedOne", 2, 1, 1, MapType::Zone1, {"1_City"}},
        ChoiceCase{"NumberedFour", 5, 4, 4, MapType::Zone1, {"4_City"}},
        ChoiceCase{"BonusAfterFifthWin", 6, 5, 0, MapType::Zone1, {"Bonus_City", "Bonus_City2"}},
        ChoiceCase{"NumberedFiveAfterTheBonus", 6, 5, 1, MapType::Zone2, {"5_Farm"}},
        ChoiceCase{"NumberedSkipsBonusOfTheSameNumber", 13, 12, 2, MapType::Zone3, {"12_Harbor"}},
        ChoiceCase{"MissingNumberedIsARandomZoneStage", 8, 7, 2, MapType::Zone1, kZone1Normals},
        ChoiceCase{"BonusOfTheCurrentZoneOnly", 11, 10, 0, MapType::Zone2, {"Bonus_Farm"}},
        ChoiceCase{"LastNumbered24StillLooksUp", 25, 24, 4, MapType::Zone1, kZone1Normals},
        ChoiceCase{"PastTheNumberedSequence", 26, 25, 1, MapType::Zone3, {"12_Harbor"}},
        ChoiceCase{"LongPastAfterABonus", 31, 30, 1, MapType::Zone1, kZone1Normals},
        ChoiceCase{"BonusPastTheSequence", 31, 30, 0, MapType::Zone2, {"Bonus_Farm"}}),
    [](const auto& info) { return std::string(info.param.what); });

// The draw widens to the bonus stages of all zones rather than to normal stages, and a warning
// names the zone that lacks one.
TEST(StageLevelConfig, ZoneWithoutBonusStageGetsAnotherZonesBonus) {
  config_test::SeededDraws seed;
  LogCapture logs;
  auto cat = Fixture();
  cat.curMapType = [] { return MapType::Zone4; };
  EXPECT_EQ((Names{"12_Bonus", "Bonus_City", "Bonus_City2", "Bonus_Farm"}),
            Draw([&] { return cat.GetRandomStageData(21, 20, 0); }));
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "StageLevelConfig: no bonus stage for zone 4"));
}

// The fallback here takes bonus stages too: eleven of the thirteen entries have a zone, and only
// the two contests are left out. The larger number of draws makes it very unlikely that one of the
// eleven is missed.
TEST(StageLevelConfig, ZoneWithoutNormalStagesDrawsAnyZonedStage) {
  config_test::SeededDraws seed;
  auto cat = Fixture();
  cat.curMapType = [] { return MapType::Zone5; };
  Names zoned;
  for (const auto& d : cat.dataList)
    if (d.mapType != MapType::none) zoned.insert(d.stageName);
  EXPECT_EQ(zoned, Draw([&] { return cat.GetRandomStage(); }, 400));
}

TEST(StageLevelConfig, StagesByKind) {
  config_test::SeededDraws seed;
  auto cat = Fixture();
  EXPECT_EQ((Names{"1_City", "2_City", "3_City", "4_City", "5_Farm", "12_Harbor"}),
            Draw([&] { return cat.GetStageDataByType(StageType::Normal); }, 400));
  EXPECT_EQ((Names{"Contest_1", "Contest_2"}),
            Draw([&] { return cat.GetStageDataByType(StageType::Contest); }));
  EXPECT_EQ((Names{"12_Bonus", "Bonus_City", "Bonus_City2", "Bonus_Farm"}),
            Draw([&] { return cat.GetStageDataByType(StageType::Bonus); }));
  // A value matching none of the kinds gives null instead of a stage of some other kind.
  EXPECT_EQ(nullptr, cat.GetStageDataByType(static_cast<StageType>(7)));
}

// The three counter sets take the first-run, numbered and bonus paths in turn, so each has to cope
// with an empty list.
TEST(StageLevelConfig, NothingToDrawAnswersNull) {
  LogCapture logs;
  StageLevelConfig empty;
  empty.curMapType = [] { return MapType::Zone1; };
  EXPECT_EQ(nullptr, empty.GetRandomStageData(1, 0, 0));
  EXPECT_EQ(nullptr, empty.GetRandomStageData(3, 2, 2));
  EXPECT_EQ(nullptr, empty.GetRandomStageData(6, 5, 0));
  EXPECT_EQ(nullptr, empty.GetStageDataByType(StageType::Contest));
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "StageLevelConfig: no stage to choose for zone 1"));

  // Stage_First is a normal stage, yet a draw by kind answers null rather than falling back to it.
  auto onlyFirst = Catalogue({{"Stage_First", StageType::Normal, MapType::Zone1}});
  EXPECT_EQ(nullptr, onlyFirst.GetStageDataByType(StageType::Normal));
}

// An entry without a name is dropped, but an unknown zone only becomes none and the entry stays.
// The reported rows count from 0 in the source text, so Id 3 is row 2 although it ends up at index
// 1 of the list. A stage type may be given as a number as well as by name.
TEST(StageLevelConfig, ReadsTheCatalogueAndReportsBadEntries) {
  LogCapture logs;
  StageLevelConfig cat;
  EXPECT_TRUE(cat.ReadAsset(R"({"dataList":[
      {"Id":1,"stageName":"Stage_First","stageType":"Normal","mapType":"Zone1"},
      {"Id":2,"stageName":"","stageType":"Normal","mapType":"Zone1"},
      {"Id":3,"stageName":"Contest_1","stageType":1,"mapType":"Zone9"}]})",
                            "StageLevelConfig"));
  ASSERT_EQ(2u, cat.dataList.size());
  EXPECT_EQ(StageType::Contest, cat.dataList[1].stageType);
  EXPECT_EQ(MapType::none, cat.dataList[1].mapType);
  EXPECT_TRUE(
      logs.Contains(eng::LogLevel::Error,
                    "Config StageLevelConfig row 1: field \"stageName\" is missing or empty, entry skipped"));
  EXPECT_TRUE(
      logs.Contains(eng::LogLevel::Error,
                    "Config StageLevelConfig row 2: field \"mapType\" is not one of the allowed values"));

  // The two entries read above must be gone after a failed read, so stale stages cannot be drawn.
  EXPECT_FALSE(cat.ReadAsset("not json", "StageLevelConfig"));
  EXPECT_TRUE(cat.dataList.empty());
}

// ---- the authored catalogue ----

StageLevelConfig RealCatalogue() {
  StageLevelConfig cat;
  mc::FileConfigTextLoader files(testing_support::SourceDir());
  // The callback fills a local catalogue by reference, so it has to run before this function
  // returns. A failed assertion leaves only the callback, and the caller then gets an empty
  // catalogue.
  files("StageLevelConfig", [&](const std::string* text) {
    ASSERT_NE(nullptr, text);
    EXPECT_TRUE(cat.ReadAsset(*text, "StageLevelConfig"));
  });
  return cat;
}

TEST(AuthoredStageCatalogue, CoversEveryKindAndZone) {
  LogCapture logs;
  auto cat = RealCatalogue();
  // Any message logged while reading fails the test, even if the entry concerned was kept. The
  // capture therefore has to start before the catalogue is read.
  EXPECT_TRUE(logs.Lines().empty());
  ASSERT_FALSE(cat.dataList.empty());
  EXPECT_EQ("Stage_First", cat.dataList.front().stageName);
  EXPECT_EQ(StageType::Normal, cat.dataList.front().stageType);

  std::set<int> numbered;
  std::set<MapType> bonusZones, normalZones;
  int contests = 0;
  for (const auto& d : cat.dataList) {
    if (d.stageType == StageType::Normal) {
      normalZones.insert(d.mapType);
      const std::string number = d.NumberPart();
      // Normal stages without a plain number are allowed and skipped here; std::stoi would throw
      // on text that does not start with one.
      if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
        EXPECT_TRUE(numbered.insert(std::stoi(number)).second) << "numbered twice: " << d.stageName;
      }
    }
    if (d.stageType == StageType::Bonus) bonusZones.insert(d.mapType);
    if (d.stageType == StageType::Contest) ++contests;
  }
  std::set<int> oneTo24;
  for (int n = 1; n <= 24; ++n) oneTo24.insert(n);
  // Comparing whole sets catches a gap as well as a number beyond 24.
  EXPECT_EQ(oneTo24, numbered);
  const std::set<MapType> zones = {MapType::Zone1, MapType::Zone2, MapType::Zone3, MapType::Zone4,
                                   MapType::Zone5};
  EXPECT_EQ(zones, bonusZones);
  EXPECT_EQ(zones, normalZones);
  EXPECT_GE(contests, 2);
}

TEST(AuthoredStageCatalogue, EveryStageHasItsTuningRow) {
  auto cat = RealCatalogue();
  config_test::MemoryTables unused;
  mc::ConfigManager mgr;
  // The root has to be set before loading, since the tables are read from there.
  mgr.SetContentRoot(testing_support::SourceDir());
  mgr.LoadAllConfigs();
  auto* tuning = mgr.GetContainer<mc::StageConfigContainer>();
  for (const auto& d : cat.dataList)
    EXPECT_NE(nullptr, tuning->GetDataByName(d.stageName, false)) << d.stageName;
}

// Plays 45 races with the progress rules of the player's record (a normal win levels up, a bonus
// win moves to the next zone) and checks what the catalogue hands out at each step.
TEST(AuthoredStageCatalogue, PlayThroughFollowsTheCycle) {
  // A full cycle is six races: five normal wins, then one bonus. StageLevel reaches 5 after race
  // 4, so race 5 is the first bonus, and race 6 runs stage 5 in zone 2.
  config_test::SeededDraws seed;
  auto cat = RealCatalogue();
  int Level = 1, StageLevel = 0, BonusStage = 0, zone = 1;
  cat.curMapType = [&] { return static_cast<MapType>(zone); };
  int bonusRaces = 0;
  for (int race = 0; race < 45; ++race) {
    SCOPED_TRACE("race " + std::to_string(race) + " StageLevel " + std::to_string(StageLevel));
    const StageData* d = cat.GetRandomStageData(Level, StageLevel, BonusStage);
    ASSERT_NE(nullptr, d);
    // BonusStage is 0 at the start too, so the first race has to be tested before the bonus
    // branch.
    if (race == 0) {
      EXPECT_EQ("Stage_First", d->stageName);
    } else if (BonusStage == 0) {
      EXPECT_EQ(StageType::Bonus, d->stageType);
      EXPECT_EQ(zone, static_cast<int>(d->mapType));
    } else {
      EXPECT_EQ(StageType::Normal, d->stageType);
      // Numbered stages are authored in the zone the player is in when reaching them.
      EXPECT_EQ(zone, static_cast<int>(d->mapType));
      // From 25 on there is no numbered stage to expect, so only the kind and the zone are
      // checked.
      if (StageLevel < 25) {
        EXPECT_EQ(std::to_string(StageLevel), d->NumberPart());
      }
    }
    if (d->stageType == StageType::Bonus) {
      ++bonusRaces;
      // StageLevel stays the same on a bonus win. Setting this to 1 keeps the next race from being
      // a bonus again, and the zone wraps from 5 back to 1.
      BonusStage = 1;
      zone = zone == 5 ? 1 : zone + 1;
    } else {
      ++Level;
      ++StageLevel;
      // Becomes 0 at each multiple of five, which makes the next race a bonus.
      BonusStage = StageLevel % 5;
    }
  }
  // The bonus races are 5, 11, 17, 23, 29, 35 and 41; the next would be 47, past the last race,
  // 44.
  EXPECT_EQ(7, bonusRaces);  // after the 5th, 10th, ... 35th win
}

// The instance exists only while the prefab lives: it is null before construction and again once
// the inner scope ends. A prefab left alive by another test would break the first check.
TEST(StageLevelPrefab, ConstructionRegistersTheInstance) {
  EXPECT_EQ(nullptr, mc::StageLevelPrefab::Instance());
  {
    mc::StageLevelPrefab prefab;
    prefab.stageConfig = std::make_shared<StageLevelConfig>(Fixture());
    ASSERT_EQ(&prefab, mc::StageLevelPrefab::Instance());
    EXPECT_EQ(13u, mc::StageLevelPrefab::Instance()->stageConfig->dataList.size());
  }
  EXPECT_EQ(nullptr, mc::StageLevelPrefab::Instance());
}

}  // namespace
