// Row reading, indexing and lookups of the containers, and what a damaged table does.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/World.h"
#include "game/config/AttributeLevelConfigContainer.h"
#include "game/config/GlobalConfigContainer.h"
#include "game/config/RandomNameConfigContainer.h"
#include "game/config/RewardConfigContainer.h"
#include "game/config/StageConfigContainer.h"
#include "tests/game/config/ConfigTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::LogLevel;
using testing_support::LogCapture;

// A manager loaded from the minimal tables with one table replaced.
class ConfigTable : public ::testing::Test {
 protected:
  // Starts from a full set of valid tables so that only the replaced one can cause trouble. Call
  // it once per test, since a manager that is already loaded ignores further loads, and create the
  // LogCapture first if the messages from loading matter.
  void Load(const std::string& key, const std::string& text) {
    tables.texts = config_test::MinimalTables();
    tables.texts[key] = text;
    mgr.SetTextLoader(tables.Loader());
    mgr.LoadAllConfigs();
  }
  template <class T>
  T* Get() {
    return mgr.GetContainer<T>();
  }

  // Declared before the manager, so it is destroyed after it and the loader's source outlives its
  // user.
  config_test::MemoryTables tables;
  mc::ConfigManager mgr;
};

TEST_F(ConfigTable, MissWarnsWithTheClassNameOnlyWhenAsked) {
  LogCapture logs;
  Load("GlobalConfig_Res", R"([{"Id":1}])");
  auto* global = Get<mc::GlobalConfigContainer>();
  // The silent lookup comes first, while the log is still empty. After the second lookup the log
  // could no longer show that this one wrote nothing.
  EXPECT_EQ(nullptr, global->GetDataBean(7, false));
  EXPECT_TRUE(logs.Lines().empty());
  EXPECT_EQ(nullptr, global->GetDataBean(7, true));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "GlobalConfigContainernon-existent Bean ,Id=7"));
  EXPECT_FALSE(global->HasDataBean(7));
  EXPECT_TRUE(global->HasDataBean(1));

  auto* stages = Get<mc::StageConfigContainer>();
  EXPECT_EQ(nullptr, stages->GetDataByName("9_Nowhere", true));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "StageConfigContainernon-existent Bean ,Id=9_Nowhere"));
}

TEST_F(ConfigTable, RepeatedIdKeepsItsFirstRowAndTheRestIsStillIndexed) {
  LogCapture logs;
  Load("RewardConfig_Res", R"([{"Id":1,"num":10},{"Id":2,"num":20},{"Id":1,"num":30},{"Id":3,"num":40}])");
  auto* rewards = Get<mc::RewardConfigContainer>();
  // Rows are counted from 0, so row 2 is the one repeating Id 1. It stays in the list, which has 4
  // entries, but the index keeps the first row, with num 10 and not 30. Row 3 comes after the
  // repeat and must still be found.
  EXPECT_EQ(4u, rewards->GetList().size());
  EXPECT_EQ(10, rewards->GetById(1)->num);
  EXPECT_EQ(10, rewards->GetDataBean(1)->num);
  ASSERT_NE(nullptr, rewards->GetDataBean(3, false));
  EXPECT_EQ(40, rewards->GetDataBean(3)->num);
  EXPECT_TRUE(
      logs.Contains(LogLevel::Error,
                    "Config RewardConfig_Res row 2: field \"Id\" repeats 1, the first row with it is kept"));
}

// Each damaged table logs what is wrong where, keeps what it can and still counts as loaded,
// so start-up goes on with defined contents.
struct DamageCase {
  // Becomes part of the test's name, so it may hold only letters and digits.
  const char* name;
  const char* text;
  const char* error;
  // Rows left in the list after loading, including those that had a single field reset to its
  // default.
  std::size_t rowsKept;
};

