/*
 * Keeps one process-wide list of system entries, unique by type, which Add fills through Put and
 * readers walk in the order of first listing.
 */
#include "game/core/GameSystemRegistry.h"

#include <algorithm>

namespace mc {

std::vector<GameSystemRegistry::Entry>& GameSystemRegistry::List() {
  static std::vector<Entry> list;
  return list;
}

void GameSystemRegistry::Put(Entry e) {
  std::vector<Entry>& list = List();
  auto it = std::find_if(list.begin(), list.end(), [&e](const Entry& x) { return x.type == e.type; });
  if (it != list.end())
    *it = std::move(e);
  else
    list.push_back(std::move(e));
}

void GameSystemRegistry::Clear() { List().clear(); }

const std::vector<GameSystemRegistry::Entry>& GameSystemRegistry::Entries() { return List(); }

// The pointer aims into the vector itself, so a later Put that grows the list, or a Clear, leaves
// it dangling.
const GameSystemRegistry::Entry* GameSystemRegistry::Find(std::type_index type) {
  const std::vector<Entry>& list = List();
  auto it = std::find_if(list.begin(), list.end(), [type](const Entry& x) { return x.type == type; });
  return it != list.end() ? &*it : nullptr;
}

}  // namespace mc
