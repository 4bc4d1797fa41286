/*
 * Searches by name from the front and returns a reference into list_, so a hit is usable only
 * while that list lives unchanged.
 */
#include "game/core/Extend.h"

#include "game/core/Global.h"

namespace mc {

const AsyncPrefabs& Extend::Find(const std::vector<AsyncPrefabs>& list_, const std::string& name_) {
  for (const auto& p : list_)
    if (p.name == name_) return p;
  return Global::DefaultAsyncPrefabs();
}

}  // namespace mc
