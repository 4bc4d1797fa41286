/*
 * Checks how the configuration manager fills its seven containers from text tables, first with the
 * authored files of the source tree, then mostly with small texts held in memory. The in-memory
 * cases give the manager a loader, start LoadAllConfigs and then read the progress count, the
 * loaded and loading flags and the containers' rows. That loader answers at once or holds its
 * answers back, which lets a case look at the manager between two tables. The content root or
 * loader is set before LoadAllConfigs, because that call is what issues the requests.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/config/AttributeLevelConfigContainer.h"
#include "game/config/ConfigManager.h"
#include "game/config/GlobalConfigContainer.h"
#include "game/config/MotoSkinConfigContainer.h"
#include "game/config/RandomNameConfigContainer.h"
#include "game/config/RewardConfigContainer.h"
#include "game/config/SkinConfigContainer.h"
#include "game/config/StageConfigContainer.h"
#include "tests/game/config/ConfigTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using config_test::MemoryTables;
using mc::ConfigManager;
using testing_support::LogCapture;

TEST(ConfigManager, LoadsEveryAuthoredTable) {
  LogCapture logs;
  ConfigManager mgr;
  // The tables are read from assets/config under this root, so the shipped data itself is under
  // test here and an edit to a table can fail this case.
  mgr.SetContentRoot(testing_support::SourceDir());
  mgr.LoadAllConfigs();

  EXPECT_EQ(7, mgr.Cur());
  EXPECT_TRUE(mgr.IsLoaded());
  EXPECT_FALSE(mgr.isLoading());
  // A single captured line fails the case, so a table that loads but leaves a message behind is
  // noticed too.
  for (const auto& line : logs.Lines()) ADD_FAILURE() << "unexpected log: " << line.text;

  auto* global = mgr.GetContainer<mc::GlobalConfigContainer>()->GetDataBean(1, true);
  ASSERT_NE(nullptr, global);
  EXPECT_GT(global->BoosterTime, 0.f);
  EXPECT_GT(global->RandomSkinPrice, 0);
  EXPECT_FALSE(global->CarBodyColors.Keys().empty());
  EXPECT_FALSE(global->FinishStepColor.Keys().empty());

  auto* attrs = mgr.GetContainer<mc::AttributeLevelConfigContainer>();
  for (auto type : {mc::AttributeType::Box, mc::AttributeType::BonusPlus, mc::AttributeType::Speed}) {
    auto* row = attrs->GetByType(type);
    ASSERT_NE(nullptr, row) << static_cast<int>(type);
    // Two levels sold for money, the second dearer; then at least 13 granted for a video (the
    // price 1 marks them), then maxed.
    SCOPED_TRACE(static_cast<int>(type));
    // Strictly more than 1, because a price of exactly 1 is the marker for a video level and could
    // not be told from a sale.
    EXPECT_GT(row->GetNeedPrice(1), 1);
    EXPECT_GT(row->GetNeedPrice(2), row->GetNeedPrice(1));
    for (int lv = 3; lv <= 15; ++lv) EXPECT_EQ(1, row->GetNeedPrice(lv)) << "level " << lv;
    // One past the last entry is the first level the table doesn't hold, and price 0 there means
    // maxed. With 15 entries this asks for level 16.
    EXPECT_EQ(0, row->GetNeedPrice(static_cast<int>(row->attrDatas.size()) + 1));
  }

  // Skin ids match the 36 + 18 unlock entries of the progress record.
  auto* skins = mgr.GetContainer<mc::SkinConfigContainer>();
  auto* motos = mgr.GetContainer<mc::MotoSkinConfigContainer>();
  ASSERT_EQ(36u, skins->GetList().size());
  ASSERT_EQ(18u, motos->GetList().size());
  // Together with the row count this pins the ids to exactly 1 to 36: a duplicate or a gap would
  // leave one of them without a row.
  for (int id = 1; id <= 36; ++id) EXPECT_TRUE(skins->HasDataBean(id)) << id;
  for (int id = 1; id <= 18; ++id) EXPECT_TRUE(motos->HasDataBean(id)) << id;
  const std::string moto7 = motos->GetDataBean(7)->prefabName;
  // Comparing pointers shows that both look-ups reach the same row. If an earlier match carried
  // the same prefab name, the look-up by name would return that one and fail here.
  EXPECT_EQ(motos->GetDataBean(7), motos->GetDataByName(moto7));
  EXPECT_EQ(nullptr, motos->GetDataByName("NoSuchMoto"));

  auto* names = mgr.GetContainer<mc::RandomNameConfigContainer>();
  EXPECT_GE(names->GetList().size(), 100u);
  std::set<std::string> distinct;
  for (const auto& row : names->GetList()) distinct.insert(row->Name);
  // The set folds repeated names into one, so equal sizes mean that no name occurs twice in the
  // table.
  EXPECT_EQ(names->GetList().size(), distinct.size());
  EXPECT_FALSE(distinct.count(""));

  auto* rewards = mgr.GetContainer<mc::RewardConfigContainer>();
  ASSERT_EQ(7u, rewards->GetList().size());
  for (const auto& row : rewards->GetList()) EXPECT_GT(row->num, 0);

  auto* stages = mgr.GetContainer<mc::StageConfigContainer>();
  auto* stage1 = stages->GetDataByName("1_City", true);
  ASSERT_NE(nullptr, stage1);
  EXPECT_EQ(9u, stage1->GetPoints.size());
  EXPECT_EQ(5u, stage1->TargetPoints.size());
  EXPECT_EQ(nullptr, stages->GetDataByName("NoSuchStage", false));
}

TEST(ConfigManager, SecondLoadChangesNothing) {
  MemoryTables tables;
  tables.texts = config_test::MinimalTables();
  ConfigManager mgr;
  mgr.SetTextLoader(tables.Loader());
  mgr.LoadAllConfigs();
  auto* global = mgr.GetContainer<mc::GlobalConfigContainer>();
  const auto* row = global->GetDataBean(1);
  mgr.LoadAllConfigs();
  // Seven requests in total and not fourteen: the second call asks for nothing. The pointer checks
  // below add that neither the container nor its row was rebuilt, so pointers kept by callers stay
  // valid.
  EXPECT_EQ(7, tables.requests);
  EXPECT_EQ(7, mgr.Cur());
  EXPECT_EQ(global, mgr.GetContainer<mc::GlobalConfigContainer>());
  EXPECT_EQ(row, global->GetDataBean(1));
}

TEST(ConfigManager, TablesArrivingOnLaterFramesCountOnlyWhenCopied) {
  MemoryTables tables;
  tables.texts = config_test::MinimalTables();
  // Requests now queue up in tables, and the manager gets an answer only when the case delivers
  // one.
  tables.deferred = true;
  ConfigManager mgr;
  mgr.SetTextLoader(tables.Loader());
  mgr.LoadAllConfigs();
  EXPECT_TRUE(mgr.isLoading());
  EXPECT_FALSE(mgr.IsLoaded());
  EXPECT_EQ(7u, tables.Pending());
  // A second call while loading asks for nothing more.
  mgr.LoadAllConfigs();
  EXPECT_EQ(7u, tables.Pending());

  // Stops one short of the seven tables. Cur follows each delivery, yet with six of seven copied
  // the manager must still not call itself loaded; the delivery after the loop flips both flags.
  for (int arrived = 1; arrived <= 6; ++arrived) {
    tables.DeliverOne();
    EXPECT_EQ(arrived, mgr.Cur());
    EXPECT_FALSE(mgr.IsLoaded());
  }
  tables.DeliverOne();
  EXPECT_TRUE(mgr.IsLoaded());
  EXPECT_FALSE(mgr.isLoading());
  // The last table in load order had its rows copied by the time IsLoaded is seen.
  EXPECT_NE(nullptr, mgr.GetContainer<mc::StageConfigContainer>()->GetDataByName("1_City", false));
}

TEST(ConfigManager, TableThatNeverArrivesKeepsTheManagerLoading) {
  LogCapture logs;
  MemoryTables tables;
  tables.texts = config_test::MinimalTables();
  // The loader answers a key without a text with null, so the manager is told of the failure. The
  // other six tables still count, which leaves Cur at 6 and the manager loading.
  tables.texts.erase("RewardConfig_Res");
  ConfigManager mgr;
  mgr.SetTextLoader(tables.Loader());
  mgr.LoadAllConfigs();
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "LoadConfig RewardConfig_Res faild!"));
  EXPECT_EQ(6, mgr.Cur());
  EXPECT_FALSE(mgr.IsLoaded());
  EXPECT_TRUE(mgr.isLoading());
  EXPECT_TRUE(mgr.GetContainer<mc::RewardConfigContainer>()->GetList().empty());
}

TEST(ConfigManager, MissingFileIsReportedWithItsPath) {
  LogCapture logs;
  testing_support::TempDir empty;
  ConfigManager mgr;
  mgr.SetContentRoot(empty.Path());
  mgr.LoadAllConfigs();
  const auto path = (empty.Path() / "assets" / "config" / "GlobalConfig_Res.json").string();
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Instance GlobalConfig_Res failed!"));
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "cannot read " + path));
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "LoadConfig GlobalConfig_Res faild!"));
  // The messages are checked for one table only; a count of 0 shows that none of the other six was
  // taken as loaded either.
  EXPECT_EQ(0, mgr.Cur());
}

TEST(ConfigManager, AnswerAfterTheManagerIsGoneIsDropped) {
  LogCapture logs;
  MemoryTables tables;  // no texts: an answer that reached the manager would log its failure
  tables.deferred = true;
  {
    // The inner scope destroys the manager while its answers are still queued. The queue belongs
    // to tables, which is declared outside and therefore outlives it.
    ConfigManager mgr;
    mgr.SetTextLoader(tables.Loader());
    mgr.LoadAllConfigs();
  }
  // Without this check the delivery below could be an empty loop, and the case would pass without
  // having tried anything.
  ASSERT_EQ(7, tables.requests);
  tables.DeliverAll();  // must not touch the destroyed manager
  for (const auto& line : logs.Lines()) ADD_FAILURE() << "an answer reached the gone manager: " << line.text;
}

TEST(ConfigManager, RepeatedAnswerCountsOnce) {
  auto texts = config_test::MinimalTables();
  ConfigManager mgr;
  int answers = 0;
  mgr.SetTextLoader([&](const std::string& key, std::function<void(const std::string*)> done) {
    done(&texts[key]);
    done(&texts[key]);
    // Each table adds two answers, so 8 have come in after the fourth, already more than seven.
    // The check below is skipped at 14, after the last table, when being loaded is right.
    answers += 2;
    // Seven tables answered twice must not look loaded after the fourth.
    if (answers < 14) {
      EXPECT_FALSE(mgr.IsLoaded());
    }
  });
  mgr.LoadAllConfigs();
  EXPECT_EQ(7, mgr.Cur());
  EXPECT_TRUE(mgr.IsLoaded());
}

TEST(ConfigManager, ContainersByClass) {
  ConfigManager mgr;
  EXPECT_EQ(&mgr, ConfigManager::Instance());
  // Asking before loading creates the empty container, which loading then fills.
  auto* global = mgr.GetContainer<mc::GlobalConfigContainer>();
  EXPECT_TRUE(global->GetList().empty());
  // The look-up by type index must find the container the template call created, not a second one.
  // A type that is no container gives null.
  EXPECT_EQ(global, mgr.GetContainer(std::type_index(typeid(mc::GlobalConfigContainer))));
  EXPECT_EQ(nullptr, mgr.GetContainer(std::type_index(typeid(int))));
  EXPECT_EQ("GlobalConfig_Res", global->GetConfigName());

  std::vector<std::string> order;
  // This order is also the load order. The case with late tables relies on StageConfigContainer
  // being last when it looks for that container's row after the final delivery.
  for (const auto& t : ConfigManager::ContainerTypes()) order.push_back(t.name);
  EXPECT_EQ(
      (std::vector<std::string>{"AttributeLevelConfigContainer", "GlobalConfigContainer",
                                "MotoSkinConfigContainer", "RandomNameConfigContainer",
                                "RewardConfigContainer", "SkinConfigContainer", "StageConfigContainer"}),
      order);
}

}  // namespace
