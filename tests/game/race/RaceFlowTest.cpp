// The race flow: the first stage of the scene, the first touch, levelling up and changing mode (the stage
// swap under the cover), a stage template that does not load, the pooled effects and the contest bookkeeping.
#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/audio_fx/EffectPool.h"
#include "game/audio_fx/EffectPs.h"
#include "game/save/CacheResource.h"
#include "tests/game/race/FlowFixture.h"

namespace {

using mc::StageType;

// Plays the flow around a race on the fixture's running scene: a touch starts a race, an end or
// mode change leads to a restart, and the restart swaps the stage a while later. The tests act
// through the battle manager and read the results off the rider, the save cache, the log and the
// counts of restarts and starts. A swap takes many frames, so each test takes hold of the old
// stage first and then waits for another to replace it. The contest tests need no riders: they
// pass lane records in through a hook.
class RaceFlow : public race_test::FlowFixture {};

TEST_F(RaceFlow, FirstStageIsPlacedAndTheFirstTouchStartsTheRaceOnce) {
  EXPECT_EQ(stage->gameObject(), bm->curStage.get());
  EXPECT_EQ(stagePoint, stage->transform()->parent());
  EXPECT_EQ(StageType::Normal, bm->CurStageType());
  EXPECT_EQ(1, restarts);
  EXPECT_FALSE(bm->GameReading()) << "the scene's first stage does not wait in the reading state";
  EXPECT_EQ(1, bm->CurRace());

  Press();
  Hold(5);
  Release();
  Press();
  Release();
  EXPECT_EQ(1, starts);
  // Fatal, because the next line reads element 0.
  ASSERT_EQ(1u, startTypes.size());
  EXPECT_EQ(StageType::Normal, startTypes[0]);
}

TEST_F(RaceFlow, LevelUpLoadsTheNextStageAndStartsANewRace) {
  struct Case {
    StageType kind;
    int level, stageLevel;  // after GameLvUp, from 1 / 1
  };
  // A normal stage moves both levels from 1 to 2; a bonus stage leaves them at 1 and sets
  // BonusStage to 1 instead.
  for (const Case& c : {Case{StageType::Normal, 2, 2}, Case{StageType::Bonus, 1, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Both cases run in one scene, so the second must not start from the levels the first one
    // reached.
    pm->cache.Level = pm->cache.StageLevel = 1;
    pm->cache.BonusStage = 0;
    // Only the type is forced; the stage being ridden stays the one already loaded, so no bonus
    // stage is needed.
    bm->stageType = c.kind;
    Press();
    Hold(60);
    Release();
    const eng::Ref<eng::SceneObject> old = bm->curStage;
    // A reference does not keep its object alive: it turns false once the stage is destroyed,
    // which the check after the swap relies on.
    eng::Ref<eng::SceneObject> oldRef(old);
    const int restartsBefore = restarts;
    bm->GameLvUp();
    EXPECT_EQ(c.level, pm->cache.Level);
    EXPECT_EQ(c.stageLevel, pm->cache.StageLevel);
    if (c.kind == StageType::Bonus) {
      EXPECT_EQ(1, pm->cache.BonusStage) << "bonus done";
    }
    EXPECT_TRUE(bm->RePlay);
    // Half a second at 60 frames a second, too short for the swap to have happened.
    Frames(30);
    EXPECT_EQ(old.get(), bm->curStage.get()) << "the swap waits under the cover";
    mc::StageManager* next = AwaitNewStage(old);
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(restartsBefore + 1, restarts);
    EXPECT_TRUE(bm->GameReading());
    EXPECT_EQ(next, gm->curStageData.get());
    EXPECT_EQ(stagePoint, next->transform()->parent());
    EXPECT_EQ(0, rider->moveIndex);
    EXPECT_EQ(1, rider->freeReviveNum);
    eng::Vec3 start = next->StartPoint->position();
    EXPECT_NEAR(0.f, glm::length(start - Pos()), 1e-3f) << "the rider waits on the new start";
    // The old stage may live until the end of the frame that swaps it, so one more frame runs
    // before the check.
    Frames(1);
    EXPECT_FALSE(oldRef) << "the old stage is gone";
    // Starts add up over the cases, so only the difference is compared.
    const int startsBefore = starts;
    Press();
    Release();
    EXPECT_EQ(startsBefore + 1, starts) << "the new race starts on its first touch";
    EXPECT_FALSE(bm->GameReading());
  }
}

// What follows the end of a race: the replay flag it leaves, and what the next restart does with
// it. Every way a race ends (an eliminated contest rider and a rider out of revives lose with
// replay, a finish wins) sets the flag, and the restart then gives the rider a new race on the new
// stage; without the flag the rider would come back at its save point of the old one.
TEST_F(RaceFlow, ARaceEndLeavesTheReplayFlagAndTheRestartANewRace) {
  // Each case ends the race in its own way and names the value that RePlay must then have.
  struct Case {
    const char* how;
    std::function<void()> end;
    bool replay;
  } cases[] = {{"lost with replay", [this] { bm->GameOver(true); }, true},
               {"won", [this] { bm->GameFinish(); }, true},
               {"lost without replay", [this] { bm->GameOver(false); }, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Press();
    Hold(90);
    Release();
    // The rider must be well past point 0, or coming back at the save point would look the same as
    // a new race.
    ASSERT_GT(rider->moveIndex, 10);
    rider->SetSavePoint();
    const int saveIndex = rider->saveIndex;
    // With the revive spent, a 1 after the restart can only come from a new race, and a 0 from a
    // respawn.
    rider->freeReviveNum = 0;
    c.end();
    EXPECT_EQ(c.replay, bm->RePlay);
    const eng::Ref<eng::SceneObject> old = bm->curStage;
    bm->ReStartGame();
    ASSERT_NE(nullptr, AwaitNewStage(old));
    if (c.replay) {
      EXPECT_EQ(0, rider->moveIndex);
      EXPECT_EQ(1, rider->freeReviveNum) << "a new race has its revive again";
    } else {
      EXPECT_EQ(saveIndex, rider->moveIndex) << "back at the save point";
      EXPECT_EQ(0, rider->freeReviveNum);
    }
  }
}

TEST_F(RaceFlow, ChangeGameModeSwapsTheStageOrReportsThatTheModeHasNone) {
  int clears = 0;
  mc::RaceHooks::Get().clearAis = [&clears] { ++clears; };
  // The shipped catalogue has no contest stage yet: the current one stays.
  auto contestless = std::make_shared<mc::StageLevelConfig>(*bm->stageConfig);
  // The contest stages are taken out of a copy, so the shared catalogue keeps its list.
  std::erase_if(contestless->dataList,
                [](const mc::StageData& d) { return d.stageType == StageType::Contest; });
  bm->stageConfig = contestless;
  const eng::Ref<eng::SceneObject> old = bm->curStage;
  bm->ChangeGameMode(StageType::Contest);
  Frames(90);
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "BattleManager - 没有加载到场景地图"));
  // A count of one shows that the refused change is reported once and not again in each of the 90
  // frames.
  EXPECT_EQ(1, logs.Count("BattleManager - 没有加载到场景地图"));
  EXPECT_EQ(old.get(), bm->curStage.get());
  EXPECT_EQ(0, clears);

  // The race goes from 1 to 2, so that finding 1 after the mode change proves a reset.
  bm->RaceUp();  // half-way through a contest
  bm->ChangeGameMode(StageType::Normal);
  EXPECT_EQ(1, clears) << "back to normal play the AI riders go";
  EXPECT_EQ(1, bm->CurRace()) << "and the contest they rode is given up";
  ASSERT_NE(nullptr, AwaitNewStage(old));
  // One restart for the scene's first stage and one for this swap; the refused contest change
  // added none.
  EXPECT_EQ(2, restarts);
  EXPECT_EQ(StageType::Normal, bm->CurStageType());
}

// The restart keeps the progress at once (a level-up just before it included), stage or none.
class RestartSave : public RaceFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(RestartSave, WritesTheRecordAtOnce) {
  // For false the stage list is emptied, so the restart has nothing to load and must still save.
  if (!GetParam()) {
    auto none = std::make_shared<mc::StageLevelConfig>(*bm->stageConfig);
    none->dataList.clear();
    bm->stageConfig = none;
  }
  mc::CacheResource::CheckCacheDir(false);  // one file per key, written at once
  pm->cache.Moneys = 4321;
  bm->ReStartGame();
  // No frame runs between the restart and this read, so the record must have been written inside
  // the call.
  const auto text = mc::CacheResource::Load("SaveData");
  ASSERT_TRUE(text);
  EXPECT_EQ(nlohmann::json::parse(*text, nullptr, false).value("Moneys", 0), 4321);
}

INSTANTIATE_TEST_SUITE_P(StageOrNone, RestartSave, ::testing::Bool());

TEST_F(RaceFlow, AStageThatDoesNotLoadIsReportedAndTheFirstStageRidesInstead) {
  const eng::Ref<eng::SceneObject> old = bm->curStage;
  mc::StageData missing;
  missing.Id = 99;
  missing.stageName = "NoSuchStage";
  world.Destroy(old);
  bm->LoadStageData(missing);
  mc::StageManager* next = AwaitNewStage(old);
  ASSERT_NE(nullptr, next);
  EXPECT_TRUE(
      logs.Contains(eng::LogLevel::Error, "BattleManager: stage template NoSuchStage could not be loaded"));
  // Calling front() on an empty list is undefined, so this has to stop the test.
  ASSERT_FALSE(bm->stageConfig->dataList.empty());
  const std::string& first = bm->stageConfig->dataList.front().stageName;
  // A prefix test: rfind from position 0 gives 0 only when the name starts with the template's
  // name; the instance's name may go on after it.
  EXPECT_EQ(0u, next->gameObject()->name.rfind(first, 0)) << next->gameObject()->name;
  EXPECT_EQ(2, restarts);
  EXPECT_TRUE(bm->GameReading());
}

TEST_F(RaceFlow, PlayEffectPlaysPooledBurstsSpacedByTheDelay) {
  mc::EffectPool* pool = bm->effectPoolDic["MoneyExplosionPool"].get();
  ASSERT_NE(nullptr, pool);
  ASSERT_TRUE(pool->effectPool);
  const size_t free = pool->effectPool->FreeCount();
  // Bursts are counted as the copies that have left the pool since the start.
  auto playing = [&] { return static_cast<int>(free - pool->effectPool->FreeCount()); };

  // PlayEffect adds "Pool" to the name to find the pool. Three bursts 0.2 s apart are due at 0,
  // 0.2 and 0.4 s, and the frame counts below stop just before or after those times.
  bm->PlayEffect("MoneyExplosion", eng::Vec3(1.f, 2.f, 3.f), 3, 0.2f);
  EXPECT_EQ(1, playing()) << "the first burst at once";
  Frames(11);  // 0.183 s
  EXPECT_EQ(1, playing());
  Frames(2);  // 0.217 s
  EXPECT_EQ(2, playing());
  Frames(12);  // 0.417 s
  EXPECT_EQ(3, playing());
  FramesUntil([&] { return playing() == 0; }, 600);
  EXPECT_EQ(0, playing()) << "every burst went back to its pool";
  bm->PlayEffect("MoneyExplosion", eng::Vec3(0.f), 2, 0.f);
  EXPECT_EQ(2, playing());
  EXPECT_EQ(free, pool->effectPool->FreeCount() + 2) << "reused, not grown";

  bm->PlayEffect("Nope", eng::Vec3(0.f), 1, 0.f);
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "没有名为NopePool的池子"));
}

