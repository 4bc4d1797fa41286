// The result screen: the payouts of the win view and when they are paid, the rewarded-video
// triple payout, and the lose view's restart.
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "game/screens/ResultPanel.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screens_test {
namespace {

using mc::ResultPanel;

// Each level above 1 adds 5 percent to the bonus. Level 3 gives 137 x 1.10 = 150.7, paid as 151,
// and level 21 doubles 100 to 200. The video payout is three times the scaled bonus, also rounded
// up, and a bonus of zero stays zero at a higher level.
TEST(ResultPayout, BonusUpgradeScalesThePayoutAndRoundsUp) {
  struct Case {
    int bonus, bonusPlusLevel, plain, withAds;
  } cases[] = {
      {137, 1, 137, 411},  {137, 3, 151, 453},  // 150.7 and 452.1 rounded up
      {10, 3, 11, 33},                          // exactly 11 and 33: no binary fraction may push them up
      {100, 21, 200, 600}, {0, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bonus " << c.bonus << ", level " << c.bonusPlusLevel);
    EXPECT_EQ(ResultPanel::BonusMoney(c.bonus, c.bonusPlusLevel), c.plain);
    EXPECT_EQ(ResultPanel::AdsBonusMoney(c.bonus, c.bonusPlusLevel), c.withAds);
  }
}

// Builds a result screen holding both views, and the coin flight that carries its payout. The
// tests drive it with game time: Seconds moves the progress tween, the delayed continue button and
// the coins, while the raised list of the base fixture shows which payment or level-up came first.
class ResultPanelTest : public ScreensFixture {
 protected:
  ResultPanel* panel = nullptr;
  eng::SceneObject* root = nullptr;
  eng::SceneObject* coins = nullptr;

  ResultPanelTest() {
    // The coins fly outside the screen, so they keep going once it has closed.
    mc::EffParticleMove* fly = CoinFlight();
    // The flight's own object, created inactive; its active flag is what CoinsFlying reads.
    coins = fly->gameObject();

    root = PanelRoot("ResultPanel");
    panel = root->AddComponent<ResultPanel>();
    panel->WinNode = Node("Win", root);
    panel->LoseNode = Node("Lose", root);
    panel->bonusBox = Widget<eng::RectTransform>("BonusBox", root);
    Node("Coin", panel->bonusBox->gameObject());
    panel->totalBonusLabel = Widget<eng::Text>("Total", panel->bonusBox->gameObject());
    panel->reStartGameBtn = Widget<eng::Button>("Restart", panel->LoseNode.get());
    panel->adsBaseNode = Node("Ads", panel->WinNode.get());
    panel->adsGetBonusBtn = Widget<eng::Button>("AdsBtn", panel->adsBaseNode.get());
    panel->adsBtnBonusLabel = Widget<eng::Text>("AdsLabel", panel->adsBaseNode.get());
    panel->noThanksBtn = Widget<eng::Button>("NoThanks", panel->WinNode.get());
    panel->motoImgNode = Node("Moto", panel->WinNode.get());
    panel->skinImgNode = Node("Skin", panel->WinNode.get());
    panel->motoFill = Widget<eng::UiImage>("MotoFill", panel->motoImgNode.get());
    panel->skinFill = Widget<eng::UiImage>("SkinFill", panel->skinImgNode.get());
    panel->progressFill = Widget<eng::UiImage>("Progress", panel->WinNode.get());
    panel->skinProgressLabel = Widget<eng::Text>("ProgressLabel", panel->WinNode.get());
    panel->skinTypeLabel = Widget<eng::Text>("TypeLabel", panel->WinNode.get());
    // The payout hangs on this flight: the tests see money arrive after the coins land, not when a
    // button is pressed.
    panel->getMoneyEff = fly;
    root->SetActive(true);
  }

  // The bonus and the win flag must be set before Open, because the panel picks its view and fills
  // in its payout labels while opening.
  void OpenWin(int bonus) {
    results->normalBonus = bonus;
    battle->isWin = true;
    panel->openClose->Open();
  }
  // The progress tween (1.5 s), then the continue button 1.5 s after the offer.
  void UntilContinueOffered() { Seconds(3.2); }
  bool CoinsFlying() const { return coins->activeSelf(); }
};

// Follows the whole win view in order: progress, offers, continue button, coins, money, level. The
// bonus of 137 at upgrade level 3 becomes 151, so 1000 grows to 1151.
TEST_F(ResultPanelTest, NoThanksPaysTheScaledBonusWhenTheCoinsArriveThenLevelsUp) {
  pm->cache.bonusPlusLevel = 3;
  pm->cache.Moneys = 1000;
  pm->skinBonusType = mc::SkinBonusType::CharaSkin;
  OpenWin(137);
  EXPECT_TRUE(Shown(panel->WinNode.get()));
  EXPECT_FALSE(Shown(panel->LoseNode.get()));
  // The texts are already filled in at opening, although the objects that carry them are still
  // hidden.
  EXPECT_EQ(panel->totalBonusLabel->text, "151");
  EXPECT_EQ(panel->adsBtnBonusLabel->text, "453");
  EXPECT_EQ(panel->skinTypeLabel->text, "新皮肤");
  // The bonus and both offers wait for the skin progress.
  EXPECT_FALSE(Shown(panel->totalBonusLabel.get()));
  EXPECT_FALSE(Shown(panel->adsBaseNode.get()));
  EXPECT_FALSE(Shown(panel->noThanksBtn.get()));

  // Just past the 1.5 s progress tween: one win has added 0.2 to the skin progress and the video
  // offer is out, but the continue button is still held back.
  Seconds(1.6);
  EXPECT_FLOAT_EQ(pm->cache.curFreeSkinProgress, 0.2f);
  EXPECT_EQ(panel->skinProgressLabel->text, "20.0%");
  EXPECT_TRUE(Shown(panel->totalBonusLabel.get()));
  EXPECT_TRUE(Shown(panel->adsBaseNode.get()));
  EXPECT_FALSE(Shown(panel->noThanksBtn.get()));
  Seconds(1.6);
  ASSERT_TRUE(Shown(panel->noThanksBtn.get()));

  // Drops whatever was recorded so far, so that the list below holds only what the button caused.
  raised.clear();
  panel->noThanksBtn->Press();
  EXPECT_FALSE(panel->openClose->IsOpen);
  // Leaving the win view switches the next skin progress from the character skin to the mount.
  EXPECT_EQ(pm->skinBonusType, mc::SkinBonusType::MotoSkin);
  EXPECT_TRUE(CoinsFlying());
  EXPECT_TRUE(raised.empty()) << "paid before the coins arrived";
  Seconds(3);
  EXPECT_FALSE(CoinsFlying());
  // Order matters here: money first, then the level. The recorder reads cache.Level inside the
  // event handler, so "level 2" also proves that the cache was updated before the event was
  // raised.
  EXPECT_EQ(raised, (std::vector<std::string>{"money 1151", "level 2"}));
}

// The bonus is unscaled at the starting upgrade level, so the triple payout is 3 x 137 = 411, and
// 5 + 411 = 416. Unlike the continue button, this path raises the level before the money arrives.
TEST_F(ResultPanelTest, WatchedVideoPaysThreeTimesAfterTheLevelUpAndFailureLeavesTheScreen) {
  pm->cache.Moneys = 5;
  OpenWin(137);
  UntilContinueOffered();

  panel->adsGetBonusBtn->Press();
  ASSERT_EQ(VideoRequests(), 1);
  VideoFailed();
  // As long as a coin flight is given elsewhere, so a payment wrongly started by the failed video
  // would have landed by now.
  Seconds(3);
  EXPECT_TRUE(panel->openClose->IsOpen);
  EXPECT_TRUE(Shown(panel->adsGetBonusBtn.get()));
  EXPECT_TRUE(Shown(panel->noThanksBtn.get()));
  EXPECT_EQ(pm->cache.Moneys, 5);
  EXPECT_EQ(pm->cache.Level, 1);

  panel->adsGetBonusBtn->Press();
  // The count covers all requests since the test began, so 2 means the failed attempt left the
  // button able to ask again.
  ASSERT_EQ(VideoRequests(), 2);
  raised.clear();
  VideoWatched();
  EXPECT_FALSE(panel->openClose->IsOpen);
  Seconds(3);
  EXPECT_EQ(raised, (std::vector<std::string>{"level 2", "money 416"}));
}

// Both buttons are pressed while the video is still pending. Only the continue button may pay: 100
// once and one level. A late answer that still counted would add another 300 or push the level to
// 3.
TEST_F(ResultPanelTest, AVideoAnsweredAfterTheScreenWasLeftPaysNothingMore) {
  OpenWin(100);
  UntilContinueOffered();
  panel->adsGetBonusBtn->Press();
  panel->noThanksBtn->Press();
  VideoWatched();
  Seconds(3);
  EXPECT_EQ(pm->cache.Moneys, 100);
  EXPECT_EQ(pm->cache.Level, 2);
}

TEST_F(ResultPanelTest, AFullSkinBarWaitsForTheSkinRewardBeforeOfferingThePayout) {
  pm->skinBonusType = mc::SkinBonusType::MotoSkin;
  // One win adds 0.2, so 0.8 fills the bar exactly and triggers the skin reward.
  pm->cache.curFreeMotoSkinProgress = 0.8f;
  int rewards = 0;
  pm->SkinBonusGetEvent.Subscribe(this, [&](mc::SkinBonusType t) {
    EXPECT_EQ(t, mc::SkinBonusType::MotoSkin);
    ++rewards;
  });
  OpenWin(50);
  EXPECT_EQ(panel->skinTypeLabel->text, "新坐骑");
  // Long enough for the tween and the continue delay of an ordinary win, so offers that are still
  // hidden are being held back by the reward.
  Seconds(3.2);
  EXPECT_EQ(rewards, 1);
  // The stored progress starts over at zero while the label keeps showing the full bar.
  EXPECT_EQ(pm->cache.curFreeMotoSkinProgress, 0.f);
  EXPECT_EQ(panel->skinProgressLabel->text, "100.0%");
  EXPECT_FALSE(Shown(panel->adsBaseNode.get()));
  EXPECT_FALSE(Shown(panel->totalBonusLabel.get()));

  pm->SkinResultCallBack();  // the skin reward screen hands back
  // No frame runs between the callback and these checks: the offers appear within the call itself.
  EXPECT_TRUE(Shown(panel->adsBaseNode.get()));
  EXPECT_TRUE(Shown(panel->totalBonusLabel.get()));
}

// A coin burst with no live particle never arrives; the payout and the level-up still come,
// in the order each button promises.
struct EmptyBurstCase {
  const char* what;
  // Chooses the button: true watches the video, false declines it.
  bool video;
  // The events expected after the press, in order, as the base fixture writes them.
  std::vector<std::string> raised;
};
// Runs the same scenario for both buttons, because each has its own order of money and level.
class EmptyCoinBurst : public ResultPanelTest, public ::testing::WithParamInterface<EmptyBurstCase> {};

TEST_P(EmptyCoinBurst, StillPaysAndLevelsUp) {
  const EmptyBurstCase& c = GetParam();
  // Set before the screen opens, so that the flight started by the button finds nothing to
  // collect.
  coins->GetComponent<eng::ParticleSystem>()->main.maxParticles = 0;
  OpenWin(100);
  UntilContinueOffered();
  raised.clear();
  if (c.video) {
    panel->adsGetBonusBtn->Press();
    VideoWatched();
  } else {
    panel->noThanksBtn->Press();
  }
  Seconds(3);
  // The warning shows that the empty flight was really taken; without it the order below could
  // come from ordinary coins.
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "collect particles count is zero!"));
  EXPECT_EQ(raised, c.raised);
}

