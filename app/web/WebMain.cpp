// motocourier in a browser: the canvas is the window, a touch (or the mouse) the finger, the
// browser drives the frames, and the save folder lives in IndexedDB. The page (index.html,
// host_bridge.js) mounts the save folder and reads it back before this starts.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "app/web/WebHost.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Log.h"
#include "engine/scene/SafeFile.h"
#include "game/core/GameManager.h"
#include "game/core/Texts.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/save/PlayerManager.h"
#include "game/screens/HomePanel.h"
#include "game/ui/OpenClosePanel.h"
#include "game/ui/UIManager.h"

// The page's ?lang=: the texts' language for the visit, over the saved setting, as --lang is on
// the desktop ("" when the address names none).
EM_JS(char*, mc_page_lang, (), { return allocateUTF8(new URLSearchParams(location.search).get("lang") || ""); });

namespace {

// Where the page mounts IndexedDB, and where the bundled content and font are preloaded.
constexpr const char* kDataFolder = "/data";
constexpr const char* kContentFolder = "/assets";
constexpr const char* kFontPath = "/fonts/game-font.ttf";

struct WebGame {
  std::unique_ptr<eng::SdlPlatform> platform;
  std::unique_ptr<eng::GlRenderer> renderer;
  app::GameRuntime game;
  double start = 0, last = 0;
  long frames = 0;
  bool ended = false;
  // How long the last frames took inside the game (its update and drawing, without the wait
  // for the display), in milliseconds: the page's tests read their median.
  std::array<float, 120> workMs{};
};

WebGame* web = nullptr;

double NowSeconds() { return emscripten_get_now() / 1000.0; }

void EndRun() {
  web->ended = true;
  web->game.Quit();
  emscripten_cancel_main_loop();
  EM_ASM(if (Module.gameEnded) Module.gameEnded(););
}

void Frame() {
  if (web->ended) return;
  const double now = NowSeconds();
  struct WorkTimer {
    double start = emscripten_get_now();
    ~WorkTimer() {
      const auto slot = static_cast<std::size_t>(web->frames) % web->workMs.size();
      web->workMs[slot] = static_cast<float>(emscripten_get_now() - start);
    }
  } timer;
  // A tab in the background gets no frames; the first one back is clamped by the world.
  const double dt = web->frames == 0 ? 1.0 / 60 : now - web->last;
  web->last = now;
  const bool go = web->game.Frame(*web->platform, now - web->start, dt);
  if (web->game.firstSceneFailed) {
    eng::Log::Error("The first scene did not load; nothing to run");
    EndRun();
    return;
  }
  web->platform->Present();
  if (++web->frames == 1) EM_ASM(if (Module.gameStarted) Module.gameStarted(););
  if (!go) EndRun();
}

// The canvas's size in CSS pixels: the game's window pixels (the GL drawable is larger by the
// device's pixel ratio).
glm::ivec2 CanvasSize() {
  double w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  if (w < 1 || h < 1) return {360, 780};
  return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

}  // namespace

// What the page (and its tests) may ask of the running game, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mc_web_status() {
  static std::string text;
  nlohmann::json s;
  s["frames"] = web ? web->frames : 0;
  s["started"] = web && web->game.started;
  s["ended"] = web && web->ended;
  if (web && web->frames > 0) {
    std::vector<float> recent(web->workMs.begin(),
                              web->workMs.begin() + std::min<long>(web->frames, static_cast<long>(web->workMs.size())));
    std::nth_element(recent.begin(), recent.begin() + recent.size() / 2, recent.end());
    s["frameWorkMs"] = recent[recent.size() / 2];
  }
  if (mc::GameManager* gm = mc::GameManager::RawInstance()) {
    if (auto* pm = gm->GetManager<mc::PlayerManager>()) {
      s["level"] = pm->Player().Level;
      s["money"] = pm->Player().Moneys;
    }
    if (gm->curStageObj) s["stage"] = gm->curStageObj->name;
  }
  if (mc::UIManager* ui = mc::UIManager::RawInstance()) {
    nlohmann::json open = nlohmann::json::array();
    for (const auto& panel : ui->OpenedPanels())
      if (panel) open.push_back(mc::ToString(panel->type));
    s["panels"] = open;
    // The result screen is a part of the main panel.
    mc::OpenClosePanel* main = ui->GetPanel(mc::PanelType::MainPanel);
    auto* home = main ? main->gameObject()->GetComponent<mc::HomePanel>() : nullptr;
    s["result"] = home && home->ResultPanel && home->ResultPanel->IsOpen;
  }
  if (mc::BattleManager* b = mc::BattleManager::RawInstance()) {
    s["won"] = b->isWin;
    if (mc::PlayerController* rider = b->playerControl.get()) {
      s["moving"] = rider->isMove;
      s["speedFraction"] = rider->SpeedFraction();
      s["riderWon"] = rider->isWin();
    }
  }
  text = s.dump();
  return text.c_str();
}

// Every save (and the device id) is written through SafeFile, which calls this once the file is
// in place: the page then copies the folder into IndexedDB, so a save is kept on the frame it is
// made. Copies asked for while one runs are joined into one more (host_bridge.js).
static void CommitToBrowserStorage(const std::filesystem::path&) {
  EM_ASM(if (Module.persistData) Module.persistData(););
}

int main() {
  eng::SafeFile::SetReplacedHook(CommitToBrowserStorage);
  web = new WebGame();  // lives for the page: the browser's frame loop outlasts main
  char* lang = mc_page_lang();
  if (const std::optional<mc::Language> l = mc::LanguageFromCode(lang)) mc::Texts::Pin(*l);
  std::free(lang);
  eng::SdlPlatformConfig cfg;
  cfg.title = "Moto Courier";
  cfg.windowSize = CanvasSize();
  cfg.dataDirectory = kDataFolder;
  cfg.vsync = true;
  std::string err;
  web->platform = eng::SdlPlatform::Create(cfg, err);
  if (!web->platform) {
    std::fprintf(stderr, "No WebGL 2 canvas: %s\n", err.c_str());
    return 1;
  }
  web->renderer = eng::GlRenderer::Create(kFontPath);
  if (!web->renderer) {
    std::fprintf(stderr, "The renderer could not start on this browser's WebGL 2\n");
    return 1;
  }
  // The canvas keeps the size the page gives it; the start-up's resolution request takes
  // effect at once, as in a desktop window.
  eng::Screen::applyRequestsAtOnce = true;
  web->game.addHost = [](eng::World& world) { world.AddSystem<app::WebHost>(world); };
  if (!web->game.Boot(kContentFolder, "Boot", static_cast<std::uint64_t>(emscripten_get_now() * 1000.0),
                      *web->platform, *web->renderer, eng::SdlAudioBackend::OpenOrSilent()))
    return 1;
  web->start = web->last = NowSeconds();
  // The browser calls Frame once per display refresh; main returns to it and never comes back.
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}
