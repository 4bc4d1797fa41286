#include "engine/assets/AssetKindRegistry.h"

namespace eng {

AssetKindRegistry& AssetKindRegistry::Instance() {
  static AssetKindRegistry registry;
  return registry;
}

void AssetKindRegistry::Register(const std::string& kind, Loader loader) { loaders_.emplace(kind, std::move(loader)); }

const AssetKindRegistry::Loader* AssetKindRegistry::Find(const std::string& kind) const {
  auto it = loaders_.find(kind);
  return it == loaders_.end() ? nullptr : &it->second;
}

}  // namespace eng
