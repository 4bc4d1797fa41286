/*
 * Chooses the random source afresh on each draw: a bound one first, then the current world's, then
 * a local fallback.
 */
#include "game/config/ConfigRandom.h"

#include "engine/scene/World.h"

namespace mc {
namespace {

eng::Random& Fallback() {
  static eng::Random random;
  return random;
}

eng::Random*& Bound() {
  static eng::Random* bound = nullptr;
  return bound;
}

}  // namespace

eng::Random& ConfigRandom::Get() {
  if (Bound()) return *Bound();
  if (eng::World* world = eng::World::Current()) return world->random();
  return Fallback();
}

// Only the pointer is kept, so the source must outlive its binding.
void ConfigRandom::Bind(eng::Random* source) { Bound() = source; }

// A count of zero or less draws nothing, leaving the random sequence where it was.
int ConfigRandom::Index(int count) { return count <= 0 ? 0 : Get().Range(0, count); }

}  // namespace mc
