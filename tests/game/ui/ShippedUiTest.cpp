// The committed UI content: every row of the panel configuration names a template that is that panel (type
// and group agree), the preloading list puts the mask first, the panels fit the portrait canvas, and the real
// boot with the UI root covers the first level load and preloads the panels.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

#include "app/GameComponents.h"
#include "app/GameSystems.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/EngineModules.h"
#include "game/core/Global.h"
#include "game/core/LevelManager.h"
#include "game/core/ResourceManager.h"
#include "game/core/TimeManager.h"
#include "game/core/TimerEventMgr.h"
#include "game/ui/PanelPrefabConfigs.h"
#include "game/ui/UIManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace ui_test {
namespace {

using mc::PanelType;

// Another screen's template that is written elsewhere; until it lands its row is reported.
bool MayBeMissing(const std::string& key) { return key == "HomePanel"; }

class ShippedUi : public ::testing::Test {
 protected:
  testing_support::TempDir data;
  testing_support::LogCapture logs;
  eng::World world;
  eng::Assets* assets = world.AddSystem<eng::Assets>(world);
  mc::UIManager* ui = nullptr;
  mc::PanelPrefabConfigs shipped;

  ShippedUi() {
    mc::Global::SetPersistentDataPath(data.Str());
    // What the panels may use, as the game registers it.
    eng::RegisterEngineModules();
    mc::RegisterGameComponents();
    mc::RegisterGameSystems();
    EXPECT_TRUE(assets->Initialize((testing_support::SourceDir() / "assets").string()));
    std::string text, err;
    EXPECT_TRUE(assets->ReadTextNow(mc::Global::PANLE_PREFAB_CONFIG, text, err)) << err;
    eng::LoadContext ctx;
    EXPECT_TRUE(shipped.Read(eng::Json::parse(text, nullptr, false), ctx));
    EXPECT_TRUE(ctx.Errors().empty());
    EXPECT_FALSE(shipped.configLis.empty());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
  // The UI root as the boot lists it, with the configuration loaded the way start-up loads it.
  void BootUi() {
    mc::TimeManager::Instance();
    mc::TimerEventMgr::Instance();
    mc::LevelManager::Instance();
    mc::ResourceManager* rm = mc::ResourceManager::Instance();
    assets->Instantiate(
        "UIRoot", nullptr, [this](eng::SceneObject* o) { ui = o->GetComponent<mc::UIManager>(); }, nullptr);
    Frames(1);
    ASSERT_NE(ui, nullptr);
    rm->PreLoads();
    for (int i = 0; i < 10 && !rm->PreLoadFinish; ++i) Frames(1);
    ASSERT_TRUE(rm->PreLoadFinish);
  }
  void Preload(mc::SceneType scene) {
    ui->AsyncLoadPreLoadingPanels(scene);
    for (int i = 0; i < 20 && ui->HasWaite(); ++i) Frames(1);
    ASSERT_FALSE(ui->HasWaite());
  }
};

TEST_F(ShippedUi, EveryRowNamesATemplateThatIsThatPanel) {
  BootUi();
  ASSERT_FALSE(ui->preLoadingPanels.empty());
  EXPECT_EQ(ui->preLoadingPanels.front(), PanelType::AsyncMaskPanel)
      << "the mask exists before any panel is asked for";
  const mc::PanelPrefabConfig& mask = ui->GetPanelConfig(PanelType::AsyncMaskPanel);
  EXPECT_TRUE(mask.isResident);
  EXPECT_EQ(mask.scene, mc::SceneType::All);
  const mc::PanelPrefabConfig& loading = ui->GetPanelConfig(PanelType::LoadingPanel);
  EXPECT_EQ(loading.group, mc::PanelGroup::Global) << "stays open across the level change it covers";
  EXPECT_TRUE(loading.isResident);
  EXPECT_EQ(loading.scene, mc::SceneType::All);
  EXPECT_EQ(ui->GetPanelConfig(PanelType::MainPanel).name, "HomePanel");
  for (PanelType t : ui->preLoadingPanels)
    EXPECT_FALSE(ui->GetPanelConfig(t).name.empty()) << mc::ToString(t);

  Preload(mc::SceneType::All);
  Preload(mc::SceneType::Main);
  std::vector<std::string> missing;
  for (const mc::PanelPrefabConfig& row : shipped.configLis) {
    SCOPED_TRACE(mc::ToString(row.type));
    if (!assets->Has(row.name)) {
      EXPECT_TRUE(MayBeMissing(row.name)) << row.name << " is not in the catalog";
      EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "panel " + mc::ToString(row.type) + ": template " +
                                                          row.name +
                                                          " is not in the catalog, it cannot be opened"));
      missing.push_back(row.name);  // its preload fails too, with the asset loader's errors
      continue;
    }
    mc::OpenClosePanel* panel = ui->GetPanel(row.type);
    const bool preloaded = std::find(ui->preLoadingPanels.begin(), ui->preLoadingPanels.end(), row.type) !=
                           ui->preLoadingPanels.end();
    if (!preloaded) {
      // Made when first asked for, behind the mask; opened once it exists, closed again here. The
      // main panel asks for the swipe tip as it opens.
      if (row.type != PanelType::MoveTipsPanel) {
        EXPECT_EQ(panel, nullptr) << row.name << " is made on demand";
      }
      ui->OpenPanel(row.type);
      for (int i = 0; i < 300 && !ui->IsPanelOpend(row.type); ++i) Frames(1);
      panel = ui->GetPanel(row.type);
      ASSERT_NE(panel, nullptr) << row.name << " was made on demand";
      ui->ClosePanel(row.type);
    }
    ASSERT_NE(panel, nullptr) << row.name << " was preloaded";
    if (!preloaded) continue;
    EXPECT_EQ(panel->type, row.type);
    EXPECT_EQ(panel->group, row.group);
    EXPECT_FALSE(panel->IsOpen) << "waits hidden";
    // Each one opens and closes without complaint.
    ui->OpenPanel(row.type);
    EXPECT_TRUE(ui->IsPanelOpend(row.type));
    ui->ClosePanel(row.type);
  }
  for (auto& l : logs.Lines()) {
    if (l.level != eng::LogLevel::Error) continue;
    bool aboutAMissingTemplate = false;
    for (const std::string& key : missing)
      aboutAMissingTemplate |= l.text.find("'" + key + "'") != std::string::npos ||
                               l.text.find(" " + key + " ") != std::string::npos;
    EXPECT_TRUE(aboutAMissingTemplate) << l.text;
  }
  for (auto& l : logs.Lines()) {
    EXPECT_EQ(l.text.find("bind"), std::string::npos) << l.text;
    EXPECT_EQ(l.text.find("has no component type"), std::string::npos) << l.text;
  }
}