TEST_F(RaceFlow, ContestRacesAndFinishingOrder) {
  // A contest has three races; the step after the third goes back to 1.
  for (int expected : {2, 3, 1}) {
    bm->RaceUp();
    EXPECT_EQ(expected, bm->CurRace());
  }
  bm->RaceUp();
  bm->RaceReset();
  EXPECT_EQ(1, bm->CurRace());

  // Race 2: the player finishes second behind one AI rider; the two still racing are out.
  bm->RaceUp();
  auto lane = [](int id) { return std::make_shared<mc::CharaPointRegister>(id, true); };
  auto ai0 = lane(0), player = lane(1), ai2 = lane(2), ai3 = lane(3);
  int losed[4] = {0, 0, 0, 0};
  // The callback copies the id because d is gone after the loop, while losed is shared so that the
  // test can read the counts.
  mc::RaceHooks::Get().aiCharaDataList = [&] {
    std::vector<mc::RaceHooks::AiRider> list;
    for (auto& d : {ai0, ai2, ai3}) list.push_back({d, [&losed, id = d->id] { ++losed[id]; }});
    return list;
  };
  // GetRanking hands out the next free place on the first call for a rider, so the order of these
  // calls is the finishing order.
  EXPECT_EQ(1, bm->GetRanking(ai2));
  EXPECT_EQ(2, bm->GetRanking(player));
  EXPECT_EQ(2, bm->GetRanking(player)) << "a second call answers the count";
  EXPECT_EQ(2, player->rank) << "and keeps the rank";
  // The riders still racing are added behind the finishers in the order the hook lists them: ai0
  // gets rank 3 and ai3 rank 4. In race 2 ranks above 4 - 2 = 2 are out, so these two are told
  // they lost and ai2 is not.
  const auto& order = bm->GetRankingData();
  ASSERT_EQ(4u, order.size());
  EXPECT_EQ(ai0, order[2]);
  EXPECT_EQ(3, ai0->rank);
  EXPECT_EQ(4, ai3->rank);
  EXPECT_EQ(1, ai2->rank);
  EXPECT_EQ(1, losed[0]);
  EXPECT_EQ(1, losed[3]);
  EXPECT_EQ(0, losed[2]);
  bm->GetRankingData();
  EXPECT_EQ(1, losed[0]) << "a complete order is answered as it is";
}

