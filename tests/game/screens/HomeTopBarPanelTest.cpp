// The home top bar: money and level, and what it shows per game mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/screens/HomeTopBarPanel.h"
#include "game/ui/CountUpLabel.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screens_test {
namespace {

using mc::HomeTopBarPanel;
using mc::StageType;

// Every test gets a bar that is built but not yet opened. PanelRoot hands back an inactive object,
// so all the widget fields are set before SetActive(true) lets the panel's creation hook run; keep
// new widgets above that call.
class HomeTopBarPanelTest : public ScreensFixture {
 protected:
  HomeTopBarPanel* bar = nullptr;

  HomeTopBarPanelTest() {
    eng::SceneObject* root = PanelRoot("TopBar");
    bar = root->AddComponent<HomeTopBarPanel>();
    bar->settingBtn = Widget<eng::Button>("Settings", root);
    bar->goldBar = Node("Gold", root);
    bar->goldLabel = Widget<eng::Text>("GoldLabel", bar->goldBar.get());
    bar->levelLabel = Widget<eng::Text>("Level", root);
    bar->clickStartTipNode = Node("Tip", root);
    bar->normalModeNode = Node("Normal", root);
    bar->raceModeNode = Node("Race", root);
    bar->RaceDisplayLabel = Widget<eng::Text>("Race", bar->raceModeNode.get());
    root->SetActive(true);
  }
};

// The cache is written directly, past AddMoney, so the first figures have to come from Open
// itself. The later ones arrive through the manager's money and level events.
TEST_F(HomeTopBarPanelTest, ShowsMoneyAndLevelAndFollowsChanges) {
  pm->cache.Moneys = 250;
  pm->cache.Level = 12;
  bar->openClose->Open();
  EXPECT_EQ(bar->goldLabel->text, "250");
  EXPECT_EQ(bar->levelLabel->text, "第12关");

  pm->AddMoney(40);
  EXPECT_EQ(bar->goldLabel->text, "290");
  pm->CostMoney(90);
  EXPECT_EQ(bar->goldLabel->text, "200");
  // The test leaves cache.Level at 12, so the 13 on the label comes from the event's argument.
  pm->LevelChangeEvent.Raise(13);
  EXPECT_EQ(bar->levelLabel->text, "第13关");

  // Reopening does not add a second subscription, and a closed bar keeps its figures current.
  bar->openClose->ClosePanel();
  bar->openClose->Open();
  bar->openClose->ClosePanel();
  pm->AddMoney(1);
  EXPECT_EQ(bar->goldLabel->text, "201");
}

TEST_F(HomeTopBarPanelTest, TheMoneyCounterCountsUpToTheNewValue) {
  auto* counter = bar->goldLabel->gameObject()->AddComponent<mc::CountUpLabel>();
  // Half a second is 30 frames of 1/60 s. The 40 frames sampled below outlast the whole count, and
  // seen[5], taken after six frames or 0.1 s, falls inside it.
  counter->duration = 0.5f;
  pm->cache.Moneys = 100;
  bar->openClose->Open();
  EXPECT_EQ(bar->goldLabel->text, "100") << "the first figure shows at once";

  pm->AddMoney(300);
  EXPECT_EQ(bar->goldLabel->text, "100");
  std::vector<int> seen;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    seen.push_back(std::stoi(bar->goldLabel->text));
  }
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "never counts back";
  EXPECT_GT(seen[5], 100);
  EXPECT_LT(seen[5], 400) << "between the two figures a few frames in";
  EXPECT_EQ(seen.back(), 400);
  EXPECT_FALSE(counter->Counting());
  EXPECT_EQ(bar->goldLabel->transform()->localScale(), eng::Vec3(1.f)) << "back to its size";

  // A purchase during a count lands on the new figure at once; so does money spent.
  pm->AddMoney(100);
  Frames(3);
  // 400 + 100 - 450 = 50, reached three frames into the count towards 500.
  pm->CostMoney(450);
  EXPECT_EQ(bar->goldLabel->text, "50");
  // Long enough for the abandoned count to have finished, so a leftover step of it would show up
  // over the 50.
  Frames(40);
  EXPECT_EQ(bar->goldLabel->text, "50");

  // Earned while the bar was closed: counts up when it opens again.
  bar->openClose->ClosePanel();
  // Changed without an event, so the step from 50 to 80 can only be noticed by Open.
  pm->cache.Moneys = 80;
  bar->openClose->Open();
  EXPECT_TRUE(counter->Counting());
  Seconds(1);
  EXPECT_EQ(bar->goldLabel->text, "80");
}

TEST_F(HomeTopBarPanelTest, ModesDecideTheLevelTitleAndTheBadges) {
  struct Case {
    StageType mode;
    std::string level;
    bool normalBadge, raceBadge;
  } cases[] = {
      {StageType::Normal, "第7关", true, false},
      {StageType::Bonus, "奖励关卡", true, false},
      {StageType::Contest, "第7关", false, true},
  };
  pm->cache.Level = 7;
  // The race label is filled in every mode, even where its badge is hidden.
  battle->curRace = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    home->ChangeGameMode(c.mode);
    bar->openClose->Open();
    // From the second round on, SetStartDisplay has already hidden the tip and the settings
    // button, so the checks below also prove that opening and restarting bring them back.
    bar->RestartGame();
    EXPECT_EQ(bar->levelLabel->text, c.level);
    EXPECT_EQ(bar->normalModeNode->activeSelf(), c.normalBadge);
    EXPECT_EQ(bar->raceModeNode->activeSelf(), c.raceBadge);
    EXPECT_EQ(bar->RaceDisplayLabel->text, "竞赛 2/3");
    EXPECT_TRUE(Shown(bar->clickStartTipNode.get()));
    EXPECT_TRUE(Shown(bar->settingBtn.get()));

    bar->SetStartDisplay(c.mode);
    EXPECT_FALSE(Shown(bar->clickStartTipNode.get()));
    EXPECT_FALSE(Shown(bar->settingBtn.get()));
    // After the start both badges may be off, but they must not both be on.
    EXPECT_FALSE(bar->normalModeNode->activeSelf() && bar->raceModeNode->activeSelf());
    bar->openClose->ClosePanel();
  }
}

}  // namespace
}  // namespace screens_test
