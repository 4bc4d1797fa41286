// The contest's screens on small panels built in code: the result screen after each kind of race
// (which buttons, which scores, who is out, the trophies), the completion with the champion bonus
// and what reaches the save file, the next race, the leaderboard with its rows, renaming, the next
// contest, the countdown digits, the mode bar and the mode-unlock panel.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/fx/FxModule.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/InputField.h"
#include "game/race/CharaPointRegister.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceHooks.h"
#include "game/screens/GameStepPanel.h"
#include "game/screens/HomePanel.h"
#include "game/screens/LoginPanel.h"
#include "game/screens/ModeChangePanel.h"
#include "game/screens/ModeUnlockPanel.h"
#include "game/screens/RaceListItem.h"
#include "game/screens/RaceRankingItem.h"
#include "game/screens/RaceRankingPanel.h"
#include "game/screens/RaceTick.h"
#include "game/screens/SettlementRacePanel.h"
#include "tests/game/screens/EconomyFixture.h"

namespace screens_test {
namespace {

using mc::CharaPointRegister;

// Puts a contest race into the state its screens read, without riding it, and reads back what was
// saved. Race fills the battle data, a panel is then opened on it, and Saved shows what reached
// the disk.
class ContestFixture : public EconomyFixture {
 protected:
  // Saves go to per-key files in the test's folder.
  ContestFixture() {
    mc::CacheResource::CheckCacheDir(false);
    Frames(1);  // the race flow's first frame, which starts it on race 1
  }

  // Four riders in finish order; the player finishes `playerRank`.
  void Ranking(int playerRank) {
    // playerRank must be 1 to 4, since there are three names for the other three riders. They are
    // handed out in finish order around the player: with playerRank 2 the list is Ada, the player,
    // Bo, Cy.
    battle->rankingDatas.clear();
    const char* names[] = {"Ada", "Bo", "Cy"};
    int ai = 0;
    for (int rank = 1; rank <= 4; ++rank) {
      auto lane = std::make_shared<CharaPointRegister>(rank, true);
      lane->rank = rank;
      lane->isPlayer = rank == playerRank;
      // The player's lane gets a name of its own that no screen should show. A row that reads "Me"
      // has therefore taken it from the player's record and not from the lane.
      lane->name = lane->isPlayer ? "lane name" : names[ai++];
      battle->rankingDatas.push_back(lane);
    }
  }
  // The win flag and the rank are set separately and nothing here ties them together, so the
  // caller has to pass a pair that makes sense. Second place is a win in race 1 but not in race 3.
  void Race(int race, bool won, int playerRank) {
    battle->stageType = mc::StageType::Contest;
    battle->curRace = race;
    battle->isWin = won;
    Ranking(playerRank);
  }
  // The progress record as the save file on disk holds it.
  nlohmann::json Saved() {
    // A missing save gives an empty text, and parsing without exceptions turns that or broken JSON
    // into a value that is no object. The check then fails with the text in its message, and the
    // empty object returned lets the caller's value() calls fall back to their defaults instead of
    // throwing.
    std::string text = mc::CacheResource::Load(mc::PlayerManager::SaveKey).value_or("");
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // the file's byte-order mark
    auto j = nlohmann::json::parse(text, nullptr, false);
    EXPECT_TRUE(j.is_object()) << "save: [" << text << "]";
    return j.is_object() ? j : nlohmann::json::object();
  }
  // The field's text component is a child object, so both are made here and joined before the
  // field is used.
  eng::InputField* NameField(const char* name, eng::SceneObject* parent) {
    auto* field = Widget<eng::InputField>(name, parent);
    field->textComponent = Widget<eng::Text>("Text", field->gameObject());
    return field;
  }
};

// ---- the contest result screen ----

class SettlementRacePanelTest : public ContestFixture {
 protected:
  mc::SettlementRacePanel* panel = nullptr;
  // The object of the coin flight. Whether it is active tells the tests if the coins are still
  // flying.
  eng::SceneObject* coins = nullptr;
  // Counts the requests to open the leaderboard. There is no leaderboard panel in these tests, so
  // the event is all there is to see.
  int leaderboardOpened = 0;