// With the player first, the AI riders still racing take ranks 2, 3 and 4; in race r those
// ranked above 4 - r are out.
struct EliminationCase {
  int race;
  // In the order the riders are told, since the whole list is compared.
  std::vector<int> outRanks;
};
class ContestElimination : public RaceFlow, public ::testing::WithParamInterface<EliminationCase> {};

TEST_P(ContestElimination, OutAboveFourMinusTheRace) {
  const EliminationCase& c = GetParam();
  bm->RaceReset();
  // Race 3 takes two steps up from race 1; race 1 takes none.
  for (int r = 1; r < c.race; ++r) bm->RaceUp();
  ASSERT_EQ(c.race, bm->CurRace());
  auto lane = [](int id) { return std::make_shared<mc::CharaPointRegister>(id, true); };
  std::vector<std::shared_ptr<mc::CharaPointRegister>> ais{lane(0), lane(2), lane(3)};
  std::vector<int> out;
  mc::RaceHooks::Get().aiCharaDataList = [&] {
    std::vector<mc::RaceHooks::AiRider> list;
    // The rank is read when the callback runs, so it must be set before the rider is told.
    for (auto& d : ais) list.push_back({d, [&out, d] { out.push_back(d->rank); }});
    return list;
  };
  // The player takes rank 1, which leaves 2, 3 and 4 to the AI riders in list order. In race 1 the
  // limit is 3, so only rank 4 is out; in race 3 it is 1, so all three are.
  bm->GetRanking(lane(1));
  bm->GetRankingData();
  EXPECT_EQ(out, c.outRanks);
}