class DamagedTable : public ConfigTable, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedTable, LogsTheTableRowAndFieldAndFallsBack) {
  LogCapture logs;
  Load("RewardConfig_Res", GetParam().text);
  // On failure the lambda is called at once and prints every captured line, which shows how the
  // actual message differs from the expected one.
  EXPECT_TRUE(logs.Contains(LogLevel::Error, GetParam().error)) << [&] {
    std::string all;
    for (const auto& l : logs.Lines()) all += l.text + "\n";
    return all;
  }();
  EXPECT_EQ(GetParam().rowsKept, Get<mc::RewardConfigContainer>()->GetList().size());
  // Holds even for the cases that keep no rows. A table counts once its text has been handled,
  // whatever its contents.
  EXPECT_TRUE(mgr.IsLoaded());
}

// Row numbers in the messages start at 0. A row without a usable Id is dropped, as it could not be
// indexed, while a bad value in another field costs only that field. In RowNotObject, row 1 is the
// bare 5, so 2 of 3 rows remain. The Id in IdTooBig is 2 to the power of 32, which would become 0
// if it were simply cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTable,
    ::testing::Values(
        DamageCase{"NotAList", R"({"Id":1})",
                   "Config RewardConfig_Res: field \"dataList\" is not a list of rows, table left empty", 0},
        DamageCase{"RowNotObject", R"([{"Id":1}, 5, {"Id":2}])",
                   "Config RewardConfig_Res row 1: is not an object, row skipped", 2},
        DamageCase{"NoId", R"([{"num":5},{"Id":2}])",
                   "Config RewardConfig_Res row 0: field \"Id\" is missing, row skipped", 1},
        DamageCase{"IdNotInt", R"([{"Id":"one"},{"Id":2}])",
                   "Config RewardConfig_Res row 0: field \"Id\" is not a 32-bit integer, row skipped", 1},
        DamageCase{"IdTooBig", R"([{"Id":4294967296}])",
                   "Config RewardConfig_Res row 0: field \"Id\" is not a 32-bit integer, row skipped", 0},
        DamageCase{"WrongFieldType", R"([{"Id":1,"num":"lots"}])",
                   "Config RewardConfig_Res row 0: field \"num\" is not a 32-bit integer, default kept", 1},
        DamageCase{"UnknownEnum", R"([{"Id":1,"type":"Gem"}])",
                   "Config RewardConfig_Res row 0: field \"type\" is not one of the allowed values", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigTable, InvalidJsonNamesTheTable) {
  LogCapture logs;
  Load("RewardConfig_Res", "[{\"Id\":1,");
  bool named = false;
  // The text in brackets comes from the JSON parser and may change with it, so only the start of
  // the message and its ending are compared.
  for (const auto& l : logs.Lines())
    named |= l.level == LogLevel::Error &&
             l.text.rfind("Config RewardConfig_Res: not valid JSON (", 0) == 0 &&
             l.text.find("table left empty") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(ConfigTable, BadCellKeepsItsDefaultAndTheRestOfTheRow) {
  LogCapture logs;
  Load(
      "GlobalConfig_Res",
      R"([{"Id":1,"BoosterTime":"long","SkinAdsBonus":300,"CarBodyColors":[{"time":0,"color":"red"}],"Boostertime":2}])");
  auto* g = Get<mc::GlobalConfigContainer>()->GetDataBean(1);
  ASSERT_NE(nullptr, g);
  // Field names are matched with their case, so "Boostertime" is an unknown field and its 2 does
  // not end up here. The value stays at the default 0 because "long" is not a number.
  EXPECT_EQ(0.f, g->BoosterTime);
  EXPECT_EQ(300, g->SkinAdsBonus);
  // One bad colour discards the whole list of keys, so no half-read gradient is left behind.
  EXPECT_TRUE(g->CarBodyColors.Keys().empty());
  EXPECT_TRUE(logs.Contains(
      LogLevel::Error, "Config GlobalConfig_Res row 0: field \"BoosterTime\" is not a number, default kept"));
  EXPECT_TRUE(logs.Contains(
      LogLevel::Error,
      "Config GlobalConfig_Res row 0: field \"CarBodyColors\" has a colour that is not #RRGGBB or "
      "#RRGGBBAA, default kept"));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning,
                            "Config GlobalConfig_Res row 0: unknown field \"Boostertime\" ignored"));
}

