#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/camera/CameraComponents.h"
#include "engine/fx/FxComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FingerScript.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/SceneView.h"
#include "engine/view/ViewComponents.h"
#include "game/core/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/core/LevelManager.h"
#include "game/save/CacheResource.h"
#include "game/save/PlayerManager.h"

namespace app {
namespace {

std::string ContentDir(const AppOptions& o) {
  if (!o.contentDir.empty()) return o.contentDir;
  if (std::filesystem::exists("assets/catalog.json")) return "assets";
  return MC_CONTENT_DIR;
}

// Counts what the log said, for the headless summary.
struct LogCounter {
  int warnings = 0, errors = 0;
  int id = 0;
  LogCounter() {
    id = eng::Log::AddSink([this](eng::LogLevel l, std::string_view) {
      if (l == eng::LogLevel::Warning) ++warnings;
      if (l == eng::LogLevel::Error) ++errors;
    });
  }
  ~LogCounter() { eng::Log::RemoveSink(id); }
};

// What every run shares: the world, its asset system, the game's components, the first scene.
struct Game {
  eng::World world;
  eng::Assets* assets = nullptr;
  bool started = false;
  std::string startedLevel;

  // The renderer draws what the scene view collects in the render phase; audio is silent when
  // no backend is given.
  bool Boot(const AppOptions& o, eng::Platform& platform, eng::Renderer& renderer,
            std::unique_ptr<eng::AudioBackend> audio) {
    world.random().InitState(o.seed);
    mc::Global::SetPersistentDataPath(platform.DataDirectory().string());
    mc::CacheResource::SetDeviceIdentifier(platform.DeviceId());
    eng::Log::OpenFile((platform.DataDirectory() / "motocourier.log").string());
    const glm::ivec2 size = platform.ScreenSize();
    eng::Screen::width = size.x;
    eng::Screen::height = size.y;
    eng::RegisterPhysicsComponents();
    eng::RegisterFxComponents();
    eng::RegisterCameraComponents();
    eng::RegisterUiComponents();
    eng::RegisterAnimComponents();
    eng::RegisterAudioComponents();
    eng::RegisterViewComponents();
    mc::RegisterGameComponents();
    // Systems run in the order added, within each phase of the frame.
    assets = world.AddSystem<eng::Assets>(world);  // loads land before anything reads them
    world.AddSystem<eng::PhysicsWorld>(world);
    world.AddSystem<eng::AudioSystem>(std::move(audio));
    world.AddSystem<eng::TweenManager>();  // input phase: scripts see this frame's tweened values
    auto* ui = world.AddSystem<eng::UiEventSystem>(world);
    ui->SetScreenSize(glm::vec2(size));
    // Last: it feeds the finger to the UI after the tweens moved the widgets, and its render
    // phase sees everything the frame changed.
    world.AddSystem<eng::SceneView>(world, renderer, &platform);
    if (!assets->Initialize(ContentDir(o))) return false;
    assets->LoadScene(
        o.scene, true, [](eng::Scene* s) { eng::Log::Info("Scene " + s->name + " loaded"); },
        [](const std::string& key, const std::string&) { eng::Log::Error("The first scene " + key + " did not load"); });
    return true;
  }

  // Platform events and the finger, then one frame of the world.
  bool Frame(eng::Platform& platform, double unscaledTime, double dt) {
    platform.BeginFrame(unscaledTime);
    bool back = false, quit = false;
    eng::PlatformEvent e;
    while (platform.PollEvent(e)) {
      switch (e.type) {
        case eng::PlatformEventType::Quit: quit = true; break;
        case eng::PlatformEventType::FocusLost: world.SendFocus(false); break;
        case eng::PlatformEventType::FocusGained: world.SendFocus(true); break;
        case eng::PlatformEventType::Back: back = true; break;
        case eng::PlatformEventType::Resized: {
          const glm::ivec2 s = platform.ScreenSize();
          eng::Screen::width = s.x;
          eng::Screen::height = s.y;
          break;
        }
        default: break;
      }
    }
    eng::Input::SetFrame(platform.Finger(), back);
    world.Tick(dt);
    if (!started) {
      mc::LevelManager* lm = mc::LevelManager::RawInstance();
      if (lm && lm->LevelIsStart()) {
        started = true;
        startedLevel = lm->CurLevel;
        eng::Log::Info("Level " + startedLevel + " started at frame " + std::to_string(world.time().frameCount));
      }
    }
    return !quit && !eng::Application::quitRequested;
  }

