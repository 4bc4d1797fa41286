// The main panel: the home state (zones, step dots, which bars open by level, the one-time
// contest offer), the switch to the race and to the result screen, and the shipped template.
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "app/GameSystems.h"
#include "engine/anim/AnimModule.h"
#include "engine/assets/Assets.h"
#include "engine/fx/FxModule.h"
#include "engine/ui/UiModule.h"
#include "game/screens/GameStepPanel.h"
#include "game/screens/HomePanel.h"
#include "game/screens/ResultPanel.h"
#include "game/ui/HUDTextBar.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screens_test {
namespace {

using mc::HomePanel;
using mc::OpenClosePanel;

// Tests the main panel as the hub that opens and closes the other bars as the player level and the
// race change. One fixture wires a bare panel with placeholder sprites and plain open/close bars,
// which keeps the level rules and race events easy to see. The second instantiates the shipped
// template from the asset catalog and plays a won race through the real screens. Both set the
// player cache and map zone before opening the panel, because the home state is worked out at that
// point.
class HomePanelTest : public ScreensFixture {
 protected:
  HomePanel* panel = nullptr;

  HomePanelTest() {
    eng::SceneObject* root = PanelRoot("HomePanel");
    panel = root->AddComponent<HomePanel>();
    panel->m_TopBar = Bar("TopBar", root);
    panel->m_AttributeBar = Bar("AttributeBar", root);
    panel->m_RightBar = Bar("RightBar", root);
    panel->m_LeftBar = Bar("LeftBar", root);
    panel->GamePanel = Bar("GamePanel", root);
    panel->ResultPanel = Bar("ResultPanel", root);
    panel->ModeUnLockPanel = Bar("ModeUnLock", root);
    eng::SceneObject* dots = Node("Dots", root);
    for (const char* name : {"Dot0", "Dot1", "Dot2", "Dot3", "Dot4"}) {
      auto* dot = Widget<eng::UiImage>(name, dots);
      // The panel is handed sprites for the current and the coming step but none for a finished
      // one. That look is the sprite the dots start with, so it has to be in place before the
      // panel first opens.
      dot->sprite = "done";
      panel->steps.push_back(dot);
    }
    panel->curStepSprite = "current";
    panel->defaultStepSprite = "todo";
    panel->zones = {"zone1", "zone2", "zone3", "zone4", "zone5"};
    panel->curZoneImg = Widget<eng::UiImage>("CurZone", root);
    panel->nextZoneImg = Widget<eng::UiImage>("NextZone", root);
    // Activated last, once the fields are wired.
    root->SetActive(true);
  }
  OpenClosePanel* Bar(const char* name, eng::SceneObject* parent) {
    return Node(name, parent)->AddComponent<OpenClosePanel>();
  }
  std::string Dots() const {
    std::string out;
    // One letter a dot: x is finished, o is current, and a point stands for anything else, so
    // level 2 reads "xo...".
    for (auto& d : panel->steps) out += d->sprite == "done" ? 'x' : d->sprite == "current" ? 'o' : '.';
    return out;
  }
};

TEST_F(HomePanelTest, HomeStateFollowsLevelAndZone) {
  struct Case {
    int level;
    mc::MapType zone;
    std::string dots, curZone, nextZone;
    bool attributeBar, modeBar;
  } cases[] = {
      {1, mc::MapType::Zone1, "o....", "zone1", "zone2", false, false},
      {2, mc::MapType::Zone2, "xo...", "zone2", "zone3", true, false},
      {5, mc::MapType::Zone5, "xxxxo", "zone5", "zone1", true, false},
      {7, mc::MapType::none, "xo...", "zone1", "zone2", true, true},
      {11, mc::MapType::Zone3, "o....", "zone3", "zone4", true, true},
  };
  // The current dot is (level - 1) % 5: level 7 gives index 1, and level 11 starts a new round at
  // 0. The next zone wraps from the fifth to the first, and no zone counts as the first. The order
  // matters too: level 1 paints dot 0 as current, and level 2 needs its finished sprite back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    pm->cache.Level = c.level;
    pm->CurMapType = c.zone;
    panel->openClose->Open();
    EXPECT_EQ(Dots(), c.dots);
    EXPECT_EQ(panel->curZoneImg->sprite, c.curZone);
    EXPECT_EQ(panel->nextZoneImg->sprite, c.nextZone);
    EXPECT_TRUE(panel->m_TopBar->IsOpen);
    EXPECT_TRUE(panel->m_RightBar->IsOpen);
    EXPECT_EQ(panel->m_AttributeBar->IsOpen, c.attributeBar);
    EXPECT_EQ(panel->m_LeftBar->IsOpen, c.modeBar);
    panel->openClose->ClosePanel();
    // Closed explicitly so that the next case starts with the mode bar shut; otherwise level 11
    // could pass on the bar left open by level 7.
    panel->m_LeftBar->ClosePanel();
  }
}