// Both cases start with no money at upgrade level 1, so a bonus of 100 pays 100 plain and 300 with
// the video. The generator turns the what field into the test name.
INSTANTIATE_TEST_SUITE_P(
    Buttons, EmptyCoinBurst,
    ::testing::Values(EmptyBurstCase{"NoThanks", false, {"money 100", "level 2"}},
                      EmptyBurstCase{"Video", true, {"level 2", "money 300"}}),
    [](const auto& info) { return std::string(info.param.what); });

// The plain continue button shows 1.5 s of game time after the advertisement offer, not a frame
// sooner or later, and slow motion stretches the wait. Frames of 1/64 s keep the clock exact in
// float, so the button is due exactly on a frame and must show in that frame. The offer's frame
// reads the game clock before the clock has stepped that frame, so 1.5 s (96 frames) of clock end
// 95 frames after the offer is seen.
struct NoThanksDelayCase {
  float timeScale;
  int framesAfterOffer;
  bool shown;
};
class NoThanksDelay : public ResultPanelTest, public ::testing::WithParamInterface<NoThanksDelayCase> {
 protected:
  static constexpr double kExactFrame = 1.0 / 64.0;
};

TEST_P(NoThanksDelay, ShowsTheButtonOnlyOnceTheDelayHasPassed) {
  const NoThanksDelayCase& c = GetParam();
  mc::TimeManager::Instance()->SetLogicTimeScale(c.timeScale);
  OpenWin(100);
  for (int i = 0; i < 1000 && !Shown(panel->adsBaseNode.get()); ++i) world.Tick(kExactFrame);
  ASSERT_TRUE(Shown(panel->adsBaseNode.get())) << "the offer never came";
  ASSERT_FALSE(Shown(panel->noThanksBtn.get())) << "the offer comes first";
  for (int i = 0; i < c.framesAfterOffer; ++i) world.Tick(kExactFrame);
  EXPECT_EQ(Shown(panel->noThanksBtn.get()), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, NoThanksDelay,
    ::testing::Values(NoThanksDelayCase{1.f, 94, false}, NoThanksDelayCase{1.f, 95, true},
                      NoThanksDelayCase{0.5f, 190, false}, NoThanksDelayCase{0.5f, 191, true}),
    [](const auto& info) {
      return "Scale" + std::to_string(static_cast<int>(info.param.timeScale * 100.f)) + "Frame" +
             std::to_string(info.param.framesAfterOffer);
    });

TEST_F(ResultPanelTest, LoseViewRestartsWithoutPayingOrAdvancing) {
  pm->cache.curFreeSkinProgress = 0.4f;
  // A bonus that is not zero, so that a payment made by mistake would be visible in the money.
  results->normalBonus = 300;
  battle->isWin = false;
  panel->openClose->Open();
  EXPECT_TRUE(Shown(panel->LoseNode.get()));
  EXPECT_FALSE(Shown(panel->WinNode.get()));

  panel->reStartGameBtn->Press();
  EXPECT_FALSE(panel->openClose->IsOpen);
  // The fixture has no stage map to load, so this message from the battle manager is the sign that
  // the restart reached it.
  EXPECT_TRUE(logs.Contains("BattleManager - 没有加载到场景地图")) << "the restart asks for the next stage";
  Seconds(3);
  EXPECT_EQ(pm->cache.Moneys, 0);
  EXPECT_EQ(pm->cache.Level, 1);
  EXPECT_FLOAT_EQ(pm->cache.curFreeSkinProgress, 0.4f);
  EXPECT_FALSE(CoinsFlying());
}

}  // namespace
}  // namespace screens_test
