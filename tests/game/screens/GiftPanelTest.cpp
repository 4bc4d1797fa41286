// The gift panel: the motorbike-skin progress fill and the buttons that follow it.
#include <gtest/gtest.h>

#include "game/screens/GiftPanel.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screens_test {
namespace {

// Checks that opening the gift panel adds a tenth to the stored skin progress, and which buttons
// follow. The fixture wires a bare panel by hand; its helper stores the starting progress before
// opening, and the tests then step the clock and read the buttons, the progress and the player
// level. Below a full bar the continue button comes after the fill; past it the video offer comes
// first.
class GiftPanelTest : public ScreensFixture {
 protected:
  mc::GiftPanel* gift = nullptr;

  GiftPanelTest() {
    eng::SceneObject* root = PanelRoot("GiftPanel");
    gift = root->AddComponent<mc::GiftPanel>();
    gift->continueBtn = Widget<eng::Button>("Continue", root);
    gift->adsBtn = Widget<eng::Button>("Ads", root);
    gift->noAdsContinueBtn = Widget<eng::Button>("NoAdsContinue", root);
    gift->progressBar = Widget<eng::UiImage>("Bar", root);
    gift->progressLabel = Widget<eng::Text>("Label", root);
  }
  void Open(float progress) {
    pm->cache.curFreeMotoSkinProgress = progress;
    gift->gameObject()->SetActive(true);
    gift->openClose->Open();
  }
};

TEST_F(GiftPanelTest, BelowAFullBarOffersContinueAfterTheFill) {
  // 0.3 becomes 0.4, shown as "40.00%". At 1.1 s the fill is done but the button still waits; at
  // 2.15 s it is out.
  Open(0.3f);
  Seconds(1.1);
  EXPECT_NEAR(pm->cache.curFreeMotoSkinProgress, 0.4f, 1e-4f);
  EXPECT_EQ(gift->progressLabel->text, "40.00%");
  EXPECT_FALSE(Shown(gift->continueBtn.get()));
  Seconds(1.05);
  EXPECT_TRUE(Shown(gift->continueBtn.get()));
  EXPECT_FALSE(Shown(gift->adsBtn.get()));

  gift->continueBtn->Press();
  EXPECT_EQ(pm->cache.Level, 2);
  EXPECT_NEAR(pm->cache.curFreeMotoSkinProgress, 0.4f, 1e-4f);
  EXPECT_FALSE(gift->openClose->IsOpen);
}

TEST_F(GiftPanelTest, AFullBarOffersTheVideoFirstAndContinuingStartsOver) {
  Open(0.95f);
  Seconds(2.15);
  EXPECT_NEAR(pm->cache.curFreeMotoSkinProgress, 1.05f, 1e-4f);
  EXPECT_TRUE(Shown(gift->adsBtn.get()));
  EXPECT_FALSE(Shown(gift->noAdsContinueBtn.get()));
  EXPECT_FALSE(Shown(gift->continueBtn.get()));
  Seconds(2.05);
  ASSERT_TRUE(Shown(gift->noAdsContinueBtn.get()));

  // Declining also moves the player on to level 2, but resets the progress from 1.05 to exactly 0,
  // where the partial bar keeps its 0.4.
  gift->noAdsContinueBtn->Press();
  EXPECT_EQ(pm->cache.Level, 2);
  EXPECT_EQ(pm->cache.curFreeMotoSkinProgress, 0.f);
}

// With a full bar the video is offered first; going on without it shows two seconds later, not
// a frame sooner.
TEST_F(GiftPanelTest, GoingOnWithoutTheVideoShowsAtItsDelay) {
  Open(0.95f);
  int frames = 0;
  while (!Shown(gift->adsBtn.get()) && frames++ < 600) Frames(1);
  ASSERT_TRUE(Shown(gift->adsBtn.get()));
  struct Case {
    int frames;  // after the video offer showed
    bool shown;
  } cases[] = {{0, false}, {static_cast<int>(mc::GiftPanel::NO_ADS_CONTINUE_DELAY * 60) - 2, false},
               {static_cast<int>(mc::GiftPanel::NO_ADS_CONTINUE_DELAY * 60) + 2, true}};
  int at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    // Case frames count from the video offer and must ascend, since just the difference is run: a
    // two-second delay gives steps of 0, 118 and 4 frames.
    Frames(c.frames - at);
    at = c.frames;
    EXPECT_EQ(c.shown, Shown(gift->noAdsContinueBtn.get()));
  }
}

}  // namespace
}  // namespace screens_test
