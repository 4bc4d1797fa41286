#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/AutoplayPlayer.h"
#include "app/ContestScreenRoute.h"
#include "app/GameRuntime.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/platform/FingerScript.h"
#include "engine/platform/FingerScriptPlayer.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Log.h"
#include "game/core/GameInitialize.h"
#include "game/core/GameManager.h"
#include "game/core/StartUpOutcome.h"
#include "game/core/Texts.h"
#include "game/host/DesktopHost.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/save/PlayerManager.h"

namespace app {
namespace {

// The command line's language holds for the run; the stored setting is not applied over it.
void PinLanguage(const AppOptions& o) {
  if (const std::optional<mc::Language> l = mc::LanguageFromCode(o.lang)) mc::Texts::Pin(*l);
}

std::string ContentDir(const AppOptions& o) {
  return o.contentDir.empty() ? DefaultContentDir() : o.contentDir;
}

// The window and headless runs keep the player's progress in the same per-user folder (one level,
// "MotoCourier", under the desktop's data home), never in the working directory.
std::filesystem::path DataDir(const AppOptions& o) {
  return o.dataDir.empty() ? eng::SdlPlatform::UserDataDirectory("", "MotoCourier") : std::filesystem::path(o.dataDir);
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

void PrintSummary(GameRuntime& g, const LogCounter& logs, int frames) {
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
  std::printf("start-up: %s\n", mc::StartUpOutcome::Summary().c_str());
  std::printf("log: %d warnings, %d errors\n", logs.warnings, logs.errors);
}

// --contest: once the first stage waits for its rider, the game changes to the contest mode as
// the home screen's mode bar does.
struct ContestSwitch {
  bool wanted = false;
  void Step() {
    if (!wanted) return;
    mc::BattleManager* b = mc::BattleManager::RawInstance();
    mc::PlayerController* rider = b ? b->playerControl.get() : nullptr;
    if (!b || !b->curStage || !rider || rider->isReading) return;
    wanted = false;
    b->ChangeGameMode(mc::StageType::Contest);
  }
};

// Refused content left nothing to play: say why and end with a failure status.
int StartUpStopped(GameRuntime& g) {
  std::fprintf(stderr, "Start-up stopped: %s (the log says more); nothing to run.\n", mc::StartUpOutcome::Why().c_str());
  g.Quit();
  return 1;
}

// Without its first scene the game has nothing to show: say so and end with a failure status.
int FirstSceneFailed(GameRuntime& g, const AppOptions& o) {
  std::fprintf(stderr, "The first scene %s did not load (the log says why); nothing to run.\n", o.scene.c_str());
  g.Quit();
  return 1;
}

int RunHeadless(const AppOptions& o) {
  eng::HeadlessPlatformConfig cfg;
  cfg.screenSize = {o.width, o.height};
  cfg.dataDirectory = DataDir(o);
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
  GameRuntime game;
  if (!game.Boot(ContentDir(o), o.scene, o.seed, platform, renderer, nullptr)) return 1;
  game.host->rewardedVideoSucceeds = !o.videoFails;
  PinLanguage(o);
  const int frames = o.frames > 0 ? o.frames : 600;
  double t = 0;
  int ran = 0;
  AutoplayPlayer autoplay;
  ContestScreenRoute route(o.contestScreen);
  ContestSwitch contest{o.contest};
  for (; ran < frames; ++ran) {
    contest.Step();
    if (o.autoplay) game.fingerOverride = autoplay.Next(game.world);
    if (!game.Frame(platform, t, o.dt)) break;
    route.Step(game.world);
    t += o.dt;
    if (game.firstSceneFailed) return FirstSceneFailed(game, o);
    if (mc::StartUpOutcome::Stopped()) break;
  }
  game.Quit();
  PrintSummary(game, logs, ran);
  return mc::StartUpOutcome::Stopped() ? StartUpStopped(game) : 0;
}

int RunWindow(const AppOptions& o) {
  eng::SdlPlatformConfig cfg;
  cfg.title = "Moto Courier";
  cfg.windowSize = {o.width, o.height};
  cfg.msaaSamples = o.msaa;
  cfg.dataDirectory = DataDir(o);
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
  // A desktop window keeps its size; the game is drawn into it as if a resolution request had
  // taken effect, so the start-up's resolution step does not wait for a change that never comes.
  eng::Screen::applyRequestsAtOnce = true;
  GameRuntime game;
  if (!game.Boot(ContentDir(o), o.scene, o.seed, *platform, *renderer, eng::SdlAudioBackend::OpenOrSilent()))
    return 1;
  game.host->rewardedVideoSucceeds = !o.videoFails;
  PinLanguage(o);
  // A scripted window run plays its finger in place of the mouse.
  std::optional<eng::FingerScriptPlayer> script;
  eng::FingerTracker scriptedFinger;
  if (!o.script.empty()) {
    auto loaded = eng::FingerScript::LoadFile(o.script, err);
    if (!loaded) {
      std::fprintf(stderr, "%s\n", err.c_str());
      return 2;
    }
    script.emplace(std::move(*loaded));
  }
  AutoplayPlayer autoplay;
  ContestScreenRoute route(o.contestScreen);
  ContestSwitch contest{o.contest};
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto start = last;
  double gameTime = 0;
  for (int n = 0; o.frames < 0 || n < o.frames; ++n) {
    const auto now = Clock::now();
    // Screenshots and fixed frame counts run at exactly dt per frame so they are repeatable.
    const double dt = o.frames > 0 ? o.dt : std::chrono::duration<double>(now - last).count();
    last = now;
    contest.Step();
    if (script) {
      script->Advance(gameTime, scriptedFinger);
      scriptedFinger.BeginFrame();
      game.fingerOverride = scriptedFinger.State();
    }
    if (o.autoplay) game.fingerOverride = autoplay.Next(game.world);
    gameTime += dt;
    if (!game.Frame(*platform, std::chrono::duration<double>(now - start).count(), dt)) break;
    route.Step(game.world);
    if (game.firstSceneFailed) return FirstSceneFailed(game, o);
    if (mc::StartUpOutcome::Stopped()) return StartUpStopped(game);
    if (!o.screenshot.empty() && n + 1 == o.frames) {
      if (!renderer->SaveScreenshot(o.screenshot))
        std::fprintf(stderr, "Could not write %s\n", o.screenshot.c_str());
      break;
    }
    platform->Present();
  }
  game.Quit();
  return 0;
}

}  // namespace

int GameApp::Run() {
  mc::GameInitialize::ShowFrameRequested() = options_.showFps;
  return options_.headless ? RunHeadless(options_) : RunWindow(options_);
}

}  // namespace app