TEST_F(HomePanelTest, ContestIsOfferedOnceOnLevelSixAndThatIsSavedAtOnce) {
  mc::CacheResource::CheckCacheDir(true);  // the shipped mode: one database file
  gm->saveInOne = true;
  pm->cache.Level = 6;
  panel->openClose->Open();
  EXPECT_TRUE(panel->ModeUnLockPanel->IsOpen);
  EXPECT_TRUE(pm->cache.contestUnLock);
  // The save gets a single frame to reach the disk; that is what "at once" means here.
  Frames(1);
  // Emptying the in-memory store forces the check below to read what the file really holds.
  mc::CacheResource::_data.clear();
  ASSERT_TRUE(mc::CacheResource::LoadDB());
  const auto text = mc::CacheResource::Load(mc::PlayerManager::SaveKey);
  ASSERT_TRUE(text) << "nothing on disk";
  EXPECT_NE(text->find("\"contestUnLock\":true"), std::string::npos) << *text;
  panel->ModeUnLockPanel->ClosePanel();
  // The level is still 6 when home comes back, so just the saved flag can hold the offer back.
  battle->RestartGameEvent.Raise();
  EXPECT_FALSE(panel->ModeUnLockPanel->IsOpen);
}

TEST_F(HomePanelTest, RaceOpensTheHudAndItsEndTheResultScreen) {
  pm->cache.Level = 3;
  panel->openClose->Open();
  battle->GameStart();
  EXPECT_TRUE(panel->GamePanel->IsOpen);
  EXPECT_FALSE(panel->m_RightBar->IsOpen);
  EXPECT_FALSE(panel->m_AttributeBar->IsOpen);
  EXPECT_TRUE(panel->m_TopBar->IsOpen) << "the money stays in sight";

  battle->GameOver(true);
  EXPECT_TRUE(panel->ResultPanel->IsOpen);
  // The result screen is closed before the restart event, the order in which the panel comes back
  // to its home state.
  panel->ResultPanel->ClosePanel();
  battle->RestartGameEvent.Raise();
  EXPECT_FALSE(panel->GamePanel->IsOpen);
  EXPECT_TRUE(panel->m_RightBar->IsOpen);

  // Closed, the main panel no longer follows the race.
  panel->openClose->ClosePanel();
  // The same call opened the HUD above, so a reaction here would mean the closed panel still
  // listens to the race.
  battle->GameStart();
  EXPECT_FALSE(panel->GamePanel->IsOpen);
}

// The shipped template: it builds without errors, and its screens are wired to each other.
class HomePanelTemplateTest : public ScreensFixture {
 protected:
  eng::Assets* assets = nullptr;
  eng::SceneObject* made = nullptr;

  HomePanelTemplateTest() {
    // Component and system types are registered before the template is instantiated, so that the
    // types it names can be created.
    eng::RegisterUiModule();
    eng::RegisterFxModule();
    eng::RegisterAnimModule();
    mc::RegisterGameComponents();
    mc::RegisterGameSystems();
    assets = world.AddSystem<eng::Assets>(world);
    // EXPECT, because gtest's ASSERT macros return from the function and do not compile in a
    // constructor. The tests check the made object themselves before using it.
    EXPECT_TRUE(assets->Initialize((testing_support::SourceDir() / "assets").string()));
    assets->Instantiate(
        "HomePanel", nullptr, [this](eng::SceneObject* o) { made = o; }, nullptr);
    // The template arrives through the callback, so a few frames are run before a test looks at
    // it.
    Frames(3);
  }
};

