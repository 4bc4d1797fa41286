/*
 * Works out where the player's files live and draws the random coin amounts. Each has a fallback:
 * the environment when no data path was set, and a local generator when no world is current.
 */
#include "game/core/Global.h"

#include <cstdlib>

#include "engine/scene/World.h"

namespace mc {
namespace {
eng::Random& Rng() {
  static eng::Random fallback;
  eng::World* w = eng::World::Current();
  return w ? w->random() : fallback;
}

std::string& DataPath() {
  static std::string path;
  return path;
}

std::string DefaultDataPath() {
  // An empty variable counts as unset; with neither set, the working directory is used.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/MotoCourier";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/MotoCourier";
  return ".";
}
}  // namespace

const AsyncPrefabs& Global::DefaultAsyncPrefabs() {
  static const AsyncPrefabs none{};
  return none;
}

// Until the app or a test sets it, the data folder is the desktop's per-user one.
void Global::SetPersistentDataPath(const std::string& path) { DataPath() = path; }
// The default is worked out on each call and not stored, so setting an empty path brings it back.
std::string Global::PersistentDataPath() { return DataPath().empty() ? DefaultDataPath() : DataPath(); }
std::string Global::CacheFileDir() { return PersistentDataPath() + "/GameCache/"; }

float Global::GetRandom() { return Rng().Value(); }
int Global::CastleCoinBonus() { return Rng().Range(450, 501); }
int Global::CastleAtkCoinBonus() { return Rng().Range(50, 81); }
int Global::CannonStageEnemyCoinDrop() { return Rng().Range(5, 11); }
void Global::SetGameTime(float scale_) { eng::Time::SetTimeScale(scale_); }

}  // namespace mc
