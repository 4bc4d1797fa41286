// The panel manager: opening and closing by type with the four lifecycle events in order, one FullScreen
// panel at a time, rows and templates that are wrong, the configuration rows, the preloading of a level's
// panels and the destruction of the panels a UI scene change leaves out.
#include <algorithm>

#include "UiFixture.h"

namespace ui_test {
namespace {

using mc::PanelGroup;
using mc::PanelType;
using mc::SceneType;
using Lines = std::vector<std::string>;

// Exercises the panel manager through its public calls and checks three things after each step:
// what is registered, what is listed as open, and the order of the journaled events. A panel that
// already exists opens within the call, while a missing one is created over the following frames
// behind the mask, so tests either preload what they need or step frames until the panel is open.
// Later tests feed the manager bad rows and templates, then run real level loads to see which
// panels survive. The mask is preloaded first wherever its state is checked during a creation.
TEST_F(UiFixture, OpeningByTypeCreatesBehindTheMaskAndRunsTheEventsInOrder) {
  Preload({PanelType::AsyncMaskPanel}, SceneType::All);
  JournalManagerEvents();
  std::vector<bool> listedAtStartOpen;
  // Samples the open list at the moment the event is raised. Comparing the whole vector with a
  // single false later also proves that the event came exactly once for this panel.
  ui->PanelStartOpenEvent.Subscribe(&listedAtStartOpen, [&](PanelType t) {
    if (t == PanelType::MainPanel) listedAtStartOpen.push_back(ui->IsPanelOpend(t));
  });

  ui->OpenPanel(PanelType::MainPanel, 7);
  EXPECT_TRUE(MaskOpen()) << "the mask covers the creation";
  EXPECT_TRUE(ui->HasWaite());
  ASSERT_TRUE(FramesUntil([&] { return ui->IsPanelOpend(PanelType::MainPanel); }, 10));
  EXPECT_FALSE(ui->HasWaite());
  EXPECT_FALSE(MaskOpen()) << "the mask goes once the panel is open";
  // The mask opens completely before the panel starts and closes only after the panel has finished
  // opening. At each stage the panel's own line comes before the manager's, and the argument 7
  // reaches the panel's StartOpen.
  EXPECT_EQ(journal,
            (Lines{"ui StartOpen AsyncMaskPanel", "ui OpenedFinish AsyncMaskPanel", "Home StartOpen 7",
                   "ui StartOpen MainPanel", "Home OpenFinish", "ui OpenedFinish MainPanel",
                   "ui StartClose AsyncMaskPanel", "ui ClosedFinish AsyncMaskPanel"}));
  EXPECT_EQ(listedAtStartOpen, std::vector<bool>{false}) << "not listed as open before the open finished";
  mc::OpenClosePanel* home = ui->GetPanel(PanelType::MainPanel);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->transform()->parent(), ui->fullScreenRoot.get()) << "placed under the root of its group";
  EXPECT_TRUE(home->gameObject()->activeInHierarchy());
  EXPECT_TRUE(home->OpenFinish());

  journal.clear();
  ui->ClosePanel(PanelType::MainPanel);
  EXPECT_EQ(journal, (Lines{"Home StartClose", "ui StartClose MainPanel", "Home CloseFinish",
                            "ui ClosedFinish MainPanel"}));
  EXPECT_FALSE(ui->IsPanelOpend(PanelType::MainPanel));
  EXPECT_EQ(ui->GetPanel(PanelType::MainPanel), nullptr) << "a non-resident panel goes when it has closed";
  EXPECT_TRUE(logs.Contains("destroy panel MainPanel"));
  // The manager forgets the panel within the close call, but the check for its object in the world
  // comes after one more frame.
  Frames(1);
  EXPECT_EQ(world.Find("Home(Clone)"), nullptr);

