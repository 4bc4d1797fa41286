// The small pieces: the swipe tip's swing and its return after three seconds untouched, the test
// overlay's black cover, the flag grid, the level's start panel and the back control.
#include <gtest/gtest.h>

#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "game/core/LevelManager.h"
#include "game/screens/BackToMainPanel.h"
#include "game/screens/BluePrint.h"
#include "game/screens/FlagSelectPanel.h"
#include "game/screens/MoveTips.h"
#include "game/screens/testUI.h"
#include "game/ui/MainSceneUIManager.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screens_test {
namespace {

class AuxiliaryPanelsTest : public ScreensFixture {
 protected:
  bool Logged(const std::string& text) const {
    for (auto& l : logs.Lines())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(AuxiliaryPanelsTest, SwipeTipSwingsAndWaitsThreeUntouchedSeconds) {
  eng::SceneObject* root = PanelRoot("MoveTips");
  auto* tip = root->AddComponent<mc::MoveTips>();
  tip->m_Slider = Widget<eng::Slider>("Slider", root);
  root->SetActive(true);
  tip->openClose->Open();
  Seconds(0.5);
  EXPECT_NEAR(tip->m_Slider->value, 0.5f, 0.03f);
  Seconds(1.0);
  EXPECT_NEAR(tip->m_Slider->value, 0.5f, 0.03f) << "on its way back";
  tip->OnClick(true, {100.f, 100.f}, true);
  EXPECT_FALSE(tip->Touching()) << "a touch over the UI is no touch";
  tip->OnClick(true, {100.f, 100.f}, false);
  EXPECT_TRUE(tip->Touching());
  Seconds(10);
  EXPECT_FLOAT_EQ(tip->Countdown(), 3.f) << "held: the countdown waits";
  tip->OnClick(false, {100.f, 100.f}, false);
  Seconds(2.05);
  EXPECT_FLOAT_EQ(tip->Countdown(), 1.f);
  Seconds(1);
  EXPECT_LE(tip->Countdown(), 0.f);
  tip->openClose->ClosePanel();
  const float left = tip->Countdown();
  Seconds(3);
  EXPECT_FLOAT_EQ(tip->Countdown(), left) << "closed: no ticks";
}

TEST_F(AuxiliaryPanelsTest, TestOverlayCoversInHalfASecondAndClearsInOne) {
  eng::SceneObject* o = Node("testUI", world.CreateObject("Canvas"));
  o->SetActive(false);
  auto* overlay = o->AddComponent<mc::testUI>();
  overlay->messge = Widget<eng::Text>("Message", o);
  overlay->window = Node("Window", o);
  overlay->blackBg = Widget<eng::RawImage>("Black", o);
  overlay->reGameBtn = Widget<eng::Button>("Restart", overlay->window.get());
  o->SetActive(true);
  Frames(1);
  EXPECT_FALSE(overlay->window->activeSelf());
  overlay->OnGameOver(false);
  EXPECT_EQ(overlay->messge->text, "失败");
  overlay->reGameBtn->Press();
  EXPECT_FALSE(overlay->window->activeSelf());
  Seconds(0.5);
  EXPECT_FLOAT_EQ(overlay->blackBg->color.w, 1.f);
  Seconds(2);
  EXPECT_FLOAT_EQ(overlay->blackBg->color.w, 1.f) << "stays until the new race is ready";
  overlay->ReLoadGameOver(true);
  Seconds(0.5);
  EXPECT_NEAR(overlay->blackBg->color.w, 0.5f, 0.02f);
  Seconds(0.55);
  EXPECT_FLOAT_EQ(overlay->blackBg->color.w, 0.f);
}

TEST_F(AuxiliaryPanelsTest, FlagGridReportsTheClickedFlag) {
  eng::SceneObject* root = PanelRoot("Flags");
  auto* panel = root->AddComponent<mc::FlagSelectPanel>();
  eng::SceneObject* grid = Node("Grid", root);
  eng::SceneObject* item = Node("Flag", grid);
  item->SetActive(false);
  auto* flag = item->AddComponent<mc::FlagItem>();
  flag->flagIcon = item->AddComponent<eng::UiImage>();
  item->AddComponent<eng::Button>();
  panel->flagItem = flag;
  panel->grid = grid->transform();
  root->SetActive(true);
  std::string picked;
  panel->SetFlags({"flag_cn", "flag_fr", "flag_br"}, [&](const std::string& s) { picked = s; });
  ASSERT_EQ(panel->Items().size(), 3u);
  panel->Items()[1]->flagIcon->GetComponent<eng::Button>()->Press();
  EXPECT_EQ(picked, "flag_fr");
}

TEST_F(AuxiliaryPanelsTest, LevelStartPanelAndBackControl) {
  eng::SceneObject* level = world.CreateObject("Level");
  level->SetActive(false);
  level->AddComponent<mc::BluePrint>()->activePanel = mc::PanelType::ChestBoxPanel;
  level->SetActive(true);
  mc::LevelManager::Instance()->LevelStartEvent.Raise();
  EXPECT_TRUE(Logged("panelType ChestBoxPanel config not found!")) << "asks the panel manager for its panel";

  eng::SceneObject* routerObj = world.CreateObject("Router");
  routerObj->SetActive(false);
  routerObj->AddComponent<mc::MainSceneUIManager>()->systemMainPanelConfigList = {
      {mc::SystemType::None, mc::PanelType::MainPanel, false}};
  routerObj->SetActive(true);
  eng::SceneObject* back = Node("Back", routerObj);
  back->SetActive(false);
  back->AddComponent<eng::Button>();
  back->AddComponent<mc::BackToMainPanel>();
  back->SetActive(true);
  logs.Clear();
  back->GetComponent<eng::Button>()->Press();
  EXPECT_TRUE(Logged("panelType MainPanel config not found!")) << "goes back through the router";
}

}  // namespace
}  // namespace screens_test
