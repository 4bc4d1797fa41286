// memory_soak: hours of game time, headless and at the headless speed, on the real assets and
// the game's own runtime: races ridden back to back, every payout taken, the next stage loaded,
// saves written. Prints the resident memory after a warm-up, at every game hour and at the end,
// and how much it grew after the warm-up.
//
//   memory_soak [--hours H] [--warmup-minutes M]   (default 8 hours of game time, about a
//                                                    minute and a half of wall time)
// The warm-up is one game hour by default: memory climbs while the stages are met for the first
// time (each loads its templates once) and stays flat from then on.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameRuntime.h"
#include "engine/platform/FingerTracker.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Log.h"
#include "game/core/GameManager.h"
#include "game/race/BattleManager.h"
#include "game/save/PlayerManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kDt = 1.0 / 60.0;

// Resident set size in MiB, from /proc/self/statm (pages).
double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Counts {
  int finishes = 0, overs = 0;
};

}  // namespace

int main(int argc, char** argv) {
  double hours = 8, warmupMinutes = 60;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--hours")) hours = std::atof(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--warmup-minutes")) warmupMinutes = std::atof(argv[i + 1]);
  }
  if (!(hours > 0) || !(warmupMinutes >= 0) || warmupMinutes * 60 >= hours * 3600) {
    std::fprintf(stderr, "usage: memory_soak [--hours H > 0] [--warmup-minutes M, less than H hours]\n");
    return 2;
  }
  eng::Log::SetConsole(false);  // keep the figures readable

  eng::HeadlessPlatformConfig cfg;
  cfg.screenSize = {540, 960};
  cfg.dataDirectory = std::filesystem::temp_directory_path() / "memory_soak";
  std::filesystem::remove_all(cfg.dataDirectory);
  eng::HeadlessPlatform platform(cfg);
  eng::NullRenderer renderer;
  app::GameRuntime game;
  game.drawScene = false;
  if (!game.Boot(app::DefaultContentDir(), "Boot", 1, platform, renderer, nullptr)) {
    std::fprintf(stderr, "the game did not boot\n");
    return 1;
  }

  // The finger is held for most of every second and lifted briefly: that rides, and on the
  // result screen it taps "no thanks" (270,775 of the 540 x 960 screen), taking the payout.
  const glm::vec2 at{270, 775};
  eng::FingerTracker finger;
  Counts counts;
  bool subscribed = false;

  const long warmupFrames = static_cast<long>(warmupMinutes * 60 / kDt);
  const long totalFrames = static_cast<long>(hours * 3600 / kDt);
  const long hourFrames = static_cast<long>(3600 / kDt);
  double warm = 0, peak = 0;
  const double boot = ResidentMiB();
  const auto start = Clock::now();
  double t = 0;
  bool down = false;
  std::printf("memory_soak: %.1f h of game time, warm-up %.0f min\n", hours, warmupMinutes);
  std::printf("resident after boot: %.1f MiB\n", boot);
  for (long frame = 1; frame <= totalFrames; ++frame) {
    const double phase = t - static_cast<double>(static_cast<long>(t));
    const bool wantDown = phase < 0.9;
    if (wantDown != down) {
      if (wantDown) finger.Press(at);
      else finger.Release(at);
      down = wantDown;
    }
    finger.BeginFrame();
    game.fingerOverride = finger.State();
    if (!game.Frame(platform, t, kDt)) {
      std::fprintf(stderr, "the game ended after %ld frames\n", frame);
      return 1;
    }
    t += kDt;
    if (!subscribed) {
      if (mc::BattleManager* b = mc::BattleManager::RawInstance()) {
        b->GameFinishEvent.Subscribe(&counts, [&counts] { ++counts.finishes; });
        b->GameOverEvent.Subscribe(&counts, [&counts] { ++counts.overs; });
        subscribed = true;
      }
    }
    if (frame == warmupFrames) {
      warm = ResidentMiB();
      std::printf("resident after %.0f min of warm-up: %.1f MiB (%d races so far)\n", warmupMinutes, warm,
                  counts.finishes + counts.overs);
    }
    if (frame > warmupFrames && frame % 600 == 0) peak = std::max(peak, ResidentMiB());  // every 10 s
    if (frame % hourFrames == 0)
      std::printf("  game hour %ld: %.1f MiB, %d races (%d won), %.0f s of wall time\n", frame / hourFrames,
                  ResidentMiB(), counts.finishes + counts.overs, counts.finishes,
                  std::chrono::duration<double>(Clock::now() - start).count());
    std::fflush(stdout);
  }
  const double end = ResidentMiB();
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  int money = 0, level = 0;
  if (auto* gm = mc::GameManager::RawInstance())
    if (auto* pm = gm->GetManager<mc::PlayerManager>()) money = pm->cache.Moneys, level = pm->cache.Level;
  std::printf("resident at the end (%.1f h): %.1f MiB; highest after warm-up %.1f MiB\n", hours, end,
              std::max(peak, end));
  std::printf("growth after warm-up: %+.1f MiB (%+.2f MiB per game hour)\n", end - warm,
              (end - warm) / (hours - warmupMinutes / 60));
  std::printf("%d races (%d won, %d lost), level %d, money %d; %.0f s of wall time, %.0fx real time\n",
              counts.finishes + counts.overs, counts.finishes, counts.overs, level, money, wall,
              hours * 3600 / wall);
  game.Quit();
  return 0;
}