  // Builds the result screen by hand. The buttons hang under two groups, one for going on to the
  // next race and one for completing the contest, so that hiding a group hides its buttons. Both
  // row templates sit inside the list itself, which is why two children remain when the screen has
  // closed.
  SettlementRacePanelTest() {
    pm->cache.PlayerName = "Me";
    home->OpenRaceRankingPanelEvent.Subscribe(this, [this] { ++leaderboardOpened; });
    mc::EffParticleMove* fly = CoinFlight();
    coins = fly->gameObject();

    eng::SceneObject* root = PanelRoot("SettlementRacePanel");
    panel = root->AddComponent<mc::SettlementRacePanel>();
    panel->raceResultLabel = Widget<eng::Text>("Title", root);
    panel->medal = Widget<eng::UiImage>("Medal", root);
    eng::SceneObject* list = Node("RankList", root);
    panel->rankListParent = list->transform();
    panel->btnsObj = Node("NextButtons", root);
    panel->nextBtn = Widget<eng::Button>("Next", panel->btnsObj.get());
    panel->AdsNextBtn = Widget<eng::Button>("AdsNext", panel->btnsObj.get());
    panel->lastRaceBtnAreaObj = Node("LastButtons", root);
    panel->nextRaceBtn = Widget<eng::Button>("Done", panel->lastRaceBtnAreaObj.get());
    panel->adsBonusX3Btn = Widget<eng::Button>("AdsX3", panel->lastRaceBtnAreaObj.get());
    panel->aiListItemObj = Row("AiRow", list, false);
    panel->pListItemObj = Row("PlayerRow", list, true);
    panel->moneyEffect = fly;
    root->SetActive(true);
  }
  // Makes one of the two row templates. The player's has an input field for the name and the
  // others a plain label, and the one not made stays unset, so a set playerName marks a row built
  // from the player's template. It is left inactive because only its copies are meant to be seen.
  mc::RaceListItem* Row(const char* name, eng::SceneObject* parent, bool player) {
    eng::SceneObject* o = Node(name, parent);
    auto* row = o->AddComponent<mc::RaceListItem>();
    row->NumberLabel = Widget<eng::Text>("Number", o);
    row->numberFork = Node("Fork", o);
    row->FinalObj = Node("Final", o);
    row->scoreLabel = Widget<eng::Text>("Score", o);
    if (player)
      row->playerName = NameField("Name", o);
    else
      row->nameLabel = Widget<eng::Text>("Name", o);
    o->SetActive(false);
    return row;
  }
  void Open(int race, bool won, int playerRank) {
    Race(race, won, playerRank);
    panel->openClose->Open();
  }
  // Joins the score texts in row order, each followed by a bar. Four empty labels thus give
  // "||||", which differs from having no rows at all.
  std::string Scores() const {
    std::string out;
    for (auto& row : panel->Rows()) out += row->scoreLabel->text + "|";
    return out;
  }
  // One character per row, x for a rider marked as out: "..xx" means that the last two of four are
  // crossed.
  std::string Crosses() const {
    std::string out;
    for (auto& row : panel->Rows()) out += Shown(row->numberFork.get()) ? 'x' : '.';
    return out;
  }
  bool CoinsFlying() const { return coins->activeSelf(); }
};

TEST_F(SettlementRacePanelTest, ShowsEachOutcomeOfARace) {
  // The crosses follow the race number: race 1 puts out the last rider, race 2 the last two and
  // race 3 all but the winner. Scores appear only when the contest is over for the player, and the
  // trophies are then those of the player's place: 36, 21, 6 or 0.
  struct Case {
    const char* what;
    int race;
    bool won;
    int playerRank;
    const char* title;
    bool medal, nextButtons, completion, videoBonus, finalBadge;
    std::string scores, crosses;
    int trophies;
  } cases[] = {
      {"race 1, 2nd", 1, true, 2, "比赛胜利", true, true, false, true, false, "||||", "...x", 0},
      {"race 1, 4th: out", 1, false, 4, "比赛失败", false, false, true, false, false, "+36|+21|+6|+0|", "...x", 0},
      {"race 2, 3rd: out", 2, false, 3, "比赛失败", false, false, true, false, false, "+36|+21|+6|+0|", "..xx", 6},
      {"race 3, won", 3, true, 1, "比赛胜利", true, false, true, true, true, "+36|+21|+6|+0|", ".xxx", 36},
      {"race 3, 2nd", 3, false, 2, "比赛失败", false, false, true, false, true, "+36|+21|+6|+0|", ".xxx", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts again from 100, so the total shows what this one opening added. A start
    // above zero also tells adding from overwriting.
    pm->cache.totalTrophy = 100;
    Open(c.race, c.won, c.playerRank);
    EXPECT_EQ(panel->raceResultLabel->text, c.title);
    EXPECT_EQ(Shown(panel->medal.get()), c.medal);
    EXPECT_EQ(Shown(panel->btnsObj.get()), c.nextButtons);
    EXPECT_EQ(Shown(panel->lastRaceBtnAreaObj.get()), c.completion);
    // The bonus button belongs to the completion group, so videoBonus alone does not make it
    // visible. For race 1, 2nd place, videoBonus is true but completion is false, and the button
    // must be hidden.
    EXPECT_EQ(Shown(panel->adsBonusX3Btn.get()), c.videoBonus && c.completion);
    // An ASSERT, because the checks below index the rows and would run past a shorter list.
    ASSERT_EQ(panel->Rows().size(), 4u);
    EXPECT_EQ(Scores(), c.scores);
    EXPECT_EQ(Crosses(), c.crosses);
    EXPECT_EQ(Shown(panel->Rows()[0]->FinalObj.get()), c.finalBadge);
    EXPECT_EQ(pm->cache.totalTrophy, 100 + c.trophies);
    // The rows list the riders in finish order; the player's row carries the player's own name.
    for (std::size_t i = 0; i < 4; ++i) {
      const auto& row = panel->Rows()[i];
      EXPECT_EQ(row->NumberLabel->text, "#" + std::to_string(i + 1));
      // i counts from 0 and ranks from 1, so a 2nd place is looked for in row 1.
      if (static_cast<int>(i) + 1 == c.playerRank) {
        ASSERT_NE(row->playerName, nullptr);
        EXPECT_EQ(row->playerName->text, "Me");
      }
    }
    panel->openClose->ClosePanel();
    Frames(1);
    EXPECT_TRUE(panel->Rows().empty());
    EXPECT_EQ(panel->rankListParent->childCount(), 2u) << "closing leaves only the two row templates";
  }
}

TEST_F(SettlementRacePanelTest, TrophiesOfAFinishedContestReachTheSaveFile) {
  Open(2, false, 3);
  // The file is read two frames after the screen opened, without any button pressed: opening alone
  // has to bring the trophies to disk.
  Frames(2);
  // The default of −1 tells a missing field from a stored 0.
  EXPECT_EQ(Saved().value("totalTrophy", -1), 6);
}

// Follows the completion in order: the press gives the level, the coins fly, and only when they
// land come the 1000 money, the leaderboard and the closing. The numbers are 50 + 1000 = 1050
// money, level 1 to 2, and 36 trophies for first place.
TEST_F(SettlementRacePanelTest, ChampionIsPaidAfterTheCoinsThenSeesTheLeaderboard) {
  pm->cache.Moneys = 50;
  Open(3, true, 1);
  panel->nextRaceBtn->Press();
  EXPECT_EQ(pm->cache.RaceLevel, 2) << "the level comes with the press";
  EXPECT_TRUE(CoinsFlying());
  EXPECT_EQ(pm->cache.Moneys, 50) << "the bonus waits for the coins";
  // Both buttons are tried during the flight. A press that got through would raise the level to 3,
  // pay twice or ask for a video, and the checks below rule out each of these.
  panel->nextRaceBtn->Press();
  panel->adsBonusX3Btn->Press();
  EXPECT_EQ(pm->cache.RaceLevel, 2) << "no second press while the coins fly";
  // Long enough for the whole flight, at the end of which the payment is made.
  Seconds(4);
  EXPECT_FALSE(CoinsFlying());
  EXPECT_EQ(pm->cache.Moneys, 1050);
  EXPECT_EQ(leaderboardOpened, 1);
  EXPECT_FALSE(panel->openClose->IsOpen);
  EXPECT_EQ(VideoRequests(), 0);

  const nlohmann::json saved = Saved();
  EXPECT_EQ(saved.value("Moneys", -1), 1050);
  EXPECT_EQ(saved.value("RaceLevel", -1), 2);
  EXPECT_EQ(saved.value("totalTrophy", -1), 36);
}

TEST_F(SettlementRacePanelTest, CompletingWithTheVideo) {
  // Watching the video triples the bonus of 1000 to 3000. When it fails, no money comes and the
  // screen stays open without the leaderboard, yet the level has already gone from 0 to 1, since
  // it is given with the press and not with the payment.
  struct Case {
    const char* what;
    int race;
    bool won;
    int playerRank;
    bool watched;
    int money, raceLevel, leaderboard;
    bool stillOpen;
  } cases[] = {
      {"champion, video watched", 3, true, 1, true, 3000, 1, 1, false},
      {"champion, video failed", 3, true, 1, false, 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pm->cache.Moneys = 0;
    pm->cache.RaceLevel = 0;
    leaderboardOpened = 0;
    Open(c.race, c.won, c.playerRank);
    panel->adsBonusX3Btn->Press();
    EXPECT_EQ(VideoRequests(), 1);
    c.watched ? VideoWatched() : VideoFailed();
    Seconds(4);
    EXPECT_EQ(pm->cache.Moneys, c.money);
    EXPECT_EQ(pm->cache.RaceLevel, c.raceLevel);
    EXPECT_EQ(leaderboardOpened, c.leaderboard);
    EXPECT_EQ(panel->openClose->IsOpen, c.stillOpen);
    // The failed case leaves the screen open. It is closed here so that the next case would start
    // from a closed one.
    if (panel->openClose->IsOpen) panel->openClose->ClosePanel();
    Frames(1);
    // The recorded host calls are dropped, so the next case again expects exactly one video
    // request.
    host->calls.clear();
  }
}

// The same button as for a champion, but 4th place in race 1 earns nothing, so the coin flight is
// skipped and no time has to pass before the leaderboard.
TEST_F(SettlementRacePanelTest, AnEliminatedPlayerCompletesWithoutMoneyOrLevel) {
  pm->cache.Moneys = 20;
  Open(1, false, 4);
  panel->nextRaceBtn->Press();
  EXPECT_FALSE(CoinsFlying());
  EXPECT_EQ(leaderboardOpened, 1) << "nothing to pay: the leaderboard opens at once";
  EXPECT_EQ(pm->cache.Moneys, 20);
  EXPECT_EQ(pm->cache.RaceLevel, 1);
}

TEST_F(SettlementRacePanelTest, NextRaceCountsOnAndMayStartWithABooster) {
  Open(1, true, 2);
  panel->nextBtn->Press();
  EXPECT_EQ(battle->curRace, 2);
  EXPECT_FALSE(panel->openClose->IsOpen);

  // The booster is counted on the player's controller, so one has to exist before the video is
  // watched. The rider stays inactive because only its startBoosterNum is read.
  eng::SceneObject* rider = world.CreateObject("Rider");
  rider->SetActive(false);
  battle->playerControl = rider->AddComponent<mc::PlayerController>();
  // Sets curRace to 2 again along with the new result, so the 3 expected after the video is one
  // step on from here.
  Open(2, true, 1);
  panel->AdsNextBtn->Press();
  EXPECT_EQ(battle->curRace, 2) << "the video comes first";
  VideoWatched();
  Frames(1);
  EXPECT_EQ(battle->curRace, 3);
  EXPECT_EQ(battle->playerControl->startBoosterNum, 1);
  EXPECT_FALSE(panel->openClose->IsOpen);

  // A video that fails leaves the screen as it was.
  Open(1, true, 3);
  panel->AdsNextBtn->Press();
  VideoFailed();
  Frames(1);
  // Neither the race number nor the screen has moved, so the player can still choose either
  // button.
  EXPECT_EQ(battle->curRace, 1);
  EXPECT_TRUE(panel->openClose->IsOpen);
}

// The result row's rename waits for the next save; the leaderboard's is written at once (below).
TEST_F(SettlementRacePanelTest, RenamingOnTheResultRowWaitsForTheNextSave) {
  // Writes the old name first, so that there is a file to read and "Me" in it proves that the
  // rename has not been written.
  gm->Save();
  Open(1, true, 2);
  // Row 1, since the player finished second in this race.
  panel->Rows()[1]->playerName->SetText("Neo");
  EXPECT_EQ(pm->cache.PlayerName, "Neo");
  // Gives a save triggered by the rename the same two frames that the trophy test allows, so
  // finding the old name afterwards means that none was triggered.
  Frames(2);
  EXPECT_EQ(Saved().value("PlayerName", ""), "Me");
  gm->Save();
  EXPECT_EQ(Saved().value("PlayerName", ""), "Neo");
}

// ---- the leaderboard ----

class RaceRankingPanelTest : public ContestFixture {
 protected:
  mc::RaceRankingPanel* panel = nullptr;
  // How often the race was asked to clear and to reset its computer riders.
  int cleared = 0, reset = 0;

  // Sets up the board with a name table, hooks that count and a single row template holding two
  // layouts: plain labels for a computer entry and a PlayerInfo group for the player.
  RaceRankingPanelTest() {
    std::string names = "[";
    for (int i = 1; i <= 100; ++i)
      names += (i > 1 ? "," : "") + std::string(R"({"Id":)") + std::to_string(i) + R"(,"Name":"N)" +
               std::to_string(i) + R"("})";
    // The table has to be filled before Load. Its ids run from 1 to 100, one name for each of the
    // 100 computer entries that put a player without trophies at #101.
    tables["RandomNameConfig_Res"] = names + "]";
    Load();
    mc::RaceHooks::Get().clearAis = [this] { ++cleared; };
    mc::RaceHooks::Get().resetAis = [this] { ++reset; };
    pm->cache.PlayerName = "Me";

    eng::SceneObject* root = PanelRoot("RaceRankingPanel");
    panel = root->AddComponent<mc::RaceRankingPanel>();
    eng::SceneObject* grid = Node("Grid", root);
    panel->grid = grid->transform();
    panel->nextBtn = Widget<eng::Button>("Next", root);
    eng::SceneObject* o = Node("Row", grid);
    auto* row = o->AddComponent<mc::RaceRankingItem>();
    row->nameLabel = Widget<eng::Text>("Name", o);
    row->rankLabel = Widget<eng::Text>("Rank", o);
    row->playerInfoObj = Node("PlayerInfo", o);
    row->playerName = NameField("PlayerName", row->playerInfoObj.get());
    row->pRankLabel = Widget<eng::Text>("PRank", row->playerInfoObj.get());
    row->scoreLabel = Widget<eng::Text>("Score", row->playerInfoObj.get());
    o->SetActive(false);
    panel->listItemPrefab = row;
    root->SetActive(true);
  }
  // The hooks are shared by the whole program and capture this fixture, so they are emptied before
  // it goes.
  ~RaceRankingPanelTest() override {
    mc::RaceHooks::Get().clearAis = nullptr;
    mc::RaceHooks::Get().resetAis = nullptr;
  }
  // Index of the first row that shows its player group, or −1 if none does.
  int PlayerRow() const {
    for (std::size_t i = 0; i < panel->Rows().size(); ++i)
      if (Shown(panel->Rows()[i]->playerInfoObj.get())) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(RaceRankingPanelTest, ShowsThePlayerInTheirPlace) {
  // The board shows four entries on each side of the player. At #81 that is #77 to #85, nine rows
  // with the player in row 4. At #101 nobody is below, so it reaches eight up, to #93, and keeps
  // nine rows. At #1 nobody is above, and it is not filled up downwards: five rows, #1 to #5.
  struct Case {
    int trophies;
    std::size_t rows;
    int playerRow;
    std::string firstRank, playerRank;
  } cases[] = {
      {0, 9, 8, "#93", "#101"},     // the bottom: the board reaches further up
      {1010, 9, 4, "#77", "#81"},   // among the entries
      {5040, 5, 0, "#1", "#1"},     // above every computer entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trophies);
    pm->cache.totalTrophy = c.trophies;
    panel->openClose->Open();
    ASSERT_EQ(panel->Rows().size(), c.rows);
    ASSERT_EQ(PlayerRow(), c.playerRow);
    const auto& me = panel->Rows()[static_cast<std::size_t>(c.playerRow)];
    EXPECT_EQ(me->pRankLabel->text, c.playerRank);
    EXPECT_EQ(me->scoreLabel->text, std::to_string(c.trophies));
    EXPECT_EQ(me->playerName->text, "Me");
    const auto& first = panel->Rows()[0];
    // The player's row keeps its rank in a label of its own, so which label to read from row 0
    // depends on whether the player is at the top.
    EXPECT_EQ(c.playerRow == 0 ? first->pRankLabel->text : first->rankLabel->text, c.firstRank);
    // Picks a computer entry: row 0, unless the player stands there, and then row 1.
    const auto& other = panel->Rows()[c.playerRow == 0 ? 1 : 0];
    EXPECT_FALSE(other->nameLabel->text.empty());
    EXPECT_TRUE(other->scoreLabel->text.empty()) << "a computer entry's score is not shown";
    panel->openClose->ClosePanel();
    Frames(1);
    EXPECT_TRUE(panel->Rows().empty());
  }
}

TEST_F(RaceRankingPanelTest, RenamingSavesAtOnce) {
  panel->openClose->Open();
  // Without this check a −1 would become a huge index in the cast below.
  ASSERT_GE(PlayerRow(), 0);
  panel->Rows()[static_cast<std::size_t>(PlayerRow())]->playerName->SetText("Neo");
  EXPECT_EQ(pm->cache.PlayerName, "Neo");
  // Read without letting a frame pass, so the write must happen within the rename itself.
  EXPECT_EQ(Saved().value("PlayerName", ""), "Neo");
}

// One press clears and resets the computer riders once each, takes the race from 3 back to 1 and
// counts the contest number on from 4 to 5, which must also reach the file.
TEST_F(RaceRankingPanelTest, NextContestStartsFromTheFirstRace) {
  battle->curRace = 3;
  pm->cache.raceNum = 4;
  panel->openClose->Open();
  panel->nextBtn->Press();
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(reset, 1);
  EXPECT_EQ(battle->curRace, 1);
  EXPECT_EQ(pm->cache.raceNum, 5);
  EXPECT_FALSE(panel->openClose->IsOpen);
  Frames(2);
  EXPECT_EQ(Saved().value("raceNum", -1), 5);
}

// ---- the countdown digits ----

class RaceTickTest : public ScreensFixture {
 protected:
  mc::RaceTick* tick = nullptr;
  eng::Animator* anim = nullptr;

  RaceTickTest() {
    eng::SceneObject* o = world.CreateObject("ContestTick");
    o->SetActive(false);
    anim = o->AddComponent<eng::Animator>();
    // Both triggers work from any state and may re-enter the state they lead to, so two counts in
    // a row start the Tick animation afresh each time.
    anim->SetController(eng::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [{"name": "Tick", "type": "trigger"}, {"name": "TickOver", "type": "trigger"}],
      "states": [{"name": "Idle", "loop": true, "length": 1}, {"name": "Tick", "length": 1},
                 {"name": "TickOver", "length": 1}],
      "transitions": [{"from": "Any", "to": "Tick", "conditions": [{"param": "Tick"}], "toSelf": true},
                      {"from": "Any", "to": "TickOver", "conditions": [{"param": "TickOver"}], "toSelf": true}]})"),
                                                          "test"));
    tick = o->AddComponent<mc::RaceTick>();
    tick->tickImg = Widget<eng::UiImage>("Digit", o);
    tick->anim = anim;
    // The position is the count: index 0 is the start sign and index 3 the digit three.
    tick->ticks = {"go", "one", "two", "three"};
    o->SetActive(true);
    Frames(1);
  }
};

