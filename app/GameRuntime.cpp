#include "app/GameRuntime.h"

#include <filesystem>

#include "app/GameComponents.h"
#include "app/GameSystems.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/scene/Application.h"
#include "engine/scene/Log.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/view/EngineModules.h"
#include "engine/view/SceneView.h"
#include "game/core/Global.h"
#include "game/core/LevelManager.h"
#include "game/core/StartUpOutcome.h"
#include "game/host/DesktopHost.h"
#include "game/race/RaceHooks.h"
#include "game/save/CacheResource.h"

namespace app {
namespace {
constexpr int kShortVibrationMs = 100;
}  // namespace

std::string DefaultContentDir() {
  if (std::filesystem::exists("assets/catalog.json")) return "assets";
  return MC_CONTENT_DIR;
}

bool GameRuntime::Boot(const std::string& contentDir, const std::string& scene, std::uint64_t seed,
                       eng::Platform& platform, eng::Renderer& renderer,
                       std::unique_ptr<eng::AudioBackend> audio) {
  world.random().InitState(seed);
  mc::StartUpOutcome::Reset();
  mc::Global::SetPersistentDataPath(platform.DataDirectory().string());
  mc::CacheResource::SetDeviceIdentifier(platform.DeviceId());
  eng::Log::OpenFile((platform.DataDirectory() / "motocourier.log").string());
  const glm::ivec2 size = platform.ScreenSize();
  eng::Screen::width = size.x;
  eng::Screen::height = size.y;
  eng::RegisterEngineModules();
  mc::RegisterGameComponents();
  mc::RegisterGameSystems();
  // Systems run in the order added, within each phase of the frame.
  assets = world.AddSystem<eng::Assets>(world);  // loads land before anything reads them
  world.AddSystem<eng::PhysicsWorld>(world);
  world.AddSystem<eng::AudioSystem>(std::move(audio));
  // The host's answers arrive with the other async work.
  if (addHost)
    addHost(world);
  else
    host = world.AddSystem<mc::DesktopHost>(world);
  // The race's short buzz on a crash or a hit; the player's vibration setting gates it upstream.
  mc::RaceHooks::Get().vibrate = [&platform] {
    if (platform.HasVibration()) platform.Vibrate(kShortVibrationMs);
  };
  world.AddSystem<eng::TweenManager>();  // input phase: scripts see this frame's
                                         // tweened values
  auto* ui = world.AddSystem<eng::UiEventSystem>(world);
  ui->SetScreenSize(glm::vec2(size));
  // Last: it feeds the finger to the UI after the tweens moved the widgets, and
  // its render phase sees everything the frame changed.
  world.AddSystem<eng::SceneView>(world, renderer, &platform)->collectFrames = drawScene;
  if (!assets->Initialize(contentDir)) return false;
  assets->LoadScene(
      scene, true, [](eng::Scene* s) { eng::Log::Info("Scene " + s->name + " loaded"); },
      [this](const std::string& key, const std::string&) {
        eng::Log::Error("The first scene " + key + " did not load");
        firstSceneFailed = true;
      });
  return true;
}

bool GameRuntime::Frame(eng::Platform& platform, double unscaledTime, double dt) {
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
  eng::Input::SetFrame(fingerOverride ? *fingerOverride : platform.Finger(), back);
  world.Tick(dt);
  if (!started) {
    mc::LevelManager* lm = mc::LevelManager::RawInstance();
    if (lm && lm->LevelIsStart()) {
      started = true;
      startedLevel = lm->CurLevel;
      eng::Log::Info("Level " + startedLevel + " started at frame " +
                     std::to_string(world.time().frameCount));
    }
  }
  return !quit && !eng::Application::quitRequested;
}

}  // namespace app
