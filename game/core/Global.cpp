#include "game/core/Global.h"

#include "engine/scene/World.h"
#include "game/save/CacheResource.h"

namespace mc {
namespace {
eng::Random& Rng() {
  static eng::Random fallback;
  eng::World* w = eng::World::Current();
  return w ? w->random() : fallback;
}
}  // namespace

const AsyncPrefabs& Global::DefaultAsyncPrefabs() {
  static const AsyncPrefabs none{};
  return none;
}

// The save database owns the path; these are the names the rest of the game reads it by.
void Global::SetPersistentDataPath(const std::string& path) { CacheResource::SetPersistentDataPath(path); }
std::string Global::PersistentDataPath() { return CacheResource::PersistentDataPath(); }
std::string Global::CacheFileDir() { return CacheResource::CacheFileDir(); }

float Global::GetRandom() { return Rng().Value(); }
int Global::CastleCoinBonus() { return Rng().Range(450, 501); }
int Global::CastleAtkCoinBonus() { return Rng().Range(50, 81); }
int Global::CannonStageEnemyCoinDrop() { return Rng().Range(5, 11); }
void Global::SetGameTime(float scale_) { eng::Time::SetTimeScale(scale_); }

}  // namespace mc
