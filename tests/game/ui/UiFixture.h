#pragma once
// A world with the game clock, the timers, the asset loader, the level manager and the shipped UI root
// (canvas, panel manager and its group roots), on a content folder of its own: test panel templates whose
// behaviour writes its lifecycle into a journal, copies of the shipped panel templates, and two small levels.
// Frames are exactly 1/60 s.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "app/GameSystems.h"
#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiEventSystem.h"
#include "game/core/Global.h"
#include "game/core/LevelManager.h"
#include "game/core/ResourceManager.h"
#include "game/core/TimeManager.h"
#include "game/core/TimerEventMgr.h"
#include "game/ui/BasePanel.h"
#include "game/ui/UIManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace ui_test {

// Writes "<object> <hook>" for each of its panel's lifecycle calls; an int parameter is appended.
class RecordingPanel : public mc::BasePanel {
 public:
  static inline std::vector<std::string>* journal = nullptr;

  void OnPanelStartOpen(const std::any& obj) override {
    const int* n = std::any_cast<int>(&obj);
    Put(n ? "StartOpen " + std::to_string(*n) : "StartOpen");
  }
  void OnPanelOpenFinish() override { Put("OpenFinish"); }
  void OnPanelStartClose() override { Put("StartClose"); }
  void OnPanelCloseFinish() override { Put("CloseFinish"); }

 private:
  void Put(const std::string& what) {
    if (!journal) return;
    std::string name = gameObject()->name;
    if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
    journal->push_back(name + " " + what);
  }
};

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A panel template with the recording behaviour; the root is named after the template.
inline std::string PanelTemplate(const std::string& name, mc::PanelType type, mc::PanelGroup group) {
  return R"({"name": ")" + name + R"(", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "OpenClosePanel", "fields": {"type": )" +
         std::to_string(static_cast<int>(type)) + R"(, "group": )" + std::to_string(static_cast<int>(group)) +
         R"(}},
    {"type": "RecordingPanel"}]})";
}

// The configuration the tests open panels by. Home is not resident, Skins is; Ghost's template is missing
// from the catalog and NotAPanel's template has no OpenClosePanel.
inline const char* kTestConfig = R"({"configLis": [
  {"group": "FullScreen", "type": "MainPanel", "scene": "Main", "name": "Home"},
  {"group": "FullScreen", "type": "SkinPanel", "scene": "Main", "name": "Skins", "isResident": true},
  {"group": "Dialog", "type": "RewardPanel", "scene": "Main", "name": "Reward"},
  {"group": "HalfScreen", "type": "LoginPanel", "scene": "Login", "name": "Login", "isResident": true},
  {"group": "Dialog", "type": "ChestBoxPanel", "scene": "Main", "name": "NotAPanel"},
  {"group": "PopInfo", "type": "MoveTipsPanel", "scene": "Main", "name": "Ghost"},
  {"group": "Global", "type": "AsyncMaskPanel", "scene": "All", "name": "AsyncMaskPanel", "isResident": true},
  {"group": "Global", "type": "LoadingPanel", "scene": "All", "name": "LoadingPanel", "isResident": true},
  {"group": "Dialog", "type": "AlertPanel", "scene": "All", "name": "AlertPanel", "isResident": true},
  {"group": "PopInfo", "type": "MapChangePanel", "scene": "Main", "name": "MapChangePanel", "isResident": true}
]})";

class UiFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  testing_support::TempDir dir;
  testing_support::LogCapture logs;
  eng::World world;
  eng::Assets* assets = nullptr;
  eng::UiEventSystem* events = nullptr;
  mc::LevelManager* lm = nullptr;
  mc::UIManager* ui = nullptr;
  std::vector<std::string> journal;

  UiFixture() {
    mc::Global::SetPersistentDataPath(dir.Str());
    eng::RegisterUiModule();
    mc::RegisterGameComponents();
    mc::RegisterGameSystems();
    eng::ComponentRegistry::Instance().Register<RecordingPanel>("RecordingPanel");
    RecordingPanel::journal = &journal;
    WriteContent(dir.Path() / "content");
    assets = world.AddSystem<eng::Assets>(world);
    events = world.AddSystem<eng::UiEventSystem>(world);
    events->SetScreenSize({540.f, 960.f});
    EXPECT_TRUE(assets->Initialize((dir.Path() / "content").string()));
    mc::TimeManager::Instance();
    mc::TimerEventMgr::Instance();
    mc::ResourceManager::Instance();
    lm = mc::LevelManager::Instance();
    assets->Instantiate(
        "UIRoot", nullptr, [this](eng::SceneObject* o) { ui = o->GetComponent<mc::UIManager>(); }, nullptr);
    Frames(1);
    EXPECT_NE(ui, nullptr) << "the shipped UI root instances";
    if (!ui) return;
    ui->RegisterListener();
    LoadConfig(kTestConfig);
  }
  ~UiFixture() override { RecordingPanel::journal = nullptr; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Runs frames until done() (at most maxFrames); whether it became true.
  template <class F>
  bool FramesUntil(F done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) world.Tick(kFrame);
    return done();
  }
  // The panel configuration as the start-up preload hands it over.
  void LoadConfig(const std::string& text) {
    ASSERT_TRUE(mc::ResourceManager::panelConfigSink);
    mc::ResourceManager::panelConfigSink(text);
  }
  // Creates the given types as the level start does and waits for the answers.
  void Preload(std::vector<mc::PanelType> types, mc::SceneType scene) {
    ui->preLoadingPanels = std::move(types);
    ui->AsyncLoadPreLoadingPanels(scene);
    FramesUntil([this] { return !ui->HasWaite(); });
    Frames(1);  // the first frame hides them
  }
  // Records the manager's four events as "ui <event> <type>".
  void JournalManagerEvents() {
    ui->PanelStartOpenEvent.Subscribe(
        this, [this](mc::PanelType t) { journal.push_back("ui StartOpen " + mc::ToString(t)); });
    ui->PanelOpenedFinishEvent.Subscribe(
        this, [this](mc::PanelType t) { journal.push_back("ui OpenedFinish " + mc::ToString(t)); });
    ui->PanelStartCloseEvent.Subscribe(
        this, [this](mc::PanelType t) { journal.push_back("ui StartClose " + mc::ToString(t)); });
    ui->PanelClosedFinishEvent.Subscribe(
        this, [this](mc::PanelType t) { journal.push_back("ui ClosedFinish " + mc::ToString(t)); });
  }
  // A finger tap on the middle of a widget, through the pointer raycast as a player's would go.
  void Tap(const eng::SceneObject* widget) {
    ASSERT_NE(widget, nullptr);
    const eng::RectTransform* r = widget->GetComponent<eng::RectTransform>();
    ASSERT_NE(r, nullptr);
    const eng::UiRectF rect = r->WorldRect();
    TapCanvas(eng::Vec2(rect.x + rect.w / 2, rect.y + rect.h / 2));
  }
  void TapCanvas(eng::Vec2 canvasPoint) {
    const eng::Vec2 screen = ui->GetComponent<eng::Canvas>()->CanvasToScreen(canvasPoint);
    events->PointerDown(screen);
    events->PointerUp(screen);
  }
  bool MaskOpen() const {
    mc::OpenClosePanel* mask = ui->GetPanel(mc::PanelType::AsyncMaskPanel);
    return mask && mask->IsOpen;
  }
  template <class T>
  T* PanelBehaviour(mc::PanelType type) const {
    mc::OpenClosePanel* p = ui->GetPanel(type);
    return p ? p->GetComponent<T>() : nullptr;
  }

 private:
  static void WriteContent(const std::filesystem::path& root) {
    using mc::PanelGroup;
    using mc::PanelType;
    const std::filesystem::path shipped = testing_support::SourceDir() / "assets" / "ui";
    std::string catalog = R"({"version": 1, "assets": {)";
    auto add = [&](const std::string& key, const std::string& file, const std::string& kind,
                   const std::string& text) {
      WriteFile(root / file, text);
      catalog += "\n\"" + key + R"(": {"file": ")" + file + R"(", "kind": ")" + kind + R"("},)";
    };
    for (const char* key : {"UIRoot", "AsyncMaskPanel", "LoadingPanel", "AlertPanel", "MapChangePanel"})
      add(key, std::string("ui/") + key + ".json", "json", ReadFile(shipped / (std::string(key) + ".json")));
    add("Home", "ui/Home.json", "json", PanelTemplate("Home", PanelType::MainPanel, PanelGroup::FullScreen));
    add("Skins", "ui/Skins.json", "json",
        PanelTemplate("Skins", PanelType::SkinPanel, PanelGroup::FullScreen));
    add("Reward", "ui/Reward.json", "json",
        PanelTemplate("Reward", PanelType::RewardPanel, PanelGroup::Dialog));
    add("Login", "ui/Login.json", "json",
        PanelTemplate("Login", PanelType::LoginPanel, PanelGroup::HalfScreen));
    add("NotAPanel", "ui/NotAPanel.json", "json",
        R"({"name": "NotAPanel", "components": [{"type": "RectTransform"}]})");
    add("Crate", "templates/Crate.json", "template", R"({"name": "Crate"})");
    // A level of the UI scene Main whose start-up instances four templates, and one of Login.
    add("LevelMain", "scenes/LevelMain.json", "scene",
        R"({"objects": [{"name": "Init", "components": [
      {"type": "LevelInitializer", "fields": {"uiScene": 2, "asyncPrefabs": [
        {"Name": "Crate"}, {"Name": "Crate"}, {"Name": "Crate"}, {"Name": "Crate"}]}}]}]})");
    add("LevelLogin", "scenes/LevelLogin.json", "scene",
        R"({"objects": [{"name": "Init", "components": [
      {"type": "LevelInitializer", "fields": {"uiScene": 1}}]}]})");
    catalog.pop_back();
    WriteFile(root / "catalog.json", catalog + "}}");
  }
};

}  // namespace ui_test