TEST_F(ConfigTable, GradientBlendsBetweenKeys) {
  // The keys are written with the later time first, so the results below also depend on their
  // being put in order of time.
  Load("GlobalConfig_Res",
       R"([{"Id":1,"FinishStepColor":[{"time":1.0,"color":"#FFFFFF"},{"time":0.0,"color":"#00000080"}]}])");
  const auto& g = Get<mc::GlobalConfigContainer>()->GetDataBean(1)->FinishStepColor;
  // Times outside the keys take the nearest one: -1 gives the black of time 0, and 2 gives the
  // white of time 1. Halfway between, green is 0.5. The hex alpha 80 is 128, so alpha at time 0 is
  // 128/255, about 0.502.
  EXPECT_FLOAT_EQ(0.f, g.Evaluate(-1.f).r);
  EXPECT_NEAR(128.f / 255.f, g.Evaluate(0.f).a, 1e-6);
  EXPECT_FLOAT_EQ(0.5f, g.Evaluate(0.5f).g);
  EXPECT_FLOAT_EQ(1.f, g.Evaluate(2.f).b);
}

TEST_F(ConfigTable, UpgradePriceByLevel) {
  // The type may be given as a name or a number, and prices as a list or as JSON text inside a
  // string. Row 2 has no prices, so if it were picked for Speed, level 3 would cost 0 instead of
  // 220.
  Load(
      "AttributeLevelConfig_Res",
      R"([{"Id":1,"AttrType":"Speed","attrDatas":[{"level":1,"price":100},{"level":2,"price":150},{"level":3,"price":220},{"level":4,"price":300},{"level":5,"price":400}]},
           {"Id":2,"AttrType":2,"attrDatas":[]},
           {"Id":3,"AttrType":"Box","JsonDatas":"[{\"level\":1,\"price\":100},{\"level\":2,\"price\":250}]"}])");
  auto* attrs = Get<mc::AttributeLevelConfigContainer>();
  auto* speed = attrs->GetByType(mc::AttributeType::Speed);
  ASSERT_NE(nullptr, speed);
  EXPECT_EQ(1, speed->Id);  // the first Speed row in authored order
  EXPECT_EQ(mc::AttributeType::Speed, speed->Type());
  EXPECT_EQ(220, speed->GetNeedPrice(3));
  // The list ends at level 5, so level 6 has no price and gives 0.
  EXPECT_EQ(0, speed->GetNeedPrice(6));
  EXPECT_EQ(250, attrs->GetByType(mc::AttributeType::Box)->GetNeedPrice(2));
  EXPECT_EQ(nullptr, attrs->GetByType(mc::AttributeType::BonusPlus));
}

TEST(AttributeLevelConfigBean, JsonDatasReplacesTheListAndEmptiesItOnBadText) {
  LogCapture logs;
  mc::AttributeLevelConfigBean bean;
  bean.JsonDatas(R"([{"level":1,"price":100},{"level":2,"price":250}])");
  EXPECT_EQ(2u, bean.attrDatas.size());
  EXPECT_EQ(250, bean.GetNeedPrice(2));
  // The entry lacks its price. The two entries from the call before must not survive, or old
  // prices would pass for the new ones.
  bean.JsonDatas(R"([{"level":1}])");
  EXPECT_TRUE(bean.attrDatas.empty());
  EXPECT_TRUE(
      logs.Contains(LogLevel::Error, "not a list of {\"level\", \"price\"} entries   [{\"level\":1}]"));
}