TEST_F(HomePanelTemplateTest, BuildsAndRunsOneWonRace) {
  ASSERT_NE(made, nullptr);
  // Build problems are reported to the log, so a template that loads with a broken part still
  // fails here.
  for (auto& line : logs.Lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
  auto* panel = made->GetComponent<HomePanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->TopPanel(), nullptr);
  ASSERT_NE(panel->GamePanel, nullptr);
  ASSERT_NE(panel->ResultPanel, nullptr);
  EXPECT_EQ(panel->steps.size(), 5u);
  EXPECT_FALSE(made->activeSelf()) << "a preloaded main panel waits hidden";

  pm->cache.Moneys = 120;
  pm->cache.Level = 4;
  panel->openClose->Open();
  EXPECT_EQ(panel->TopPanel()->goldLabel->text, "120");
  EXPECT_EQ(panel->TopPanel()->levelLabel->text, "第4关");
  EXPECT_FALSE(Shown(panel->GamePanel.get()));
  EXPECT_FALSE(Shown(panel->ResultPanel.get()));

  battle->GameStart();
  auto* hud = panel->GamePanel->GetComponent<mc::GameStepPanel>();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(Shown(hud));
  EXPECT_TRUE(Shown(hud->stepBg.get()));
  EXPECT_EQ(hud->curLevel->text, "4");
  // The first delivered box must tick the first item of the HUD's step row.
  home->StepStateChange(mc::StepState::DeliverBox, 1);
  EXPECT_TRUE(hud->stepItems[0]->succeed->activeSelf());

  // The bonus is set before the finish so that the result screen has it to pay out: 120 + 40 makes
  // the 160 checked at the end.
  results->normalBonus = 40;
  battle->GameFinish();
  auto* result = panel->ResultPanel->GetComponent<mc::ResultPanel>();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(Shown(result->WinNode.get()));
  // The plain way out of the result screen shows after a delay, so pressing it needs this wait.
  Seconds(3.2);
  ASSERT_TRUE(Shown(result->noThanksBtn.get()));
  result->noThanksBtn->Press();
  // Time for the payout to finish, after which the saved money and the label on the top bar must
  // agree.
  Seconds(3);
  EXPECT_EQ(pm->cache.Moneys, 160);
  EXPECT_EQ(pm->cache.Level, 5);
  EXPECT_EQ(panel->TopPanel()->goldLabel->text, "160");
}

// The five-level progress and the zones show as sprites, each one a texture of the catalog.
TEST_F(HomePanelTemplateTest, StepDotsAndZonesShowTheirSprites) {
  ASSERT_NE(made, nullptr);
  auto* panel = made->GetComponent<HomePanel>();
  ASSERT_NE(panel, nullptr);
  const std::string done = "StepDotDone", cur = "StepDotCurrent", later = "StepDotDefault";
  // A sprite name missing from the catalog would still pass the string comparisons below, so the
  // keys are looked up as textures first.
  for (const std::string& key : {done, cur, later, std::string("Zone1"), std::string("Zone5")})
    EXPECT_TRUE(assets->Catalog().Find(key) && assets->Catalog().Find(key)->kind == "texture") << key;
  struct Case {
    int level;
    mc::MapType zone;
    std::vector<std::string> dots;
    std::string curZone, nextZone;
  };
  const Case cases[] = {
      {1, mc::MapType::none, {cur, later, later, later, later}, "Zone1", "Zone2"},
      {3, mc::MapType::Zone2, {done, done, cur, later, later}, "Zone2", "Zone3"},
      {10, mc::MapType::Zone5, {done, done, done, done, cur}, "Zone5", "Zone1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    pm->cache.Level = c.level;
    pm->CurMapType = c.zone;
    panel->openClose->Open();
    std::vector<std::string> dots;
    // An unwired dot becomes "?", which fails the comparison with a readable list instead of
    // crashing on a null reference.
    for (auto& dot : panel->steps) dots.push_back(dot ? dot->sprite : "?");
    EXPECT_EQ(dots, c.dots);
    EXPECT_EQ(panel->curZoneImg->sprite, c.curZone);
    EXPECT_EQ(panel->nextZoneImg->sprite, c.nextZone);
    panel->openClose->ClosePanel();
    // Gives the closing time to play out before the next case opens the panel again.
    Frames(30);
  }
}

// The world-label bar finds its label template in the catalog and pools ten numbers from it.
TEST_F(HomePanelTemplateTest, TheWorldLabelBarPoolsTheShippedHudText) {
  auto* bar = mc::HUDTextBar::Instance();
  ASSERT_NE(bar, nullptr);
  bar->Init();
  // The label template is loaded from the catalog, so the pool is looked at a few frames after
  // Init.
  Frames(3);
  ASSERT_TRUE(bar->hudPool) << "the template \"HudText\" did not load";
  // Counted before a number is shown, while all ten are still free.
  EXPECT_EQ(bar->hudPool->FreeCount(), 10u);
  mc::HUDText* hud = bar->Show(nullptr, eng::Vec3(0.f), 25);
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->label);
  EXPECT_EQ(hud->label->text, "25");
  for (auto& line : logs.Lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace screens_test
