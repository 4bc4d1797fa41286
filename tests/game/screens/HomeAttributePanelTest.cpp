// The upgrade bar: which buttons show by the player's level, what each row offers at the first,
// a video-granted and the last level, and what a press takes and gives.
#include <gtest/gtest.h>

#include "game/screens/HomeAttributePanel.h"
#include "game/ui/AlertManager.h"
#include "tests/game/screens/EconomyFixture.h"

namespace screens_test {
namespace {

using mc::HomeAttributePanel;

// Drives the three upgrade rows against the small in-memory price tables. The fixture loads the
// tables, builds a row of widgets per attribute and wires them into the panel. Tests write level
// and money straight into the player cache, reopen the bar and compare what a row shows; the
// purchase tests press a button and check the cache and the refreshed labels. A price of 1 marks a
// video level, and a level past the table counts as the maximum.
class HomeAttributePanelTest : public EconomyFixture {
 protected:
  HomeAttributePanel* bar = nullptr;
  struct RowWidgets {
    eng::Button* button;
    eng::Text* price;
    eng::SceneObject *coin, *free, *arrow;
  };

  HomeAttributePanelTest() {
    // The tables are loaded before the bar exists, so prices are there when a row first asks for
    // one.
    Load();
    eng::SceneObject* root = PanelRoot("AttributeBar");
    bar = root->AddComponent<HomeAttributePanel>();
    Make(root, "Box", bar->firstBoxNumBtn, bar->firstBoxLvLabel, bar->firstBoxPriceLabel, bar->firstBoxUpObj,
         bar->firstBoxFreeUpObj, bar->firstBoxArrow);
    Make(root, "Speed", bar->speedUpBtn, bar->speedLvLabel, bar->speedPriceLabel, bar->speedCoinUpObj,
         bar->speedFreeUpObj, bar->speedArrow);
    Make(root, "Bonus", bar->offLineUpBtn, bar->offlineLvLabel, bar->offlinePriceLabel, bar->offlineCoinUpObj,
         bar->offlineFreeUpObj, bar->offlineArrow);
    root->SetActive(true);
    // Level 5 is past the last unlock, the bonus row at level 4, so all three rows can be used
    // unless a test lowers the level.
    pm->cache.Level = 5;
  }
  void Make(eng::SceneObject* root, const std::string& name, eng::Ref<eng::Button>& btn, eng::Ref<eng::Text>& lv,
            eng::Ref<eng::Text>& price, eng::Ref<eng::SceneObject>& coin, eng::Ref<eng::SceneObject>& free,
            eng::Ref<eng::SceneObject>& arrow) {
    // The references are the panel's own fields, so filling them here is the wiring itself.
    eng::SceneObject* b = Node(name.c_str(), root);
    btn = b->AddComponent<eng::Button>();
    lv = Widget<eng::Text>("Lv", b);
    coin = Node("Coin", b);
    // The price hangs under the coin node. On a video level that node is off, so the label is out
    // of sight even though its text is still set to "1".
    price = Widget<eng::Text>("Price", coin.get());
    free = Node("Free", b);
    arrow = Node("Arrow", b);
  }
  RowWidgets Box() {
    return {bar->firstBoxNumBtn.get(), bar->firstBoxPriceLabel.get(), bar->firstBoxUpObj.get(),
            bar->firstBoxFreeUpObj.get(), bar->firstBoxArrow.get()};
  }
  void Open() {
    // Tests change the cache behind the bar's back. Closing an open bar first makes each call a
    // real opening that works out the rows from the new values.
    if (bar->openClose->IsOpen) bar->openClose->ClosePanel();
    bar->openClose->Open();
  }
};

TEST_F(HomeAttributePanelTest, ButtonsShowByPlayerLevel) {
  struct Case {
    int level;
    bool box, speed, bonus, coin;
  } cases[] = {{1, false, false, false, false}, {2, true, false, false, true}, {3, true, true, false, true},
               {4, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    pm->cache.Level = c.level;
    Open();
    EXPECT_EQ(Shown(bar->firstBoxNumBtn.get()), c.box);
    EXPECT_EQ(Shown(bar->speedUpBtn.get()), c.speed);
    EXPECT_EQ(Shown(bar->offLineUpBtn.get()), c.bonus);
    EXPECT_EQ(bar->firstBoxUpObj->activeSelf(), c.coin);
  }
}

TEST_F(HomeAttributePanelTest, RowStatesAtFirstVideoAndLastLevel) {
  struct Case {
    int boxLevel, money;
    const char* price;
    bool coin, free, interactable, arrow, enabled;
  } cases[] = {
      {1, 100, "100", true, false, true, true, true},   // affordable
      {1, 99, "100", true, false, false, false, true},  // one short
      {2, 150, "150", true, false, true, true, true},
      {3, 0, "1", false, true, true, true, true},       // granted by video, no money needed
      {4, 5000, "满级", true, false, true, false, false},  // past the table
  };
  for (const Case& c : cases) {
    // Level and money are folded into one number to name the failing case: level 1 with 99 coins
    // reads 1099, level 4 with 5000 reads 9000.
    SCOPED_TRACE(c.boxLevel * 1000 + c.money);
    pm->cache.firstboxLevel = c.boxLevel;
    pm->cache.Moneys = c.money;
    Open();
    RowWidgets r = Box();
    EXPECT_EQ(r.price->text, c.price);
    EXPECT_EQ(r.coin->activeSelf(), c.coin);
    EXPECT_EQ(r.free->activeSelf(), c.free);
    EXPECT_EQ(r.button->interactable, c.interactable);
    EXPECT_EQ(r.arrow->activeSelf(), c.arrow);
    EXPECT_EQ(r.button->enabled(), c.enabled);
  }
  // The labels show the gain over level 1, not the level. The box is still at 4 from the last
  // case, giving +3; speed adds 5% a level, so 4 gives 15%, even past its two-row table; bonus at
  // 3 gives 10%.
  pm->cache.speedLevel = 4;
  pm->cache.bonusPlusLevel = 3;
  Open();
  EXPECT_EQ(bar->firstBoxLvLabel->text, "+3");
  EXPECT_EQ(bar->speedLvLabel->text, "+15%");
  EXPECT_EQ(bar->offlineLvLabel->text, "+10%");
}

// The look and the state follow the price the table gives, not the level: a level past the bought
// ones that the table still prices in money (the bonus row's level 3 costs 300) neither looks like
// a video nor can be taken without the money.
TEST_F(HomeAttributePanelTest, TheVideoLookAndTheStateFollowThePriceOne) {
  struct Case {
    int money;
    bool interactable, arrow;
  } cases[] = {{299, false, false}, {300, true, true}};
  pm->cache.bonusPlusLevel = 3;
  // 299 and 300 sit on either side of the price, so having exactly the price must count as enough.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    pm->cache.Moneys = c.money;
    Open();
    EXPECT_EQ(bar->offlinePriceLabel->text, "300");
    EXPECT_FALSE(bar->offlineFreeUpObj->activeSelf());
    EXPECT_EQ(bar->offLineUpBtn->interactable, c.interactable);
    EXPECT_EQ(bar->offlineArrow->activeSelf(), c.arrow);
  }
}

TEST_F(HomeAttributePanelTest, BuyingTakesThePriceAndRaisesTheLevel) {
  pm->cache.Moneys = 500;
  Open();
  bar->speedUpBtn->Press();
  // 500 - 180 leaves 320, and 320 - 230 leaves 90. The bar is not reopened between presses, so the
  // press itself has to refresh the price and level labels.
  EXPECT_EQ(pm->cache.Moneys, 320);
  EXPECT_EQ(pm->cache.speedLevel, 2);
  EXPECT_EQ(bar->speedPriceLabel->text, "230");
  EXPECT_EQ(bar->speedLvLabel->text, "+5%");
  bar->speedUpBtn->Press();
  EXPECT_EQ(pm->cache.Moneys, 90);
  EXPECT_EQ(pm->cache.speedLevel, 3);
  EXPECT_EQ(bar->speedPriceLabel->text, "满级");
  // Maxed: the button no longer reacts.
  bar->speedUpBtn->Press();
  EXPECT_EQ(pm->cache.speedLevel, 3);
  EXPECT_EQ(pm->cache.Moneys, 90);
  EXPECT_EQ(VideoRequests(), 0);
}

TEST_F(HomeAttributePanelTest, ShortOfMoneyTellsAndKeepsEverything) {
  // One coin short of the bonus row's first price, 200.
  pm->cache.Moneys = 199;
  Open();
  bar->offLineUpBtn->interactable = true;  // the display lags a payout; the press checks again
  bar->offLineUpBtn->Press();
  EXPECT_EQ(pm->cache.Moneys, 199);
  EXPECT_EQ(pm->cache.bonusPlusLevel, 1);
  EXPECT_EQ(VideoRequests(), 0);
  auto* alerts = mc::AlertManager::Instance();
  EXPECT_EQ(alerts->AlertTips(), "金钱不足!");
}

TEST_F(HomeAttributePanelTest, VideoLevelIsGrantedOnlyByAWatchedVideo) {
  pm->cache.firstboxLevel = 3;
  // 40 would cover the table's price of 1, so a level wrongly sold for money would show up as 39.
  pm->cache.Moneys = 40;
  Open();
  bar->firstBoxNumBtn->Press();
  ASSERT_EQ(VideoRequests(), 1);
  // A failed video leaves the level at 3 and must not block the row: the next press has to ask for
  // a video again.
  VideoFailed();
  EXPECT_EQ(pm->cache.firstboxLevel, 3);
  bar->firstBoxNumBtn->Press();
  VideoWatched();
  EXPECT_EQ(pm->cache.firstboxLevel, 4);
  EXPECT_EQ(pm->cache.Moneys, 40) << "a video level costs nothing";
  EXPECT_EQ(bar->firstBoxPriceLabel->text, "满级");
}

}  // namespace
}  // namespace screens_test
