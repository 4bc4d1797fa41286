// race_sim: what a normal race and a contest race cost, on the real assets and the game's own runtime.
//  - headless, nothing drawn: how many times faster than real time the first stage is ridden from
//    the first touch to the end of the race (the finger held throughout);
//  - heap allocations per frame while riding, after a warm-up (operator new is replaced here);
//  - in a window (when a display is there, e.g. under xvfb-run): the median frame time of the
//    same race, world tick with the GL renderer drawing and the buffers swapped, and the window
//    program's own peak memory over a race;
//  - a contest race headless: the first stage changes to the contest mode, the player holds
//    through the countdown and the autoplay rider rides it against the three computer riders to
//    the finish (braking for the hazards, as a player does); the same two headless figures;
//  - under `valgrind --tool=callgrind --instr-atstart=no`, only the rides are counted: the
//    instruction count over the frames ridden is the figure that stays steady on a shared machine;
//  - `race_sim --stage NAME`: the autoplay rider on that stage of the catalogue instead, headless
//    (e.g. 24_Snow, the stage with the most hazards): real-time factor and allocations on every
//    riding frame after the warm-up, crossers and cars coming and going throughout.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <valgrind/callgrind.h>
#include <new>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "app/StageRide.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/ChildPeakMemory.h"
#include "bench/support/WindowRace.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Log.h"
#include "game/contest/AiManager.h"
#include "game/contest/ContestAutoplay.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/ui/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kDt = 1.0 / 60.0;
constexpr int kMaxRaceFrames = 120 * 60;
constexpr int kWarmUpFrames = 5 * 60;    // the first boxes are on the bike, every pool has grown
constexpr int kCountedFrames = 10 * 60;  // then ten seconds of riding are counted
// The stages that draw the most and the least of the catalogue.
constexpr const char* kHeaviestStage = "24_Snow";
constexpr const char* kLightestStage = "Stage_First";

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Race {
  app::GameRuntime game;
  eng::Platform& platform;
  double time = 0;
  int raceEnds = 0;

  explicit Race(eng::Platform& p) : platform(p) {}

  bool Frame() {
    const bool go = game.Frame(platform, time, kDt);
    time += kDt;
    return go;
  }
  // Boots, waits for the first stage and for the loading cover to go: the moment a player touches.
  bool Ready(eng::Renderer& renderer) {
    if (!game.Boot(app::DefaultContentDir(), "Boot", 1, platform, renderer, nullptr)) return false;
    for (int i = 0; i < 20 * 60; ++i) {
      Frame();
      mc::BattleManager* b = mc::BattleManager::RawInstance();
      mc::UIManager* ui = mc::UIManager::RawInstance();
      mc::PlayerController* rider = b ? b->playerControl.get() : nullptr;
      if (b && b->curStage && rider && !rider->isReading && ui &&
          !ui->IsPanelOpend(mc::PanelType::LoadingPanel)) {
        b->GameFinishEvent.Subscribe(this, [this] { ++raceEnds; });
        b->GameOverEvent.Subscribe(this, [this] { ++raceEnds; });
        for (int k = 0; k < 30; ++k) Frame();
        return true;
      }
    }
    return false;
  }
  // Changes to the contest mode and waits for the contest stage's opening camera to end.
  bool ContestReady() {
    mc::BattleManager* b = mc::BattleManager::RawInstance();
    const eng::Ref<eng::SceneObject> first = b->curStage;  // null once gone, wherever the next is made
    b->ChangeGameMode(mc::StageType::Contest);
    for (int i = 0; i < 20 * 60; ++i) {
      Frame();
      mc::PlayerController* rider = b->playerControl.get();
      if (b->curStage && b->curStage.get() != first.get() && b->stageType == mc::StageType::Contest && !b->contestReading &&
          rider && !rider->isReading) {
        for (int k = 0; k < 10; ++k) Frame();
        return true;
      }
    }
    return false;
  }
  void Hold() {
    eng::FingerState f;
    f.down = f.pressed = true;
    f.position = {270, 600};
    game.fingerOverride = f;
    Frame();
    f.pressed = false;
    game.fingerOverride = f;
  }
};

eng::HeadlessPlatformConfig HeadlessConfig(const char* dataFolder) {
  eng::HeadlessPlatformConfig cfg;
  cfg.screenSize = {540, 960};
  cfg.dataDirectory = std::filesystem::temp_directory_path() / dataFolder;
  std::filesystem::remove_all(cfg.dataDirectory);
  return cfg;
}

