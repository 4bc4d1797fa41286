#include "engine/assets/AssetKindRegistry.h"

namespace eng {

AssetKindRegistry& AssetKindRegistry::Instance() {
  static AssetKindRegistry registry;
  return registry;
}

void AssetKindRegistry::Register(const std::string& kind, Loader loader) { loaders_.emplace(kind, std::move(loader)); }

const AssetKindRegistry::Loader* AssetKindRegistry::Find(const std::string& kind) const {
  auto it = loaders_.find(kind);
  // The pointer outlives later registrations: map entries don't move and none is removed.
  return it == loaders_.end() ? nullptr : &it->second;
}

void AssetKindRegistry::RegisterStandIn(const std::string& kind, StandIn standIn) {
  standIns_.emplace(kind, std::move(standIn));
}

const AssetKindRegistry::StandIn* AssetKindRegistry::FindStandIn(const std::string& kind) const {
  auto it = standIns_.find(kind);
  return it == standIns_.end() ? nullptr : &it->second;
}

}  // namespace eng