INSTANTIATE_TEST_SUITE_P(Races, ContestElimination,
                         ::testing::Values(EliminationCase{1, {4}}, EliminationCase{2, {3, 4}},
                                           EliminationCase{3, {2, 3, 4}}));

TEST_F(RaceFlow, ItemRandomMissesAtMostFiveTimesInARow) {
  int misses = 0, worst = 0, hits = 0;
  for (int i = 0; i < 2000; ++i) {
    if (bm->ItemRandom()) {
      ++hits;
      EXPECT_EQ(0.f, bm->itemRandomPlus);
      misses = 0;
    } else {
      // Keeps the longest run of misses; a limit of five means the sixth draw at the latest is a
      // hit.
      worst = std::max(worst, ++misses);
    }
  }
  EXPECT_LE(worst, 5);
  EXPECT_GT(hits, 0);
}

// The engine's time and the TimeManager keep separate scales, so pausing and resuming must each
// change both.
TEST_F(RaceFlow, PauseStopsBothClocks) {
  bm->GamePuse();
  EXPECT_EQ(0.f, eng::Time::timeScale());
  EXPECT_EQ(0.f, mc::TimeManager::Instance()->TimeScale());
  bm->GamePlay();
  EXPECT_EQ(1.f, eng::Time::timeScale());
  EXPECT_EQ(1.f, mc::TimeManager::Instance()->TimeScale());
}

}  // namespace
