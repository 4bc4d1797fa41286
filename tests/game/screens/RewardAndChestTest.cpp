// The daily reward calendar on an injected clock (a claim a day, across midnight, the clock set
// back, the countdown turning into a claim while open), the chest screen's draw and chests, and
// the main-scene router the back buttons use.
#include <gtest/gtest.h>

#include <map>

#include "game/save/LocalClock.h"
#include "game/screens/ChestBoxPanel.h"
#include "game/screens/HomeMiddleBarPanel.h"
#include "game/screens/RewardPanel.h"
#include "game/ui/AlertManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/SystemUnlockManager.h"
#include "tests/game/screens/EconomyFixture.h"

namespace screens_test {
namespace {

using mc::LocalClock;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Runs the calendar on clocks that the test moves by hand. Seconds() ticks only the game world, so
// a test first shifts the time with Wait() or by changing `now`, then ticks so that an open panel
// can refresh its countdown.
class RewardPanelTest : public EconomyFixture {
 protected:
  mc::RewardPanel* panel = nullptr;
  // Thirty seconds before midnight, so a one-minute wait crosses into the next date while almost
  // the whole day is still to run.
  LocalClock::TimePoint now = LocalClock::Make(2026, 3, 2, 23, 59, 30);
  seconds elapsed{1'000'000};  // the monotonic clock: real time, which clock changes leave alone
  // Real time passing moves both clocks; a clock change moves `now` only.
  void Wait(seconds d) {
    now += d;
    elapsed += d;
  }