  // Opening it again makes a new instance, behind the mask again.
  ui->OpenPanel(PanelType::MainPanel);
  EXPECT_TRUE(MaskOpen());
  EXPECT_TRUE(FramesUntil([&] { return ui->IsPanelOpend(PanelType::MainPanel); }, 10));
}

TEST_F(UiFixture, TheDelayedOpenWaitsWhileScaledTimeStandsStill) {
  Preload({PanelType::AsyncMaskPanel}, SceneType::All);
  mc::TimeManager::Instance()->SetLogicTimeScale(0);  // the game clock stands still
  ui->OpenPanel(PanelType::RewardPanel);
  // Creation does not depend on the scaled clock, so ten frames are enough for the instance to
  // exist. Only the open itself is held back, and the mask stays up with it.
  Frames(10);
  EXPECT_NE(ui->GetPanel(PanelType::RewardPanel), nullptr) << "created";
  EXPECT_FALSE(ui->IsPanelOpend(PanelType::RewardPanel)) << "the open runs on scaled time";
  EXPECT_TRUE(MaskOpen());
  mc::TimeManager::Instance()->SetLogicTimeScale(1);
  Frames(2);
  EXPECT_TRUE(ui->IsPanelOpend(PanelType::RewardPanel));
  EXPECT_FALSE(MaskOpen());
}

// Two opens before the first creation answers make two instances; only the first registers, and closing the
// stray one does not take the registered one out.
TEST_F(UiFixture, ASecondCreationOfATypeIsRefusedRegistrationAndGoesAlone) {
  Preload({PanelType::AsyncMaskPanel}, SceneType::All);
  ui->OpenPanel(PanelType::RewardPanel);
  ui->OpenPanel(PanelType::RewardPanel);
  // Waiting creations are counted per request and not per type, so two calls for the same panel
  // make two.
  EXPECT_EQ(ui->WaiteCount(), 2);
  Frames(3);
  EXPECT_EQ(logs.Count("RewardPanel already registed!"), 1);
  mc::OpenClosePanel* registered = ui->GetPanel(PanelType::RewardPanel);
  ASSERT_NE(registered, nullptr);
  // Both instances are listed as open although just one is registered, so the list can hold a
  // panel that GetPanel does not return.
  ASSERT_EQ(ui->OpenedPanels().size(), 2u);
  mc::OpenClosePanel* stray =
      ui->OpenedPanels()[0].get() == registered ? ui->OpenedPanels()[1].get() : ui->OpenedPanels()[0].get();
  ASSERT_NE(stray, registered);
  // The stray is closed through its own instance, because closing by type reaches the registered
  // one, as the call further down shows.
  stray->ClosePanel();
  EXPECT_EQ(ui->GetPanel(PanelType::RewardPanel), registered);
  EXPECT_TRUE(ui->IsPanelOpend(PanelType::RewardPanel));
  ui->ClosePanel(PanelType::RewardPanel);
  EXPECT_EQ(ui->GetPanel(PanelType::RewardPanel), nullptr);
  EXPECT_TRUE(ui->OpenedPanels().empty());
}

TEST_F(UiFixture, ResidentPanelStaysHiddenAndReopensWithoutCreation) {
  Preload({PanelType::AsyncMaskPanel, PanelType::SkinPanel}, SceneType::Main);
  mc::OpenClosePanel* skins = ui->GetPanel(PanelType::SkinPanel);
  ASSERT_NE(skins, nullptr);
  EXPECT_FALSE(skins->gameObject()->activeSelf()) << "a preloaded panel waits hidden";
  // The manager's events are not journaled in this test, so the empty journal speaks for the
  // panel's own lifecycle events.
  EXPECT_TRUE(journal.empty()) << "hiding at creation raises no events";

  ui->OpenPanel(PanelType::SkinPanel);
  EXPECT_TRUE(ui->IsPanelOpend(PanelType::SkinPanel)) << "an existing instance opens within the call";
  EXPECT_FALSE(ui->HasWaite());
  ui->ClosePanel(PanelType::SkinPanel);
  EXPECT_EQ(ui->GetPanel(PanelType::SkinPanel), skins);
  EXPECT_FALSE(skins->gameObject()->activeSelf());

  // Opening what is open changes nothing and raises nothing.
  ui->OpenPanel(PanelType::SkinPanel);
  journal.clear();
  ui->OpenPanel(PanelType::SkinPanel);
  EXPECT_TRUE(journal.empty());
  // Only entries that still point to a panel are counted. A second entry for the same panel would
  // make this 2.
  EXPECT_EQ(std::count_if(ui->OpenedPanels().begin(), ui->OpenedPanels().end(),
                          [](auto& p) { return p.get() != nullptr; }),
            1);
}

TEST_F(UiFixture, OpeningAFullScreenPanelClosesTheOpenOneFirstAndLeavesOtherGroups) {
  // With all four panels preloaded, every open and close below completes within its call, so the
  // test needs no frames in between.
  Preload({PanelType::AsyncMaskPanel, PanelType::SkinPanel, PanelType::MainPanel, PanelType::RewardPanel},
          SceneType::Main);
  ui->OpenPanel(PanelType::RewardPanel);
  ui->OpenPanel(PanelType::MainPanel);
  JournalManagerEvents();
  // Drops the lines that the two opens above left behind, so the journal holds only the switch
  // from one full-screen panel to the other.
  journal.clear();

  ui->OpenPanel(PanelType::SkinPanel);
  // The new panel's own StartOpen comes first, then the old panel closes completely, and only then
  // does the manager announce the new one. Code reacting to PanelStartOpenEvent can therefore rely
  // on the old full-screen panel being closed.
  EXPECT_EQ(journal, (Lines{"Skins StartOpen", "Home StartClose", "ui StartClose MainPanel",
                            "Home CloseFinish", "ui ClosedFinish MainPanel", "ui StartOpen SkinPanel",
                            "Skins OpenFinish", "ui OpenedFinish SkinPanel"}));
  EXPECT_TRUE(ui->IsPanelOpend(PanelType::RewardPanel)) << "a dialog stays open";
  EXPECT_FALSE(ui->IsPanelOpend(PanelType::MainPanel));
  int fullScreen = 0;
  // The condition reads as (p && group matches) ? 1 : 0, so an empty reference adds nothing and is
  // not dereferenced.
  for (auto& p : ui->OpenedPanels()) fullScreen += p && p->group == PanelGroup::FullScreen ? 1 : 0;
  EXPECT_EQ(fullScreen, 1);
}

// A row or template that is wrong costs that panel only: a clear log, nothing registered, nothing left
// waiting and no mask left over the screen.
TEST_F(UiFixture, BrokenRowsAndTemplatesAreLoggedAndLeaveNothingBehind) {
  Preload({PanelType::AsyncMaskPanel}, SceneType::All);
  // The cases fail at three different stages: no row for the type, a template that is created but
  // is not a panel, and a row whose template cannot be created. Only the second produces an
  // instance that has to be released.
  struct Case {
    PanelType type;
    eng::LogLevel level;
    const char* text;
    const char* leftover;  // an instance that must not survive
  } cases[] = {
      {PanelType::DebugPanel, eng::LogLevel::Warning, "panelType DebugPanel config not found!", nullptr},
      {PanelType::ChestBoxPanel, eng::LogLevel::Error,
       "panel template NotAPanel(Clone) has no OpenClosePanel component!", "NotAPanel(Clone)"},
      {PanelType::MoveTipsPanel, eng::LogLevel::Warning, "Instance Ghost failed!", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(mc::ToString(c.type));
    // Clearing per case makes sure that a matching line was written by this open and not by an
    // earlier one or by the configuration load.
    logs.Clear();
    ui->OpenPanel(c.type);
    Frames(3);
    EXPECT_TRUE(logs.Contains(c.level, c.text));
    EXPECT_EQ(ui->GetPanel(c.type), nullptr);
    EXPECT_FALSE(ui->HasWaite());
    EXPECT_FALSE(MaskOpen());
    if (c.leftover) {
      EXPECT_EQ(world.Find(c.leftover), nullptr) << "released";
    }
  }
  // A type without a row yields a default row instead of an error, so callers recognise it by its
  // empty name.
  const mc::PanelPrefabConfig& fallback = ui->GetPanelConfig(PanelType::DebugPanel);
  EXPECT_TRUE(fallback.name.empty());
  EXPECT_EQ(fallback.group, PanelGroup::None);
  EXPECT_FALSE(fallback.isResident);
}

TEST_F(UiFixture, ConfigurationRowsFirstWinsBadRowsAreSkippedAndMissingTemplatesNamed) {
  // Loaded by the fixture: Ghost is not in the catalog, which is said once at load time.
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                            "panel MoveTipsPanel: template Ghost is not in the "
                            "catalog, it cannot be opened"));
  logs.Clear();
  // Row 0 gives numbers, where 3 is read as Dialog and 10 as All. Row 1 repeats its type and is
  // ignored. Row 2 has an unknown group and row 3 a string in place of a boolean, so both are
  // skipped. Row 4 names a type the fixture's configuration already holds, so the earlier row
  // stays.
  LoadConfig(R"({"configLis": [
    {"group": 3, "type": 999, "scene": 10, "name": "Reward", "isResident": true},
    {"group": "Dialog", "type": "GameUpdatePanel", "name": "Skins"},
    {"group": "Sideways", "type": "DebugPanel", "name": "Home"},
    {"type": "DebugPanel", "name": "Home", "isResident": "yes"},
    {"group": "PopInfo", "type": "MainPanel", "name": "Skins"}]})");
  const mc::PanelPrefabConfig& update = ui->GetPanelConfig(PanelType::GameUpdatePanel);
  EXPECT_EQ(update.name, "Reward") << "numbers read as the enumerations; the first row of a type wins";
  EXPECT_EQ(update.group, PanelGroup::Dialog);
  EXPECT_EQ(update.scene, SceneType::All);
  EXPECT_TRUE(update.isResident);
  EXPECT_EQ(ui->GetPanelConfig(PanelType::MainPanel).name, "Home") << "a later load does not replace a row";
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                            "PanelPrefabsConfig: configLis[2] field 'group': "
                            "unknown value \"Sideways\"; the row is skipped"));
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                            "PanelPrefabsConfig: configLis[3] field 'isResident': "
                            "expected a boolean; the row is skipped"));
  // Both rows for this type were bad, and a skipped row must not register even the fields that
  // were readable.
  EXPECT_TRUE(ui->GetPanelConfig(PanelType::DebugPanel).name.empty());

  logs.Clear();
  LoadConfig("{not json");
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "PanelPrefabsConfig load faild!!!"));
  // Valid JSON without the configLis list counts as a failed load too. The log was cleared before
  // the malformed text, so the two loads give two messages.
  LoadConfig(R"({"panels": []})");
  EXPECT_EQ(logs.Count("PanelPrefabsConfig load faild!!!"), 2);
}