// On the phone's own 1080 x 1920 and on a taller 1080 x 2400 screen, nothing of a panel lies outside the
// canvas.
TEST_F(ShippedUi, PanelsFitThePortraitCanvas) {
  BootUi();
  Preload(mc::SceneType::All);
  Preload(mc::SceneType::Main);
  eng::Canvas* canvas = ui->GetComponent<eng::Canvas>();
  for (eng::Vec2 screen : {eng::Vec2(1080.f, 1920.f), eng::Vec2(1080.f, 2400.f), eng::Vec2(540.f, 960.f)}) {
    canvas->SetScreenSize(screen);
    const eng::Vec2 size = canvas->CanvasSize();
    for (const mc::PanelPrefabConfig& row : shipped.configLis) {
      mc::OpenClosePanel* panel = ui->GetPanel(row.type);
      if (!panel) continue;
      std::function<void(eng::Transform*)> check = [&](eng::Transform* t) {
        if (auto* r = t->gameObject()->GetComponent<eng::RectTransform>()) {
          const eng::UiRectF rect = r->WorldRect();
          EXPECT_GE(rect.x, -0.5f) << t->gameObject()->name << " of " << row.name << " at " << screen.y;
          EXPECT_GE(rect.y, -0.5f) << t->gameObject()->name << " of " << row.name << " at " << screen.y;
          EXPECT_LE(rect.xMax(), size.x + 0.5f)
              << t->gameObject()->name << " of " << row.name << " at " << screen.y;
          EXPECT_LE(rect.yMax(), size.y + 0.5f)
              << t->gameObject()->name << " of " << row.name << " at " << screen.y;
        }
        for (int i = 0; i < t->childCount(); ++i) check(t->GetChild(i));
      };
      check(panel->transform());
    }
  }
}

}  // namespace
}  // namespace ui_test