  RewardPanelTest() {
    // Both hooks read the fields at each call, so a later change to `now` or `elapsed` is seen
    // without setting the hook again.
    LocalClock::SetNow([this] { return now; });
    LocalClock::SetElapsed([this] { return elapsed; });
    Load();
    eng::SceneObject* root = PanelRoot("RewardPanel");
    panel = root->AddComponent<mc::RewardPanel>();
    eng::SceneObject* group = Node("Calendar", root);
    eng::SceneObject* row = Node("Item", group);
    // The row is the template for the calendar rows, so it stays inactive itself; its widgets are
    // still wired here because the panel takes it as itemPrefab.
    row->SetActive(false);
    auto* item = row->AddComponent<mc::RewardItem>();
    item->coinObj = Node("Coin", row);
    item->coinNum = Widget<eng::Text>("CoinNum", item->coinObj.get());
    item->hammerObj = Node("Hammer", row);
    item->hammerNum = Widget<eng::Text>("HammerNum", item->hammerObj.get());
    item->bombObj = Node("Bomb", row);
    item->today = Node("Today", row);
    item->received = Node("Received", row);
    panel->itemPrefab = item;
    panel->itemGroup = group->transform();
    panel->getBtn = Widget<eng::Button>("Get", root);
    panel->timeLabel = Widget<eng::Text>("Time", root);
    panel->countDown = Node("CountDown", root);
    panel->goldLabel = Widget<eng::Text>("Gold", root);
    root->SetActive(true);
  }
  // The clock hooks capture this fixture and are set through static functions, so they must be
  // dropped here or a later test would call into a destroyed object.
  ~RewardPanelTest() override {
    LocalClock::SetNow(nullptr);
    LocalClock::SetElapsed(nullptr);
  }
  // Closes first when the panel is open, so that Open() starts from a closed panel and the display
  // is built for the current clocks.
  void Reopen() {
    if (panel->openClose->IsOpen) panel->openClose->ClosePanel();
    panel->openClose->Open();
  }
  // One character per calendar row: 'x' received, 'o' today's, '.' neither. Received is tested
  // first, so a row with both marks reads 'x'. "xo." means the first reward is taken and the
  // second is on offer.
  std::string Rows() const {
    std::string out;
    for (auto& i : panel->Items()) out += i->received->activeSelf() ? 'x' : i->today->activeSelf() ? 'o' : '.';
    return out;
  }
};

TEST_F(RewardPanelTest, OneClaimADayCountedFromTheClaimNotFromMidnight) {
  Reopen();
  ASSERT_EQ(panel->Items().size(), 3u);
  EXPECT_EQ(panel->Items()[2]->hammerNum->text, "1");
  EXPECT_EQ(Rows(), "o..");
  EXPECT_TRUE(Shown(panel->getBtn.get()));
  EXPECT_EQ(panel->timeLabel->text, "00:00:00");
  EXPECT_FALSE(panel->countDown->activeSelf());

  panel->getBtn->Press();
  EXPECT_EQ(pm->cache.Moneys, 100);
  EXPECT_EQ(panel->goldLabel->text, "100");
  EXPECT_EQ(Rows(), "x..");
  EXPECT_FALSE(Shown(panel->getBtn.get()));
  EXPECT_TRUE(panel->countDown->activeSelf());

  // Past midnight: another date, not another day.
  Wait(minutes(1));
  // The world ticks for a second but the injected clocks stand still, so the label shows exactly
  // 24:00:00 less the one minute waited.
  Seconds(1);
  EXPECT_EQ(panel->timeLabel->text, "23:59:00");
  Reopen();
  EXPECT_FALSE(Shown(panel->getBtn.get()));
  // Calls the handler directly, past the hidden button: the claim itself has to refuse, and the
  // money stays at 100.
  panel->OnClickGetReward();  // even pressed behind the display's back
  EXPECT_EQ(pm->cache.Moneys, 100);

  // The day runs out while the calendar is open: the claim is offered at the next tick.
  Wait(hours(23) + minutes(59));
  // 1 min + 23 h 59 min is exactly 24 h since the claim, so this also checks that the boundary
  // itself counts as due.
  Seconds(1);
  EXPECT_TRUE(Shown(panel->getBtn.get()));
  EXPECT_EQ(Rows(), "xo.");
  panel->getBtn->Press();
  // The second row pays 200 on top of the first 100.
  EXPECT_EQ(pm->cache.Moneys, 300);
}

TEST_F(RewardPanelTest, ClockSetBackWaitsADayFromNow) {
  Reopen();
  panel->getBtn->Press();
  // Only the wall clock moves; `elapsed` stays, which is how a changed clock differs from time
  // passing.
  now -= hours(3);
  Reopen();
  EXPECT_FALSE(Shown(panel->getBtn.get()));
  // The wait starts over at one full day. Counting from the recorded claim time would give 27
  // hours instead.
  EXPECT_EQ(panel->timeLabel->text, "24:00:00");
  Wait(hours(23) + minutes(59) + seconds(59));
  Seconds(1);
  EXPECT_EQ(panel->timeLabel->text, "00:00:01");
  EXPECT_EQ(pm->cache.Moneys, 100);
}

// The calendar and the home bar are separate panels here, so the badge has to follow a claim made
// in the other one.
TEST_F(RewardPanelTest, TheSideBarBadgeShowsWhileAClaimIsDue) {
  eng::SceneObject* root = PanelRoot("MiddleBar");
  auto* side = root->AddComponent<mc::HomeMiddleBarPanel>();
  side->rewardReady = Node("RewardReady", root);
  side->rewardReady->SetActive(false);
  root->SetActive(true);
  side->openClose->Open();
  EXPECT_TRUE(Shown(side->rewardReady.get())) << "never claimed: due at once";

  Reopen();
  panel->getBtn->Press();
  // Slightly more than a second, so that a once-a-second refresh is sure to have run.
  Seconds(1.1);
  EXPECT_FALSE(Shown(side->rewardReady.get())) << "claimed: off within a second";

  // The day runs out while the home screen shows: the badge comes back on its own.
  Wait(hours(23) + minutes(59) + seconds(59));
  // 23:59:59 after the claim the badge must still be off; the one-second wait that follows
  // completes the 24 hours and turns it on.
  Seconds(1.1);
  EXPECT_FALSE(Shown(side->rewardReady.get()));
  Wait(seconds(1));
  Seconds(1.1);
  EXPECT_TRUE(Shown(side->rewardReady.get()));

  // A clock set back after a claim keeps it off when the bar opens again.
  panel->getBtn->Press();
  now -= hours(5);
  side->openClose->ClosePanel();
  side->openClose->Open();
  EXPECT_FALSE(Shown(side->rewardReady.get()));
}

class ChestBoxTest : public ScreensFixture {
 protected:
  mc::ChestBoxPanel* panel = nullptr;