TEST_F(UiFixture, PreloadingCreatesOnlyThePanelsOfTheScene) {
  Preload({PanelType::AsyncMaskPanel, PanelType::SkinPanel, PanelType::DebugPanel, PanelType::LoginPanel},
          SceneType::All);
  EXPECT_NE(ui->GetPanel(PanelType::AsyncMaskPanel), nullptr);
  EXPECT_EQ(ui->GetPanel(PanelType::SkinPanel), nullptr) << "scene Main is not All";
  EXPECT_EQ(ui->GetPanel(PanelType::LoginPanel), nullptr);
  EXPECT_TRUE(
      logs.Contains(eng::LogLevel::Warning, "panle type DebugPanel in preloading List,but config is null!"));

  ui->AsyncLoadPreLoadingPanels(SceneType::Login);
  // Of the four listed types, the mask already exists, SkinPanel belongs to Main and DebugPanel
  // has no row, which leaves one creation.
  EXPECT_EQ(ui->WaiteCount(), 1) << "the mask exists already; only the Login panel is asked for";
  EXPECT_FALSE(MaskOpen()) << "preloading puts up no mask";
  FramesUntil([&] { return !ui->HasWaite(); });
  EXPECT_NE(ui->GetPanel(PanelType::LoginPanel), nullptr);
}