TEST_F(ConfigTable, StagePointListsAlwaysHaveNineAndFiveEntries) {
  Load("StageConfig_Res",
       R"([{"Id":1,"StageName":"3_City","GetPoint1":4,"GetPoint2":5,"GetPoint3":6,"TargetPoint1":7}])");
  auto* row = Get<mc::StageConfigContainer>()->GetDataByName("3_City", true);
  ASSERT_NE(nullptr, row);
  // Columns missing from the row become 0 and keep their place, so code that goes through 9 and 5
  // points stays within the lists.
  EXPECT_EQ((std::vector<int>{4, 5, 6, 0, 0, 0, 0, 0, 0}), row->GetPoints);
  EXPECT_EQ((std::vector<int>{7, 0, 0, 0, 0}), row->TargetPoints);
}

TEST_F(ConfigTable, RandomNameFromAnEmptyTableIsEmpty) {
  Load("RandomNameConfig_Res", "[]");
  // There is no row to draw, so the result is an empty string and no index is taken from an empty
  // list.
  EXPECT_EQ("", Get<mc::RandomNameConfigContainer>()->GetRandomNickName());
}

TEST_F(ConfigTable, RandomRowFromAnEmptyTableIsNull) {
  Load("RewardConfig_Res", "[]");
  EXPECT_EQ(nullptr, Get<mc::RewardConfigContainer>()->GetRandomCard());
}

TEST_F(ConfigTable, RandomDrawsReachEveryRow) {
  config_test::SeededDraws seed;
  Load("RewardConfig_Res", R"([{"Id":1},{"Id":2},{"Id":3}])");
  std::set<int> seen;
  // With three rows, 200 draws make it practically impossible to miss one by chance, and the fixed
  // seed keeps the outcome the same on each run. A draw range that left out the first or last row
  // would show up here.
  for (int i = 0; i < 200; ++i) seen.insert(Get<mc::RewardConfigContainer>()->GetRandomCard()->Id);
  EXPECT_EQ((std::set<int>{1, 2, 3}), seen);
}

TEST_F(ConfigTable, RandomDrawsRepeatWithTheWorldSeed) {
  Load("RewardConfig_Res", R"([{"Id":1},{"Id":2},{"Id":3},{"Id":4},{"Id":5}])");
  auto* rewards = Get<mc::RewardConfigContainer>();
  eng::World world;
  auto draws = [&] {
    // Both runs start from the same state of the world's generator, so the 20 ids must match. If
    // the draws came from another source, two equal runs would be extremely unlikely.
    world.random().InitState(99);
    std::vector<int> ids;
    for (int i = 0; i < 20; ++i) ids.push_back(rewards->GetRandomCard()->Id);
    return ids;
  };
  EXPECT_EQ(draws(), draws());
}

TEST(BaseBean, DeserializeObject) {
  LogCapture logs;
  // Empty text gives null without a message, which the check for an empty log below confirms.
  EXPECT_EQ(nullptr, mc::BaseBean::DeserializeObject<mc::RewardConfigBean>(""));
  auto row = mc::BaseBean::DeserializeObject<mc::RewardConfigBean>(R"({"Id":4,"type":"Bomb","num":2})");
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(mc::RewardType::Bomb, row->type);
  EXPECT_TRUE(logs.Lines().empty());

  EXPECT_EQ(nullptr, mc::BaseBean::DeserializeObject<mc::RewardConfigBean>("{oops"));
  // A fatal check, because the next line reads the first entry.
  ASSERT_EQ(1u, logs.Lines().size());
  const auto line = logs.Lines()[0];
  EXPECT_EQ(LogLevel::Error, line.level);
  // The message ends with three spaces and the text that could not be parsed, so the bad input can
  // be found from the log.
  EXPECT_NE(std::string::npos, line.text.find("   {oops"));

  // Cleared so that the last check sees only what the container's version logs. It gives null for
  // the same bad text but stays silent.
  logs.Clear();
  EXPECT_EQ(nullptr, mc::BaseDataContainer::DeserializeObject<mc::RewardConfigBean>("{oops"));
  EXPECT_TRUE(logs.Lines().empty());
}

}  // namespace