TEST_F(RaceTickTest, ShowsTheCountAndItsAnimation) {
  // The count 0 has an animation state of its own. 7 lies beyond the four sprites, so the last
  // one, "three", is taken and the state is that of an ordinary count.
  struct Case {
    int n;
    std::string sprite, state;
  } cases[] = {{3, "three", "Tick"}, {1, "one", "Tick"}, {0, "go", "TickOver"}, {7, "three", "Tick"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    tick->ShowTick(c.n);
    Frames(1);
    EXPECT_EQ(tick->tickImg->sprite, c.sprite);
    EXPECT_EQ(anim->CurrentStateName(), c.state);
  }
  // Sent by name, as a message to the object, so renaming ClosePanel would break this without a
  // compile error.
  tick->gameObject()->SendMessage("ClosePanel");
  EXPECT_FALSE(tick->gameObject()->activeSelf());
}

// ---- the mode bar and the contest offer ----

class ModePanelsTest : public ScreensFixture {
 protected:
  // The modes announced, in order, so a test sees a missing or doubled event as well as a wrong
  // one.
  std::vector<mc::StageType> modes;
  ModePanelsTest() {
    home->ChangeGameModeEvent.Subscribe(this, [this](mc::StageType t) { modes.push_back(t); });
  }
};

// The bar shows the entry for the mode the player is not in: the contest's in normal mode and the
// normal one's in the contest. A press swaps the stage first, and only then do the event and the
// bar follow.
TEST_F(ModePanelsTest, ModeBarOffersTheOtherModeAndSwitchesAfterTheStageSwap) {
  eng::SceneObject* root = PanelRoot("ModeBar");
  auto* bar = root->AddComponent<mc::ModeChangePanel>();
  bar->normalMode = Node("NormalMode", root);
  // The bar is given no button directly. It has to find the one under each mode's node, which the
  // null check below covers for the contest.
  Widget<eng::Button>("Btn", bar->normalMode.get());
  bar->contestMode = Node("ContestMode", root);
  Widget<eng::Button>("Btn", bar->contestMode.get());
  root->SetActive(true);
  bar->openClose->Open();
  EXPECT_TRUE(Shown(bar->contestMode.get()));
  EXPECT_FALSE(Shown(bar->normalMode.get()));

  ASSERT_NE(bar->ContestModeBtn(), nullptr);
  bar->ContestModeBtn()->Press();
  EXPECT_TRUE(modes.empty()) << "the screens hear of it once the stage is swapped";
  // The swap is over within this time. The empty list above and the single entry below place the
  // event between the press and here.
  Seconds(1.1);
  EXPECT_EQ(modes, std::vector<mc::StageType>{mc::StageType::Contest});
  EXPECT_EQ(home->curStageType, mc::StageType::Contest);
  EXPECT_TRUE(Shown(bar->normalMode.get()));
  EXPECT_FALSE(Shown(bar->contestMode.get()));

  bar->NormalModeBtn()->Press();
  Seconds(1.1);
  EXPECT_EQ(home->curStageType, mc::StageType::Normal);
  EXPECT_TRUE(Shown(bar->contestMode.get()));
}

// Unlike on the mode bar, no time passes between the press and the checks: the manager's mode, the
// home mode and the event must all be set by the press itself.
TEST_F(ModePanelsTest, LoginPanelStartsTheGameInTheChosenMode) {
  eng::SceneObject* root = PanelRoot("Login");
  auto* login = root->AddComponent<mc::LoginPanel>();
  login->NormalModeBtn = Widget<eng::Button>("Normal", root);
  login->ContestModeBtn = Widget<eng::Button>("Contest", root);
  root->SetActive(true);
  login->ContestModeBtn->Press();
  EXPECT_EQ(gm->curStageType, mc::StageType::Contest);
  EXPECT_EQ(home->curStageType, mc::StageType::Contest);
  EXPECT_EQ(modes, std::vector<mc::StageType>{mc::StageType::Contest});
  login->NormalModeBtn->Press();
  EXPECT_EQ(home->curStageType, mc::StageType::Normal);
}

// Both buttons close the panel, but only the second changes the mode. The empty list after the
// first press shows that closing announces nothing.
TEST_F(ModePanelsTest, UnlockPanelGoesToTheContestOrCloses) {
  eng::SceneObject* root = PanelRoot("ModeUnlock");
  auto* unlock = root->AddComponent<mc::ModeUnlockPanel>();
  unlock->closeBtn = Widget<eng::Button>("Close", root);
  unlock->raceModeChangeBtn = Widget<eng::Button>("Go", root);
  root->SetActive(true);

  unlock->openClose->Open();
  unlock->closeBtn->Press();
  EXPECT_FALSE(unlock->openClose->IsOpen);
  EXPECT_TRUE(modes.empty());

  unlock->openClose->Open();
  unlock->raceModeChangeBtn->Press();
  EXPECT_FALSE(unlock->openClose->IsOpen);
  EXPECT_EQ(modes, std::vector<mc::StageType>{mc::StageType::Contest});
}

// ---- the shipped main panel's contest parts ----

class ContestTemplateTest : public ContestFixture {
 protected:
  eng::Assets* assets = nullptr;
  eng::SceneObject* made = nullptr;
  mc::HomePanel* panel = nullptr;

  // Builds the real HomePanel from its template, with the tables loaded first. If it is not
  // delivered within three frames, panel stays null and each test stops at its first ASSERT.
  ContestTemplateTest() {
    eng::RegisterFxModule();
    Load();
    assets = world.AddSystem<eng::Assets>(world);
    EXPECT_TRUE(assets->Initialize((testing_support::SourceDir() / "assets").string()));
    assets->Instantiate(
        "HomePanel", nullptr, [this](eng::SceneObject* o) { made = o; }, nullptr);
    Frames(3);
    panel = made ? made->GetComponent<mc::HomePanel>() : nullptr;
  }
  // The panel's references are typed as the open-close component, so this looks up the specific
  // component on the same object. It gives null if the reference is unset or the component is
  // absent.
  template <class T>
  T* Part(const eng::Ref<mc::OpenClosePanel>& p) const {
    return p ? p->GetComponent<T>() : nullptr;
  }
};

TEST_F(ContestTemplateTest, CountdownShowsThreeTwoOneGoThenHides) {
  ASSERT_NE(panel, nullptr);
  // Building the panel may log warnings here, but no errors.
  for (auto& line : logs.Lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
  pm->cache.Level = 7;
  battle->stageType = mc::StageType::Contest;
  panel->openClose->Open();
  ASSERT_NE(panel->raceTick, nullptr);
  int over = 0;
  home->OnStartContestTick([&over] { ++over; });
  // The bars that the panel opened must close for the countdown. Pointers are listed so that the
  // references themselves are not copied.
  for (auto* bar : {&panel->m_TopBar, &panel->m_RightBar, &panel->m_AttributeBar, &panel->m_LeftBar})
    EXPECT_FALSE((*bar)->IsOpen);
  // With this offset the checks fall at 1.1, 2.1, 3.1 and 4.1 s, each a tenth of a second after a
  // step.
  Seconds(0.1);  // between the steps, which come every second
  for (const char* sprite : {"RaceTick3", "RaceTick2", "RaceTick1", "RaceTick0"}) {
    Seconds(1);
    EXPECT_TRUE(Shown(panel->contestTickObj.get())) << sprite;
    // The image still gets the sprite RaceTick0 at the start, but it is hidden and the label is
    // shown in its place, so both objects are checked at every step.
    EXPECT_EQ(panel->raceTick->tickImg->sprite, sprite);
    // The start is a word of the text table in place of its sprite; the counts are digits.
    const bool start = std::string(sprite) == "RaceTick0";
    ASSERT_NE(panel->raceTick->goLabel, nullptr);
    EXPECT_EQ(panel->raceTick->goLabel->gameObject()->activeSelf(), start) << sprite;
    EXPECT_EQ(panel->raceTick->tickImg->gameObject()->activeSelf(), !start) << sprite;
    if (start) {
      EXPECT_EQ(panel->raceTick->goLabel->text, "出发！");
    }
  }
  // The callback comes once, with the start sign and not with each count.
  EXPECT_EQ(over, 1);
  Seconds(0.9);
  EXPECT_FALSE(Shown(panel->contestTickObj.get())) << "the start sign hides the widget when it is done";

  // The next race counts down again on the same widget.
  home->OnStartContestTick([&over] { ++over; });
  // One step into the second countdown. The digit has to be visible again, although the start sign
  // had switched its image off.
  Seconds(1.1);
  EXPECT_TRUE(Shown(panel->contestTickObj.get()));
  EXPECT_EQ(panel->raceTick->tickImg->sprite, "RaceTick3");
  EXPECT_TRUE(panel->raceTick->tickImg->gameObject()->activeSelf());
  EXPECT_EQ(panel->raceTick->anim->CurrentStateName(), "Tick");
}

TEST_F(ContestTemplateTest, ModeBarFromLevelSixAndTheOfferOnce) {
  ASSERT_NE(panel, nullptr);
  // With level 6 and the normal mode, opening the panel shows the bar with its contest entry and
  // the unlock offer on top.
  pm->cache.Level = 6;
  panel->openClose->Open();
  auto* bar = Part<mc::ModeChangePanel>(panel->m_LeftBar);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(Shown(bar));
  EXPECT_TRUE(Shown(bar->contestMode.get()));
  EXPECT_FALSE(Shown(bar->normalMode.get()));
  auto* unlock = Part<mc::ModeUnlockPanel>(panel->ModeUnLockPanel);
  ASSERT_NE(unlock, nullptr);
  EXPECT_TRUE(Shown(unlock));
  // Taking the offer changes the mode at once, and the bar and the top bar have to follow without
  // being opened again.
  unlock->raceModeChangeBtn->Press();
  EXPECT_FALSE(Shown(unlock));
  EXPECT_EQ(home->curStageType, mc::StageType::Contest);
  EXPECT_TRUE(Shown(bar->normalMode.get())) << "the bar follows the mode change";
  EXPECT_TRUE(Shown(panel->TopPanel()->raceModeNode.get()));
}

TEST_F(ContestTemplateTest, TopBarShowsTheRaceNumberOfTheContest) {
  ASSERT_NE(panel, nullptr);
  pm->cache.Level = 8;
  battle->curRace = 2;
  // The mode changes before the panel is opened, so the top bar has to take its state from the
  // current data on opening.
  home->ChangeGameMode(mc::StageType::Contest);
  panel->openClose->Open();
  EXPECT_TRUE(Shown(panel->TopPanel()->raceModeNode.get()));
  EXPECT_FALSE(Shown(panel->TopPanel()->normalModeNode.get()));
  EXPECT_EQ(panel->TopPanel()->RaceDisplayLabel->text, "竞赛 2/3");
}

// Runs a whole final on the real template: start, race HUD, finish, result screen, coins,
// leaderboard. The opening hands the state on from step to step, so this also covers the
// references between the panels.
TEST_F(ContestTemplateTest, AWonContestEndsOnTheLeaderboard) {
  ASSERT_NE(panel, nullptr);
  pm->cache.Level = 9;
  pm->cache.Moneys = 0;
  pm->cache.PlayerName = "Me";
  pm->cache.RaceLevel = 4;
  // Set before the start, because the HUD and the result screen both read the stage type, the race
  // number and the ranking from the battle data.
  Race(3, true, 1);
  panel->openClose->Open();
  battle->GameStart();
  // The race HUD of a contest: the contest's numbers instead of the delivery steps.
  auto* hud = Part<mc::GameStepPanel>(panel->GamePanel);
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(Shown(hud->RaceProgressArea.get()));
  EXPECT_FALSE(Shown(hud->stepBg.get()));
  // The current level and the one after it, from the RaceLevel of 4 set above.
  EXPECT_EQ(hud->curRaceLevel->text, "4");
  EXPECT_EQ(hud->nextRaceLevel->text, "5");
  battle->GameFinish();
  auto* result = Part<mc::SettlementRacePanel>(panel->SettlementRaceRankPanel);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(Shown(result));
  // The ordinary result panel must stay hidden, since finishing a contest race opens the contest's
  // own.
  EXPECT_FALSE(Shown(panel->ResultPanel.get()));
  ASSERT_EQ(result->Rows().size(), 4u);
  // The player won, so row 0 has the input field and the computer riders follow in their order,
  // with Ada second and the 21 trophies of that place.
  EXPECT_EQ(result->Rows()[0]->playerName->text, "Me");
  EXPECT_EQ(result->Rows()[1]->nameLabel->text, "Ada");
  EXPECT_EQ(result->Rows()[1]->scoreLabel->text, "+21");
  EXPECT_EQ(pm->cache.totalTrophy, 36);
  result->nextRaceBtn->Press();
  Seconds(4);
  // The bonus of 1000 on top of nothing, paid once the coins have landed.
  EXPECT_EQ(pm->cache.Moneys, 1000);
  EXPECT_FALSE(Shown(result));
  auto* board = Part<mc::RaceRankingPanel>(panel->RaceRankingPanel);
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(Shown(board));
  ASSERT_FALSE(board->Rows().empty());
  int players = 0;
  // Each visible player group adds one, so the sum must be 1: the player is on the board and
  // appears only once.
  for (auto& row : board->Rows()) players += Shown(row->playerInfoObj.get());
  EXPECT_EQ(players, 1);
}

}  // namespace
}  // namespace screens_test