// A level change closes every non-Global panel (the non-resident ones go at once); when the new level
// declares its UI scene, the resident panels of other scenes go too; the level starts only after the panels
// of its scene exist.
TEST_F(UiFixture, ALevelLoadPreloadsItsScenePanelsAndASceneChangeDropsTheOthers) {
  ui->preLoadingPanels = {PanelType::AsyncMaskPanel, PanelType::SkinPanel, PanelType::LoginPanel};
  ui->AsyncLoadPreLoadingPanels(SceneType::All);
  bool skinsAtStart = false;
  // The flag is sampled inside the start event. Checking after the wait would not tell whether the
  // panel was there before the level started or came just after.
  lm->LevelStartEvent.Subscribe(this, [&] { skinsAtStart = ui->GetPanel(PanelType::SkinPanel) != nullptr; });
  ASSERT_TRUE(lm->StartLevel("LevelMain", true));
  ASSERT_TRUE(FramesUntil([&] { return lm->LevelIsStart(); }));
  EXPECT_EQ(ui->CurUISceneType(), SceneType::Main);
  EXPECT_TRUE(skinsAtStart) << "the level start waited for the panels of its scene";
  EXPECT_EQ(ui->GetPanel(PanelType::LoginPanel), nullptr);

  ui->OpenPanel(PanelType::SkinPanel);
  ui->OpenPanel(PanelType::RewardPanel);
  // SkinPanel exists and opens within its call, but RewardPanel was not preloaded and needs frames
  // to be created.
  FramesUntil([&] { return ui->IsPanelOpend(PanelType::RewardPanel); }, 10);
  ui->OpenAsyncMaskPanel();  // a Global panel stays open across the change
  mc::OpenClosePanel* skins = ui->GetPanel(PanelType::SkinPanel);
  // The Ref turns empty when the panel is destroyed. The raw pointer beside it is used later only
  // for comparing addresses.
  eng::Ref<mc::OpenClosePanel> skinsRef(skins);
  logs.Clear();

  bool closedBeforeSceneChange = false;
  // Takes the state between the two clean-ups: SkinPanel is closed but still registered, while the
  // non-resident RewardPanel has already gone. SkinPanel itself is dropped only later, when the
  // new level brings its own UI scene.
  lm->StartLoadingNewLevelEvent.Subscribe(&closedBeforeSceneChange, [&](const std::string&) {
    // Runs after the manager's own handler, which subscribed first.
    closedBeforeSceneChange = !ui->IsPanelOpend(PanelType::SkinPanel) &&
                              ui->GetPanel(PanelType::RewardPanel) == nullptr &&
                              ui->GetPanel(PanelType::SkinPanel) == skins;
  });
  ASSERT_TRUE(lm->StartLevel("LevelLogin", true));
  // The level name is checked as well, so that the wait ends on the start of LevelLogin and not on
  // that of LevelMain.
  ASSERT_TRUE(FramesUntil([&] { return lm->LevelIsStart() && lm->CurLevel == "LevelLogin"; }));
  EXPECT_TRUE(closedBeforeSceneChange);
  EXPECT_EQ(ui->CurUISceneType(), SceneType::Login);
  EXPECT_FALSE(skinsRef) << "resident, but of scene Main";
  EXPECT_TRUE(logs.Contains("destroy panel RewardPanel"));
  EXPECT_TRUE(logs.Contains("destroy panel SkinPanel"));
  EXPECT_NE(ui->GetPanel(PanelType::LoginPanel), nullptr) << "preloaded for the new scene";
  EXPECT_TRUE(MaskOpen()) << "Global, resident, scene All";
  for (auto& p : ui->OpenedPanels()) EXPECT_TRUE(p) << "no destroyed panel stays listed as open";
}

TEST_F(UiFixture, CanvasOffsetBlendsTheTwoAxisRatios) {
  struct Case {
    // The ratios are taken against 1080 x 1920, and match moves from width at 0 to height at 1. A
    // 1080 x 2400 screen at match 1 gives 2400 / 1920 = 1.25. At 720 x 1920 the ratios are 2/3 and
    // 1, and match 0.5 gives their plain average, 5/6.
    float w, h, match, offset;
  } cases[] = {
      {1080, 1920, 0, 1},     {540, 960, 0, 0.5f},          {540, 960, 1, 0.5f},
      {1080, 2400, 1, 1.25f}, {720, 1920, 0.5f, 5.f / 6.f},
  };
  eng::Canvas* canvas = ui->GetComponent<eng::Canvas>();
  ASSERT_NE(canvas, nullptr);
  for (const Case& c : cases) {
    canvas->SetScreenSize({c.w, c.h});
    canvas->matchWidthOrHeight = c.match;
    // The offset is recalculated by hand after both the screen size and the match value are set,
    // since it depends on the two together.
    ui->CalculateCanvasOffset();
    EXPECT_NEAR(ui->CanvasOffset(), c.offset, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
  }
}

}  // namespace
}  // namespace ui_test