  void Quit() { world.SendQuit(); }
};

void PrintSummary(Game& g, const LogCounter& logs, int frames) {
  std::printf("\n--- headless run ---\n");
  std::printf("frames: %d (%.1f s of game time)\n", frames, g.world.time().time);
  std::printf("level started: %s\n", g.started ? g.startedLevel.c_str() : "no");
  if (mc::GameManager* gm = mc::GameManager::RawInstance()) {
    if (auto* pm = gm->GetManager<mc::PlayerManager>()) {
      const auto& p = pm->Player();
      std::printf("player: level %d, money %d\n", p.Level, p.Moneys);
    }
    if (gm->curStageObj) std::printf("stage: %s\n", gm->curStageObj->name.c_str());
  }
  std::printf("log: %d warnings, %d errors\n", logs.warnings, logs.errors);
}

int RunHeadless(const AppOptions& o) {
  eng::HeadlessPlatformConfig cfg;
  cfg.screenSize = {o.width, o.height};
  if (!o.dataDir.empty()) cfg.dataDirectory = o.dataDir;
  eng::HeadlessPlatform platform(cfg);
  if (!o.script.empty()) {
    std::string err;
    auto script = eng::FingerScript::LoadFile(o.script, err);
    if (!script) {
      std::fprintf(stderr, "%s\n", err.c_str());
      return 2;
    }
    platform.SetScript(std::move(*script));
  }
  LogCounter logs;
  // The same collection pass as the window, so headless runs lay the UI out with the real font.
  eng::NullRenderer renderer;
  Game game;
  if (!game.Boot(o, platform, renderer, nullptr)) return 1;
  const int frames = o.frames > 0 ? o.frames : 600;
  double t = 0;
  int ran = 0;
  for (; ran < frames; ++ran) {
    if (!game.Frame(platform, t, o.dt)) break;
    t += o.dt;
  }
  game.Quit();
  PrintSummary(game, logs, ran);
  return 0;
}

int RunWindow(const AppOptions& o) {
  eng::SdlPlatformConfig cfg;
  cfg.title = "Moto Courier";
  cfg.windowSize = {o.width, o.height};
  cfg.organization = "MotoCourier";
  cfg.application = "MotoCourier";
  if (!o.dataDir.empty()) cfg.dataDirectory = o.dataDir;
  std::string err;
  auto platform = eng::SdlPlatform::Create(cfg, err);
  if (!platform) {
    std::fprintf(stderr, "No window (%s); running headless instead.\n", err.c_str());
    AppOptions h = o;
    h.headless = true;
    return RunHeadless(h);
  }
  auto renderer = eng::GlRenderer::Create();
  if (!renderer) {
    std::fprintf(stderr, "The renderer could not start; running headless instead.\n");
    AppOptions h = o;
    h.headless = true;
    platform.reset();
    return RunHeadless(h);
  }
  eng::Screen::applyRequestsAtOnce = false;  // a desktop window keeps its size
  Game game;
  if (!game.Boot(o, *platform, *renderer, eng::SdlAudioBackend::OpenOrSilent())) return 1;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto start = last;
  for (int n = 0; o.frames < 0 || n < o.frames; ++n) {
    const auto now = Clock::now();
    // Screenshots and fixed frame counts run at exactly dt per frame so they are repeatable.
    const double dt = o.frames > 0 ? o.dt : std::chrono::duration<double>(now - last).count();
    last = now;
    if (!game.Frame(*platform, std::chrono::duration<double>(now - start).count(), dt)) break;
    if (!o.screenshot.empty() && n + 1 == o.frames) {
      if (!renderer->SaveScreenshot(o.screenshot)) std::fprintf(stderr, "Could not write %s\n", o.screenshot.c_str());
      break;
    }
    platform->Present();
  }
  game.Quit();
  return 0;
}

}  // namespace

int GameApp::Run() { return options_.headless ? RunHeadless(options_) : RunWindow(options_); }

}  // namespace app
