// The skin collection on a small fixture of two pages of three tiles (the table has rows for
// ids 1 … 5 only, so the sixth tile hides): wearing, the selection cooldown, the random unlock for
// money and by video, paging bounds and drags; and the skin reward screen.
#include <gtest/gtest.h>

#include "game/screens/SkinPanel.h"
#include "game/screens/SkinResultPanel.h"
#include "game/ui/AlertManager.h"
#include "tests/game/screens/EconomyFixture.h"

namespace screens_test {
namespace {

using mc::SkinItem;
using mc::SkinPanel;

// Drives the skin panel and the skin reward panel through their buttons, toggles and panel
// methods, then checks the shared player state in pm->cache. Each fixture builds its widgets by
// hand, assigns them to the panel and activates the root last, so a test begins with a wired but
// closed panel. Nothing happens by itself: a test opens the panel, presses something, and advances
// cooldowns, shows and coin flights with Seconds or Frames. Video outcomes are supplied by
// VideoWatched and VideoFailed after the press that asks for one.
class SkinPanelTest : public EconomyFixture {
 protected:
  SkinPanel* panel = nullptr;
  std::vector<SkinItem*> tiles;
  eng::RectTransform* content = nullptr;

  SkinPanelTest() {
    // The table has to be in place before Load().
    tables["SkinConfig_Res"] = SkinRows("Chara", 5);
    Load();
    eng::SceneObject* root = PanelRoot("SkinPanel");
    panel = root->AddComponent<SkinPanel>();
    panel->skinType = mc::SkinType::CharaSkin;
    for (int p = 0; p < 2; ++p) {
      eng::SceneObject* page = Node(("Page" + std::to_string(p)).c_str(), root);
      auto* pages = page->AddComponent<mc::SkinPages>();
      for (int k = 0; k < 3; ++k) {
        eng::SceneObject* t = Node(("Tile" + std::to_string(k)).c_str(), page);
        t->AddComponent<eng::UiImage>();
        t->AddComponent<eng::Button>();
        auto* tile = t->AddComponent<SkinItem>();
        tile->skinIcon = Widget<eng::UiImage>("Icon", t);
        // The helmet must be the icon's first child, because the silhouette test reads it through
        // GetChild(0). Its colour is neither black nor white, so both a kept tint and a blackened
        // one can be told apart.
        Widget<eng::UiImage>("Helmet", tile->skinIcon->gameObject())->color = eng::Vec4(0.2f, 0.4f, 0.9f, 1.f);
        tile->select = Node("Select", t);
        pages->items.push_back(tile);
        tiles.push_back(tile);
      }
      panel->pages.push_back(pages);
      panel->pageBtns.push_back(Widget<eng::Toggle>(("Toggle" + std::to_string(p)).c_str(), root));
    }
    auto* group = root->AddComponent<eng::ToggleGroup>();
    for (auto& t : panel->pageBtns) t->group = group;
    panel->pageBtns[0]->isOn = true;
    // One normalized scroll position per page. The content is 600 wide in a view of 300, which
    // leaves 300 to scroll, so page 0 rests at 0 / 300 = 0 and page 1 at 300 / 300 = 1. Change
    // these together with the two widths below.
    panel->pagesPos = {0.f, 1.f};
    // A view one page wide over a content two pages wide.
    eng::SceneObject* view = Node("Scroll", root);
    view->GetComponent<eng::RectTransform>()->sizeDelta = eng::Vec2(300.f, 300.f);
    content = Widget<eng::RectTransform>("Content", view);
    content->sizeDelta = eng::Vec2(600.f, 300.f);
    panel->scrollRect = view->AddComponent<eng::ScrollRect>();
    panel->scrollRect->content = content;
    panel->scrollRect->vertical = false;
    panel->randomUnlockBtn = Widget<eng::Button>("Random", root);
    panel->getCoinAdsBtn = Widget<eng::Button>("AdsCoins", root);
    panel->goldLabel = Widget<eng::Text>("Gold", root);
    panel->randomPrice = Widget<eng::Text>("Price", root);
    panel->selectedIcon = Widget<eng::UiImage>("Selected", root);
    panel->Form = Node("Form", root);
    // Activated only after the references above are set, so that code run on activation finds its
    // widgets.
    root->SetActive(true);
    pm->cache.SkinDataList.resize(4);  // shorter than the six tiles
  }
  void Open() { panel->openClose->Open(); }
  // Takes a tile index from 0, while Open(int) below takes a skin id from 1: Tap(1) presses the
  // tile of skin 2, whose state is Open(2).
  void Tap(int tile) { tiles[static_cast<std::size_t>(tile)]->GetComponent<eng::Button>()->Press(); }
  // Skin ids start at 1 and the list at 0, so id 4 is entry 3. The list has only four entries
  // until the panel is first opened, so ids 5 and 6 may be asked for only after that.
  bool Open(int id) const { return pm->cache.SkinDataList[static_cast<std::size_t>(id - 1)].open; }
  std::string Tips() const { return mc::AlertManager::Instance()->AlertTips(); }
};

TEST_F(SkinPanelTest, TilesShowTheirSkinAndTheWornOne) {
  // Skin 3 is unlocked but not worn, so its tile must show no selection mark further down.
  pm->cache.SkinDataList[2].open = true;
  Open();
  EXPECT_EQ(pm->cache.SkinDataList.size(), 6u) << "extended with locked entries";
  EXPECT_EQ(pm->cache.SkinDataList[5].Id, 6);
  EXPECT_FALSE(pm->cache.SkinDataList[5].open);
  EXPECT_FALSE(tiles[5]->gameObject()->activeSelf()) << "no table row: hidden";
  EXPECT_TRUE(tiles[0]->select->activeSelf());
  EXPECT_FALSE(tiles[2]->select->activeSelf());
  auto helmet = [&](int t) { return tiles[static_cast<std::size_t>(t)]->skinIcon->transform()->GetChild(0)->gameObject()->GetComponent<eng::UiImage>()->color; };
  EXPECT_EQ(helmet(0), eng::Vec4(0.2f, 0.4f, 0.9f, 1.f));
  EXPECT_EQ(helmet(1), eng::Vec4(0.f, 0.f, 0.f, 1.f)) << "a locked skin is its silhouette";
  EXPECT_EQ(panel->randomPrice->text, "50");
}

TEST_F(SkinPanelTest, WearingAnOpenSkinAndTheCooldown) {
  pm->cache.SkinDataList[1].open = true;
  pm->cache.SkinDataList[2].open = true;
  Open();
  int worn = 0;
  pm->SkinChangeEvent.Subscribe(this, [&](int id) { worn = id; });
  Tap(3);  // locked: nothing
  EXPECT_EQ(pm->cache.curSkinId, 1);
  Tap(0);  // the worn one: nothing, and no cooldown
  // Accepted with no time passed, which is the proof that the taps on the locked and the worn tile
  // started no cooldown.
  Tap(1);
  EXPECT_EQ(worn, 2);
  EXPECT_TRUE(tiles[1]->select->activeSelf());
  EXPECT_FALSE(tiles[0]->select->activeSelf());
  Tap(2);  // too soon
  EXPECT_EQ(pm->cache.curSkinId, 2);
  EXPECT_EQ(Tips(), "操作过于平凡，休息一下再试吧");
  // Just beyond the half-second cooldown, so the same tap that was refused is now taken.
  Seconds(0.6);
  Tap(2);
  EXPECT_EQ(pm->cache.curSkinId, 3);
}

// The cooldown after wearing a skin ends at half a second, not a frame sooner or later.
TEST_F(SkinPanelTest, TheWearCooldownEndsAtItsEdge) {
  pm->cache.SkinDataList[1].open = true;
  pm->cache.SkinDataList[2].open = true;
  Open();
  struct Case {
    double after;  // seconds from the last wear
    bool taken;
  } cases[] = {{0.0, false},
               {mc::SkinPanel::SELECT_COOLDOWN - 2.0 / 60.0, false},
               {mc::SkinPanel::SELECT_COOLDOWN + 2.0 / 60.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    // From the first skin, out of any cooldown (wearing the worn skin again starts none).
    Seconds(1.0);
    // A pass ends on skin 2 or 3, so the next must go back to skin 1 first. That change starts a
    // cooldown of its own, hence the second wait; without it the Tap(1) below would be refused.
    if (pm->cache.curSkinId != 1) {
      Tap(0);
      Seconds(1.0);
    }
    Tap(1);
    ASSERT_EQ(pm->cache.curSkinId, 2);
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting down. With a
    // cooldown of 0.5 s the cases run 0, 28 and 32 frames, two frames either side of the edge at
    // 30.
    Frames(static_cast<int>(c.after * 60.0 + 0.5));
    Tap(2);
    EXPECT_EQ(pm->cache.curSkinId, c.taken ? 3 : 2);
  }
}

TEST_F(SkinPanelTest, RandomUnlockForMoney) {
  pm->cache.Moneys = 49;
  Open();
  panel->randomUnlockBtn->Press();
  EXPECT_TRUE(panel->Form->activeSelf()) << "one short: the video offer";
  EXPECT_EQ(pm->cache.Moneys, 49);
  EXPECT_EQ(panel->goldLabel->text, "49");
  panel->close();

  // 49 + 11 = 60, which covers the price of 50 and leaves the 10 expected below.
  pm->AddMoney(11);
  panel->randomUnlockBtn->Press();
  EXPECT_EQ(pm->cache.Moneys, 10) << "paid at once";
  EXPECT_FALSE(panel->randomUnlockBtn->interactable);
  const bool two = Open(2), three = Open(3);
  // Exactly one of the two may be open. It is random which, so the id is worked out from the
  // result and used for the checks after the show.
  ASSERT_TRUE(two != three) << "one locked skin of the first page is unlocked (and saved) at once";
  const int id = two ? 2 : 3;
  EXPECT_EQ(pm->cache.curSkinId, 1);
  // 3.9 s and then 0.2 s more bracket the end of the show at about 4 s. A change to its length has
  // to move both waits, and the 4.5 s wait in the video test.
  Seconds(3.9);
  EXPECT_EQ(pm->cache.curSkinId, 1) << "worn when the show ends";
  Seconds(0.2);
  EXPECT_EQ(pm->cache.curSkinId, id);
  EXPECT_TRUE(panel->randomUnlockBtn->interactable);
}

TEST_F(SkinPanelTest, FullPageHandsTheUnlockOnAndAllOpenChargesNothing) {
  // Opens skins 1 to 3, the whole first page, so the draw has to come from skins 4 and 5; the
  // sixth tile has no table row and cannot be drawn.
  for (int i = 0; i < 3; ++i) pm->cache.SkinDataList[static_cast<std::size_t>(i)].open = true;
  pm->cache.Moneys = 200;
  Open();
  panel->randomUnlockBtn->Press();
  EXPECT_EQ(panel->Index(), 1) << "moved to the page that still has a locked skin";
  EXPECT_TRUE(Open(4) != Open(5));
  // Closing during the show finishes it at once.
  panel->openClose->ClosePanel();
  EXPECT_TRUE(panel->randomUnlockBtn->interactable);
  Open();
  panel->randomUnlockBtn->Press();
  EXPECT_TRUE(Open(4) && Open(5));
  panel->openClose->ClosePanel();
  Open();
  // Two unlocks at 50 each: 200 - 2 * 50 = 100. The refused third press must leave this sum alone.
  EXPECT_EQ(pm->cache.Moneys, 100);
  panel->randomUnlockBtn->Press();
  EXPECT_EQ(pm->cache.Moneys, 100) << "nothing left to unlock costs nothing";
  EXPECT_EQ(Tips(), "已经全部解锁了!");
  EXPECT_TRUE(panel->randomUnlockBtn->interactable);
}

TEST_F(SkinPanelTest, VideoUnlockAndVideoCoins) {
  pm->cache.Moneys = 0;
  Open();
  panel->randomUnlockBtn->Press();
  // The press only brings up the offer, since there is no money. This call accepts it, and the
  // unlock follows once the video is reported as watched.
  panel->RandomSkin();
  VideoWatched();
  EXPECT_FALSE(panel->Form->activeSelf());
  EXPECT_TRUE(Open(2) || Open(3));
  EXPECT_EQ(pm->cache.Moneys, 0);
  // Lets the unlock show run out before the coin offer is tried.
  Seconds(4.5);
  panel->getCoinAdsBtn->Press();
  EXPECT_FALSE(panel->getCoinAdsBtn->interactable);
  VideoFailed();
  EXPECT_FALSE(panel->getCoinAdsBtn->interactable) << "an unanswered video keeps the offer busy";
  // Called directly because the button is still not interactable after the unanswered video.
  panel->OnAdsBtnClick();
  VideoWatched();
  // No EffMoneyEff is assigned in this test, so the coins are in the balance without any time
  // passing. The next test covers the payment with a coin flight.
  EXPECT_EQ(pm->cache.Moneys, 300);
  EXPECT_TRUE(panel->getCoinAdsBtn->interactable);
}

// The video's coins are paid when they land, and also when the burst has no coin to fly.
TEST_F(SkinPanelTest, VideoCoinsArePaidWhenTheyLandOrHaveNoneToFly) {
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "no coin to fly" : "coins");
    // The first pass leaves 300 behind, so the balance is reset for the second to prove its own
    // payment.
    pm->cache.Moneys = 0;
    mc::EffParticleMove* fly = CoinFlight();
    // With room for no particles the burst is empty and no coin can ever land, yet the payment
    // must still arrive.
    if (empty) fly->pSystem->main.maxParticles = 0;
    panel->EffMoneyEff = fly;
    Open();
    panel->getCoinAdsBtn->Press();
    VideoWatched();
    if (!empty) {
      EXPECT_EQ(pm->cache.Moneys, 0) << "nothing is paid before the coins land";
    }
    Seconds(3);
    EXPECT_EQ(pm->cache.Moneys, 300);
    panel->openClose->ClosePanel();
  }
}

TEST_F(SkinPanelTest, PagingStaysInBoundsAndTogglesFollow) {
  Open();
  panel->OnPreviousPageChange();
  EXPECT_EQ(panel->Index(), 0);
  panel->OnNextPageChange();
  // The second step has no page to go to and must leave the index at 1.
  panel->OnNextPageChange();
  EXPECT_EQ(panel->Index(), 1);
  EXPECT_FLOAT_EQ(panel->ScrollTarget(), 1.f);
  EXPECT_TRUE(panel->pageBtns[1]->isOn);
  // Works in the other direction: here the toggle moves the page, where above paging moved the
  // toggle.
  panel->pageBtns[0]->SetIsOn(true);
  EXPECT_EQ(panel->Index(), 0);
  EXPECT_FLOAT_EQ(panel->ScrollTarget(), 0.f);
  EXPECT_FALSE(panel->pageBtns[1]->isOn);
}

TEST_F(SkinPanelTest, ADragMovesAPageOnlyPastItsThreshold) {
  Open();
  struct Case {
    // Normalized scroll positions. A drag of 0.02 falls back to its page while 0.05 forwards or
    // 0.1 backwards turns it, so the threshold lies between 0.02 and 0.05 going forwards. The last
    // case ends on page 1, which the glide check after the loop relies on.
    float from, to;
    int page;
  } cases[] = {{0.f, 0.02f, 0}, {0.f, 0.05f, 1}, {1.f, 0.98f, 1}, {1.f, 0.9f, 0}, {1.f, 1.f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // Reaches the starting page by paging; when the panel is already there, the call runs into the
    // end and changes nothing.
    c.from == 0.f ? panel->OnPreviousPageChange() : panel->OnNextPageChange();
    panel->OnBeginDrag();
    panel->scrollRect->SetHorizontalNormalizedPosition(c.to);
    ASSERT_NEAR(panel->scrollRect->horizontalNormalizedPosition(), c.to, 1e-4);
    panel->ScrollViewChange();
    EXPECT_EQ(panel->Index(), c.page);
  }
  // Left alone, the view glides to its page.
  Seconds(2);
  EXPECT_NEAR(panel->scrollRect->horizontalNormalizedPosition(), 1.f, 0.01);
}

class SkinResultPanelTest : public EconomyFixture {
 protected:
  mc::SkinResultPanel* panel = nullptr;
  SkinResultPanelTest() {
    Load();
    eng::SceneObject* root = PanelRoot("SkinResult");
    panel = root->AddComponent<mc::SkinResultPanel>();
    panel->skinIcon = Widget<eng::UiImage>("Icon", root);
    panel->adsBtn = Widget<eng::Button>("Ads", root);
    panel->noThanksBtn = Widget<eng::Button>("NoThanks", root);
    panel->NameLabel = Widget<eng::Text>("Name", root);
    panel->adsBtnLabel = Widget<eng::Text>("AdsLabel", root);
    root->SetActive(true);
  }
  int resumed = 0;
  // Fills the bike bonus completely before opening, so the panel opens with a reward to offer. The
  // callback stands for the flow waiting behind the panel, and the tests expect it to run exactly
  // once whichever way the panel is left.
  void Fill() {
    pm->skinBonusType = mc::SkinBonusType::MotoSkin;
    pm->AddCurMotoSkinBonusProgress(1.f, [this] { ++resumed; });
    panel->openClose->Open();
  }
};

TEST_F(SkinResultPanelTest, AWatchedVideoGrantsAndWearsTheOfferedBike) {
  Fill();
  ASSERT_TRUE(panel->Offer().has_value());
  // Kept as a copy because the checks after the video need the id once the panel has closed.
  const int id = panel->Offer()->Id;
  EXPECT_GT(id, 1);
  EXPECT_EQ(panel->NameLabel->text, "新的车辆");
  EXPECT_EQ(panel->adsBtnLabel->text, "领取车辆");
  EXPECT_EQ(panel->DrawingKey(), "SkinDrawing_Moto_" + std::to_string(id)) << "the drawing of the offered bike";
  panel->adsBtn->Press();
  VideoWatched();
  EXPECT_TRUE(pm->cache.MotoSkinDataList[static_cast<std::size_t>(id - 1)].open);
  EXPECT_EQ(pm->cache.curMotoSkinId, id);
  EXPECT_FALSE(panel->openClose->IsOpen);
  EXPECT_EQ(resumed, 1);
}

TEST_F(SkinResultPanelTest, DecliningGrantsNothingAndResumes) {
  Fill();
  panel->noThanksBtn->Press();
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(pm->cache.curMotoSkinId, 1);
  int open = 0;
  // Adds each flag as 0 or 1. The total of 1 is the bike owned from the start, so declining opened
  // none.
  for (auto& s : pm->cache.MotoSkinDataList) open += s.open;
  EXPECT_EQ(open, 1);
}

TEST_F(SkinResultPanelTest, NothingLeftToOfferLeavesOnlyNoThanks) {
  // Must come before Fill(), which opens the panel, so that no locked bike is left when it looks
  // for an offer.
  for (auto& s : pm->cache.MotoSkinDataList) s.open = true;
  Fill();
  EXPECT_FALSE(panel->Offer().has_value());
  EXPECT_FALSE(Shown(panel->adsBtn.get()));
  panel->noThanksBtn->Press();
  EXPECT_EQ(resumed, 1);
}

}  // namespace
}  // namespace screens_test