// Rides `race` to its end against the wall clock, with `finger` run before each frame, counting
// the allocations of the frames after the warm-up; prints the headless figures under `title`.
template <class Finger>
void RideAndPrint(Race& race, const std::string& title, int target, Finger&& finger) {
  int frames = 1;
  long allocs = 0;
  const auto start = Clock::now();
  CALLGRIND_START_INSTRUMENTATION;
  for (; frames < kMaxRaceFrames && race.raceEnds == 0; ++frames) {
    const bool counted = frames >= kWarmUpFrames && frames < kWarmUpFrames + kCountedFrames;
    if (counted) bench::CountAllocations(true);
    finger();
    race.Frame();
    bench::CountAllocations(false);
    if (counted) allocs = bench::Allocations();
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  const double wall = Seconds(Clock::now() - start);
  const double simulated = frames * kDt;
  std::printf("-- %s --\n", title.c_str());
  std::printf("race: %s after %.1f s of riding, run in %.3f s of wall time\n",
              race.raceEnds ? "ended" : "NOT ended", simulated, wall);
  std::printf("faster than real time: %.0fx (target >= %dx)\n", simulated / wall, target);
  std::printf(
      "heap allocations per frame while riding, after %d s of warm-up: %.2f (%ld in %d frames; target 0)\n",
      kWarmUpFrames / 60, static_cast<double>(allocs) / kCountedFrames, allocs, kCountedFrames);
}

int Headless() {
  eng::HeadlessPlatform platform(HeadlessConfig("race_sim_headless"));
  eng::NullRenderer renderer;
  Race race(platform);
  race.game.drawScene = false;  // rendering off: the NullRenderer would be handed frames it never draws
  if (!race.Ready(renderer)) {
    std::fprintf(stderr, "the first stage never became ready\n");
    return 1;
  }
  race.Hold();
  RideAndPrint(race, "headless, nothing drawn", 1000, [] {});
  return race.raceEnds ? 0 : 1;
}

int Contest() {
  eng::HeadlessPlatform platform(HeadlessConfig("race_sim_contest"));
  eng::NullRenderer renderer;
  Race race(platform);
  race.game.drawScene = false;
  if (!race.Ready(renderer) || !race.ContestReady()) {
    std::fprintf(stderr, "the contest stage never became ready\n");
    return 1;
  }
  race.Hold();
  // The countdown: four seconds of holding still before anybody rides.
  for (int i = 0; i < 5 * 60; ++i) race.Frame();
  mc::AiManager* ais = mc::AiManager::RawInstance();
  const size_t riders = ais ? ais->ais.size() : 0;
  if (!ais || !ais->isStart) {
    std::fprintf(stderr, "the contest countdown started nothing\n");
    return 1;
  }
  mc::ContestAutoplay autoplay;
  RideAndPrint(race, "contest race headless, " + std::to_string(riders) + " computer riders", 600,
               [&] { race.game.fingerOverride = autoplay.Next(race.game.world); });
  return race.raceEnds && riders == 3 ? 0 : 1;
}

// The normal race in a window, finger held, with the software rasteriser on the threads
// LP_NUM_THREADS names (set by the parent before this child started).
int Window() {
  eng::SdlPlatformConfig cfg;
  cfg.windowSize = {540, 960};
  cfg.resizable = false;
  cfg.vsync = false;
  cfg.dataDirectory = std::filesystem::temp_directory_path() / "race_sim_window";
  std::filesystem::remove_all(cfg.dataDirectory);
  std::string err;
  auto platform = eng::SdlPlatform::Create(cfg, err);
  if (!platform) {
    std::printf("-- window: no window (%s), skipped --\n", err.c_str());
    return 0;
  }
  auto renderer = eng::GlRenderer::Create();
  if (!renderer) {
    std::printf("-- window: the renderer did not start, skipped --\n");
    return 0;
  }
  Race race(*platform);
  if (!race.Ready(*renderer)) {
    std::fprintf(stderr, "the first stage never became ready in the window\n");
    return 1;
  }
  race.Hold();
  std::vector<double> samples;
  samples.reserve(kMaxRaceFrames);
  for (int frames = 1; frames < kMaxRaceFrames && race.raceEnds == 0; ++frames) {
    const auto t0 = Clock::now();
    race.Frame();
    platform->Present();
    samples.push_back(Seconds(Clock::now() - t0) * 1000.0);
  }
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("-- window, GlRenderer, %dx%d, LP_NUM_THREADS=%s, the first stage, finger held --\n",
              platform->DrawableSize().x, platform->DrawableSize().y, threads ? threads : "unset");
  std::printf("median frame time of the race: %.3f ms over %zu frames (target <= 12 ms on 4 threads)\n",
              bench::Median(samples), samples.size());
  return 0;
}

// The window program's own peak memory over a race (the first stage, the autoplay rider).
int WindowProgramMemory() {
  // The window program itself on the same race with the autoplay rider, as a child: the game, the
  // GL driver and its rasteriser threads, without this benchmark's own window.
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "race_sim_rss";
  std::filesystem::remove_all(data);
  const auto mb = bench::ChildPeakMemoryMb(MC_APP_PATH, {"--autoplay", "--frames", "2400", "--width", "540", "--height",
                                                        "960", "--data-dir", data.string()});
  if (mb)
    std::printf("peak resident memory of the window program in a race: %.1f MB (target <= 150 MB)\n", *mb);
  else
    std::printf("peak resident memory in a race: the window program did not run cleanly, skipped\n");
  return 0;
}

// A stage ridden by the autoplay rider in a window: frame time, what its heaviest frame handed
// the GPU, the game's own memory beside the process's, and the stage's load time.
int WindowStage(const std::string& stage) {
  const double baseMb = bench::ResidentMb();  // the program and its libraries before any window
  bench::WindowRaceOptions o;
  o.stage = stage;
  const bench::WindowRaceFigures f = bench::RideInWindow(o);
  if (!f.ready) {
    std::printf("-- window on %s: no window, renderer or stage, skipped --\n", stage.c_str());
    return 0;
  }
  const char* threads = std::getenv("LP_NUM_THREADS");
  const eng::RenderStats& h = f.heaviest;
  const double mb = 1024.0 * 1024.0;
  std::printf("-- window, 540x960, LP_NUM_THREADS=%s, the autoplay rider on %s (%s) --\n", threads ? threads : "unset",
              stage.c_str(), f.finished ? "won" : "not won");
  std::printf("median frame time: %.3f ms over %d frames (target <= 12 ms on 4 threads)\n", f.medianFrameMs,
              f.frames);
  std::printf("renderer CPU per frame (median): %.3f ms = collect %.3f ms + batching %.3f ms (target <= 1.5 ms)\n",
              f.medianCollectMs + f.medianBatchingMs, f.medianCollectMs, f.medianBatchingMs);
  std::printf("  handing the frame to GL: %.3f ms wall, of which %.3f ms CPU on this thread (the software "
              "driver's vertex work and binning included)\n",
              f.medianSubmitMs, f.medianSubmitCpuMs);
  std::printf("where the GPU time goes (median ms, the GPU waited for after each pass): clear and batching %.2f, shadow map "
              "%.2f, opaque %.2f, sky %.2f, blended %.2f, lines and particles %.2f, edge smoothing %.2f, UI %.2f\n",
              f.passMs[0], f.passMs[1], f.passMs[2], f.passMs[3], f.passMs[4], f.passMs[5], f.passMs[6], f.passMs[7]);
  std::printf("heaviest frame: %u draw calls (target <= 120; %u shadow, %u UI), %u meshes drawn\n", h.drawCalls,
              h.shadowDrawCalls, h.uiDrawCalls, h.meshDraws);
  std::printf("  state changes: %u program, %u texture, %u blend/depth\n", h.programChanges, h.textureChanges,
              h.blendDepthChanges);
  std::printf("  triangles: %u main pass, %u shadow pass; %.1f KB uploaded\n", h.triangles, h.shadowTriangles,
              static_cast<double>(h.bytesUploaded) / 1024.0);
  std::printf("  held in GL: textures %.2f MB, buffers %.2f MB (peak over the race %.2f MB)\n",
              static_cast<double>(h.textureBytes) / mb, static_cast<double>(h.bufferBytes) / mb,
              static_cast<double>(f.glBytesPeak) / mb);
  const double own = (static_cast<double>(f.heapPeakBytes) + static_cast<double>(f.glBytesPeak)) / mb;
  const double peak = bench::PeakResidentMb();
  std::printf("game's own memory: %.1f MB = heap peak %.1f MB + GL %.1f MB (target <= 32 MB)\n", own,
              static_cast<double>(f.heapPeakBytes) / mb, static_cast<double>(f.glBytesPeak) / mb);
  std::printf("  process peak resident %.1f MB: program and libraries %.1f MB, game's heap %.1f MB, the GL driver "
              "and the rest %.1f MB (our textures' and buffers' copies included)\n",
              peak, baseMb, static_cast<double>(f.heapPeakBytes) / mb,
              peak - baseMb - static_cast<double>(f.heapPeakBytes) / mb);
  std::printf("stage load, map change to the first ridable frame: %.1f ms, %d frames (target <= 100 ms)\n", f.loadMs,
              f.loadFrames);
  return 0;
}

// Runs this program again with `args` and LP_NUM_THREADS=threads, its figures passed through.
int Child(const std::string& args, int threads) {
  char self[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  const std::string cmd = "LP_NUM_THREADS=" + std::to_string(threads) + " '" + std::string(self, static_cast<size_t>(n)) +
                          "' " + args;
  std::fflush(stdout);
  return std::system(cmd.c_str()) == 0 ? 0 : 1;
}

// Every window figure, on 4 rasteriser threads (a phone's cores) and on 15 beside it.
int Windows() {
  if (!std::getenv("DISPLAY")) {
    std::printf("-- window: no DISPLAY, skipped (run under xvfb-run for the frame time) --\n");
    return 0;
  }
  int failed = 0;
  for (int threads : {4, 15}) {
    failed |= Child("--window-normal", threads);
    failed |= Child("--window-stage " + std::string(kHeaviestStage), threads);
  }
  failed |= Child("--window-stage " + std::string(kLightestStage), 4);
  failed |= WindowProgramMemory();
  return failed;
}

int StageHeadless(const std::string& stage) {
  app::StageRide ride;
  if (!ride.Boot() || !ride.BringIn(stage)) {
    std::fprintf(stderr, "stage %s never became ready\n", stage.c_str());
    return 1;
  }
  mc::BattleManager* battle = ride.battle();
  mc::PlayerController* rider = ride.rider();
  int raceEnds = 0;
  battle->GameFinishEvent.Subscribe(&raceEnds, [&raceEnds] { ++raceEnds; });
  battle->GameOverEvent.Subscribe(&raceEnds, [&raceEnds] { ++raceEnds; });
  int frames = 0, riding = 0, crashes = 0;
  double autoplayWall = 0;
  long allocs = 0, windowAllocs = 0;
  bool alive = true;
  const auto start = Clock::now();
  CALLGRIND_START_INSTRUMENTATION;
  for (; frames < 2 * kMaxRaceFrames && raceEnds == 0; ++frames) {
    // Every frame the rider rides after the warm-up counts, however long the stage holds it up.
    const bool counted = frames >= kWarmUpFrames && rider->life && !rider->autoMove;
    const auto a0 = Clock::now();
    const eng::FingerState touch = ride.AutoplayFrame();
    autoplayWall += Seconds(Clock::now() - a0);
    if (counted) bench::CountAllocations(true);
    ride.Frame(&touch);
    bench::CountAllocations(false);
    if (counted) {
      const long total = bench::Allocations();
      if (frames < kWarmUpFrames + kCountedFrames) windowAllocs += total - allocs;
      allocs = total;
      ++riding;
    }
    if (alive && !rider->life) ++crashes;
    alive = rider->life;
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  const double wall = Seconds(Clock::now() - start);
  const double simulated = frames * kDt;
  std::printf("-- headless, nothing drawn, the autoplay rider on %s (%d hazards) --\n", stage.c_str(),
              ride.battle() && battle->curStage && battle->curStage->transform()->Find("Hazards")
                  ? battle->curStage->transform()->Find("Hazards")->childCount()
                  : 0);
  std::printf("race: %s after %.1f s, %d crashes, run in %.3f s of wall time\n", raceEnds ? "ended" : "NOT ended",
              simulated, crashes, wall);
  std::printf("faster than real time: %.0fx (target >= 600x); the autoplay rider's look-ahead took %.0f%%\n",
              simulated / wall, 100.0 * autoplayWall / wall);
  std::printf("heap allocations per frame while riding, after %d s of warm-up: %.2f (%ld in %d frames; target 0)\n",
              kWarmUpFrames / 60, static_cast<double>(windowAllocs) / kCountedFrames, windowAllocs, kCountedFrames);
  // To the finish line: the periodic save and the cargo pool growing past its warm copies show here.
  std::printf("  and over every riding frame to the finish line: %.2f (%ld in %d frames)\n",
              riding ? static_cast<double>(allocs) / riding : 0.0, allocs, riding);
  return raceEnds ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetConsole(false);  // keep the figures readable
  if (argc == 3 && std::string(argv[1]) == "--stage") return StageHeadless(argv[2]);
  if (argc == 2 && std::string(argv[1]) == "--window-normal") return Window();
  if (argc == 3 && std::string(argv[1]) == "--window-stage") return WindowStage(argv[2]);
  if (argc == 2 && std::string(argv[1]) == "--windows") return Windows();
  const int h = Headless();
  const int c = Contest();
  const int w = Windows();
  return h || c || w;
}
