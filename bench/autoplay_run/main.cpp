// autoplay_run: the game played from a fresh start by the autoplay player alone, as
// `motocourier --headless --autoplay` plays it, for a stretch of game time; prints how far it
// got (level, stages, bonus stages, contest races, the zones ridden) and how fast the run went.
//   autoplay_run [--minutes M] [--seed N]   (default: 30 minutes, seed 1)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/AutoplayPlayer.h"
#include "app/GameRuntime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Log.h"
#include "game/config/StageLevelConfig.h"
#include "game/core/GameManager.h"
#include "game/race/BattleManager.h"
#include "game/save/PlayerManager.h"

// Boots the game on a data folder of its own, then hands it one finger state per frame and watches
// the battle manager's current stage to tally what comes in. The figures are read while the game
// is still up. The inner block then destroys the game before its renderer and platform, and all
// three before the folder is deleted.
int main(int argc, char** argv) {
  double minutes = 30;
  std::uint64_t seed = 1;
  // Arguments are read in pairs, so a last flag without a value is ignored and an unknown flag is
  // skipped with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--minutes") minutes = std::strtod(argv[i + 1], nullptr);
    if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  eng::Log::SetConsole(false);
  // The process id keeps runs at the same time apart; a folder left under a reused id is cleared,
  // or its save would be continued.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("autoplay_run_" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  {
    eng::HeadlessPlatformConfig cfg;
    cfg.screenSize = {540, 960};
    cfg.dataDirectory = data;
    eng::HeadlessPlatform platform(cfg);
    eng::NullRenderer renderer;
    app::GameRuntime game;
    if (!game.Boot(app::DefaultContentDir(), "Boot", seed, platform, renderer, nullptr)) {
      std::fprintf(stderr, "the game did not boot\n");
      return 1;
    }
    app::AutoplayPlayer player;
    constexpr double kFrame = 1.0 / 60.0;
    const double seconds = minutes * 60;
    const eng::SceneObject* stage = nullptr;
    int stages = 0, bonus = 0, contest = 0;
    std::set<int> zones;
    const auto start = std::chrono::steady_clock::now();
    double t = 0;
    // The world's own clock ends the run, while t is the time passed to the platform.
    while (game.world.time().time < seconds) {
      game.fingerOverride = player.Next(game.world);
      if (!game.Frame(platform, t, kFrame)) break;
      t += kFrame;
      mc::BattleManager* b = mc::BattleManager::RawInstance();
      // Counts a stage once, on the first frame its object is current, not on every frame it is
      // ridden.
      if (!b || !b->curStage || b->curStage.get() == stage) continue;
      stage = b->curStage.get();
      ++stages;
      for (const mc::StageData& d : b->stageConfig->dataList) {
        // The "(" ends the name: "S1(" matches "S1(Clone)" but not "S10(Clone)".
        if (stage->name.rfind(d.stageName + "(", 0) != 0) continue;
        if (d.stageType == mc::StageType::Bonus) ++bonus;
        if (d.stageType == mc::StageType::Contest) ++contest;
        if (d.mapType != mc::MapType::none) zones.insert(static_cast<int>(d.mapType));
      }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int level = 0;
    if (mc::GameManager* gm = mc::GameManager::RawInstance())
      if (auto* pm = gm->GetManager<mc::PlayerManager>()) level = pm->Player().Level;
    std::string seen;
    for (int z : zones) seen += (seen.empty() ? "" : " ") + std::to_string(z);
    std::printf("autoplay from a fresh start, seed %llu, %.0f min of game time\n",
                static_cast<unsigned long long>(seed), game.world.time().time / 60);
    // The targets are only printed: missing one leaves the exit code at 0.
    std::printf("  level reached          %6d   (target >= 15)\n", level);
    std::printf("  zones ridden           %s   (target 1 2 3 4 5)\n", seen.c_str());
    std::printf("  stages come in         %6d   (bonus %d, contest %d)\n", stages, bonus, contest);
    // For example, 1800 s of game time in 20 s of wall time prints 90 x.
    std::printf("  wall time              %6.1f s (%.0f x real time)\n", wall, game.world.time().time / wall);
    game.Quit();
  }
  std::error_code ec;
  // With an error code this does not throw, so a failed clean-up does not spoil a finished run.
  std::filesystem::remove_all(data, ec);
  return 0;
}