  ChestBoxTest() {
    eng::SceneObject* root = PanelRoot("ChestBoxPanel");
    panel = root->AddComponent<mc::ChestBoxPanel>();
    eng::SceneObject* grid = Node("Grid", root);
    eng::SceneObject* chest = Node("Chest", grid);
    chest->AddComponent<eng::Button>();
    auto* item = chest->AddComponent<mc::ChestBoxItem>();
    item->itemNum = Widget<eng::Text>("Num", chest);
    item->coinIcon = "coin";
    item->bombIcon = "bomb";
    item->hammerIcon = "hammer";
    // An atlas: each prize its own part of the texture.
    item->coinUv = {0, 0, 0.5f, 0.5f};
    item->bombUv = {0.5f, 0, 1, 0.5f};
    item->hammerUv = {0, 0.5f, 0.5f, 1};
    item->cardItemImg = Widget<eng::UiImage>("Prize", chest);
    item->closedObj = Node("Closed", chest);
    panel->itemObj = item;
    panel->goldLabel = Widget<eng::Text>("Gold", root);
    panel->addKeyBtnObj = Node("AddKeys", root);
    panel->adsAddKeysBtn = Widget<eng::Button>("Ads", panel->addKeyBtnObj.get());
    panel->closeBtn = Widget<eng::Button>("Close", root);
    root->SetActive(true);
  }
};

// Checks the prize limits on fixed rolls first, then the shares over many random ones.
TEST_F(ChestBoxTest, DrawSharesAndBoundaries) {
  EXPECT_EQ(mc::ChestBoxItem::PrizeOf(69), mc::BonusType::Coin);
  EXPECT_EQ(mc::ChestBoxItem::PrizeOf(70), mc::BonusType::Bomb);
  EXPECT_EQ(mc::ChestBoxItem::PrizeOf(84), mc::BonusType::Bomb);
  EXPECT_EQ(mc::ChestBoxItem::PrizeOf(85), mc::BonusType::Hammer);
  // A fixed seed makes the sampled shares the same on every run, so the tolerance cannot fail by
  // chance now and then.
  world.random() = eng::Random(2026);
  constexpr int kDraws = 20000;
  std::map<mc::BonusType, int> n;
  for (int i = 0; i < kDraws; ++i) {
    const int r = mc::ChestBoxItem::Roll();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 100);
    ++n[mc::ChestBoxItem::PrizeOf(r)];
  }
  // Rolls 1 … 69 pay money, 70 … 84 a bomb, 85 … 100 a hammer.
  EXPECT_NEAR(n[mc::BonusType::Coin] / double(kDraws), 0.69, 0.015);
  EXPECT_NEAR(n[mc::BonusType::Bomb] / double(kDraws), 0.15, 0.015);
  EXPECT_NEAR(n[mc::BonusType::Hammer] / double(kDraws), 0.16, 0.015);
}

// Follows one visit from the chests appearing to the panel closing. The steps build on each other:
// the money is compared with the sum gathered while opening, and the close is judged from a
// freshly cleared log.
TEST_F(ChestBoxTest, NineChestsAppearAndEachOpensOnce) {
  world.random() = eng::Random(1);
  panel->openClose->OpenPanel(mc::PanelType::MainPanel);
  ASSERT_EQ(panel->Items().size(), 9u);
  auto shown = [&] {
    int k = 0;
    for (auto& c : panel->Items()) k += c->gameObject()->activeSelf();
    return k;
  };
  Frames(1);
  EXPECT_EQ(shown(), 1);
  Seconds(1);
  EXPECT_EQ(shown(), 9);
  EXPECT_FALSE(Shown(panel->closeBtn.get()));

  int expected = 0;
  for (auto& chest : panel->Items()) {
    chest->gameObject()->GetComponent<eng::Button>()->Press();
    chest->gameObject()->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(chest->itemNum->text, "+" + std::to_string(chest->BonusNum()));
    EXPECT_FALSE(chest->closedObj->activeSelf()) << "the closed chest gives way to its prize";
    const mc::BonusType t = chest->Type();
    EXPECT_EQ(chest->cardItemImg->uvRect,
              t == mc::BonusType::Coin ? chest->coinUv : t == mc::BonusType::Bomb ? chest->bombUv : chest->hammerUv);
    if (chest->Type() == mc::BonusType::Coin) {
      EXPECT_GE(chest->BonusNum(), 50);
      EXPECT_LE(chest->BonusNum(), 80);
      EXPECT_EQ(chest->cardItemImg->sprite, "coin");
      expected += chest->BonusNum();
    } else {
      EXPECT_EQ(chest->BonusNum(), 1);
    }
  }
  EXPECT_EQ(pm->cache.Moneys, 0) << "paid a second after each chest opens";
  Seconds(1.1);
  EXPECT_EQ(pm->cache.Moneys, expected);
  EXPECT_EQ(panel->goldLabel->text, std::to_string(expected));

  panel->adsAddKeysBtn->Press();
  VideoWatched();
  EXPECT_FALSE(panel->addKeyBtnObj->activeSelf());
  EXPECT_TRUE(panel->AdsLooked());
  logs.Clear();
  panel->openClose->ClosePanel();
  bool reopened = false;
  for (auto& l : logs.Lines()) reopened |= l.text.find("MainPanel") != std::string::npos;
  EXPECT_TRUE(reopened) << "closing asks the panel manager for the main panel";
}

class RouterTest : public ScreensFixture {
 protected:
  mc::SystemUnlockManager* unlock = nullptr;
  mc::MainSceneUIManager* router = nullptr;
  RouterTest() {
    unlock = gm->GetManager<mc::SystemUnlockManager>();
    eng::SceneObject* o = world.CreateObject("MainSceneUIManager");
    o->SetActive(false);
    router = o->AddComponent<mc::MainSceneUIManager>();
    router->systemMainPanelConfigList = {{mc::SystemType::None, mc::PanelType::MainPanel, false},
                                         {mc::SystemType::Signin, mc::PanelType::RewardPanel, false}};
    o->SetActive(true);
  }
  bool Logged(const std::string& text) const {
    for (auto& l : logs.Lines())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(RouterTest, LockedSystemsTellAndOpenSystemsOpenTheirPanel) {
  std::vector<std::pair<mc::SystemType, bool>> changes;
  unlock->SystemUnlockStateChangEvent.Subscribe(
      this, [&](mc::SystemType t, bool on) { changes.emplace_back(t, on); });
  router->OpenTargetSystem(mc::SystemType::None);
  EXPECT_TRUE(Logged("panelType MainPanel config not found!")) << "None opens the main panel's row";

  router->OpenTargetSystem(mc::SystemType::Player);
  EXPECT_TRUE(Logged("can not found System  Player"));
  EXPECT_EQ(mc::AlertManager::Instance()->AlertTips(), "系统还未开放!");

  unlock->UpdateSystemUnLockState(mc::SystemType::Signin, true);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_pair(mc::SystemType::Signin, true));
  router->OpenTargetSystem(mc::SystemType::Signin);
  EXPECT_TRUE(Logged("panelType RewardPanel config not found!"));
  unlock->UpdateSystemUnLockState(mc::SystemType::CastleBuild, true);
  router->OpenTargetSystem(mc::SystemType::CastleBuild);
  EXPECT_TRUE(Logged("system CastleBuild default panle config not exists!"));

  unlock->OnLogin(false);
  EXPECT_FALSE(unlock->IsSystemUnlock(mc::SystemType::Signin)) << "a login locks them again";
  EXPECT_TRUE(unlock->IsSystemUnlock(mc::SystemType::None));
}

}  // namespace
}  // namespace screens_test
