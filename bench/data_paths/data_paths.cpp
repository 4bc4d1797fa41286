// data_paths: how long the data paths of a start take. Prints the wall time from the start of
// the program to the start of the level "Main" headless on the real assets, the time of one
// one-file save of the progress record (serialise + compress + atomic write) and of one load,
// and the size of the database file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Log.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/save/CacheResource.h"
#include "game/save/PlayerManager.h"

namespace {
using Clock = std::chrono::steady_clock;
const Clock::time_point g_start = Clock::now();  // static initialisation: as close to exec as we get

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
}  // namespace

int main() {
  eng::Log::SetConsole(false);
  const auto dir = std::filesystem::temp_directory_path() / ("data_paths_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The game's own runtime, as the executable boots it headless.
  eng::HeadlessPlatformConfig cfg;
  cfg.screenSize = {540, 960};
  cfg.dataDirectory = dir;
  eng::HeadlessPlatform platform(cfg);
  eng::NullRenderer renderer;
  app::GameRuntime game;
  if (!game.Boot(MC_CONTENT_DIR, "Boot", 1, platform, renderer, nullptr)) return 1;
  int frames = 0;
  for (; frames < 2000; ++frames) {
    game.Frame(platform, frames / 60.0, 1.0 / 60.0);
    if (mc::LevelManager* lm = mc::LevelManager::RawInstance(); lm && lm->LevelIsStart()) break;
  }
  const double toStart = Ms(Clock::now() - g_start);
  mc::LevelManager* lm = mc::LevelManager::RawInstance();
  if (!lm || !lm->LevelIsStart()) {
    std::printf("data_paths: the level Main did not start\n");
    return 1;
  }

  // A record with something in every part: money, levels, skins unlocked.
  mc::PlayerManager* pm = mc::GameManager::Instance()->GetManager<mc::PlayerManager>();
  pm->Player().Moneys = 123456;
  pm->Player().Level = 57;
  mc::CacheResource::saveInOne = true;
  std::vector<double> saves, loads;
  for (int i = 0; i < 50; ++i) {
    const auto t0 = Clock::now();
    pm->Save(1700000000 + i);
    mc::CacheResource::SaveDB(1700000000 + i);
    saves.push_back(Ms(Clock::now() - t0));
  }
  const auto dbPath = std::filesystem::path(mc::CacheResource::CacheFileDir()) / "db.data";
  for (int i = 0; i < 50; ++i) {
    const auto t0 = Clock::now();
    mc::CacheResource::LoadDB();
    pm->LoadSaveData();
    loads.push_back(Ms(Clock::now() - t0));
  }
  std::printf("data_paths (headless, real assets)\n");
  std::printf("  program start to LevelStartEvent of Main: %.1f ms over %d frames (target <= 150 ms)\n",
              toStart, frames + 1);
  std::printf("  one-file save of the progress record:     %.3f ms median (target <= 5 ms)\n", Median(saves));
  std::printf("  load of the database and the record:      %.3f ms median (target <= 2 ms)\n", Median(loads));
  std::printf("  db.data size:                             %lld bytes\n",
              static_cast<long long>(std::filesystem::file_size(dbPath)));
  std::filesystem::remove_all(dir);
  return 0;
}
