/*
 * Maps each world's id to a vector of probe pointers, all reached through Lists(). Add creates the
 * entry with a world's first probe and ignores duplicates; Remove erases it with the last one. The
 * probes are not owned here.
 */
#include "game/race/HazardProbes.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/World.h"

namespace mc {
namespace {

// Keyed by the world's id, not its address: a test's next world may reuse the address.
std::unordered_map<std::uint64_t, std::vector<HazardProbe*>>& Lists() {
  static std::unordered_map<std::uint64_t, std::vector<HazardProbe*>> lists;
  return lists;
}

}  // namespace

// The answer refers to the stored vector itself, so it holds only until a Remove takes the world's
// last probe and erases the entry.
const std::vector<HazardProbe*>& HazardProbes::Of(const eng::World* world) {
  static const std::vector<HazardProbe*> none;
  if (!world) return none;
  auto it = Lists().find(world->Id());
  return it == Lists().end() ? none : it->second;
}

void HazardProbes::Add(const eng::World* world, HazardProbe* probe) {
  if (!world || !probe) return;
  auto& list = Lists()[world->Id()];
  if (std::find(list.begin(), list.end(), probe) == list.end()) list.push_back(probe);
}

void HazardProbes::Remove(const eng::World* world, HazardProbe* probe) {
  if (!world) return;
  auto it = Lists().find(world->Id());
  if (it == Lists().end()) return;
  std::erase(it->second, probe);
  if (it->second.empty()) Lists().erase(it);
}

}  // namespace mc
