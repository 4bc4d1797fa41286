#pragma once
// Loaders for the asset kinds other engine modules own (animator controllers, sounds, ...). Each
// module registers its kinds once per process, with its component types, through its
// Register...Module call; every asset system then loads those kinds through them.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/scene/Handle.h"

namespace eng {

class Assets;

class AssetKindRegistry {
 public:
  // Makes the asset object of one catalog entry from its file; null with err set.
  using Loader = std::function<std::shared_ptr<Object>(Assets& assets, const std::string& path,
                                                       const AssetEntry& e, std::string& err)>;

  static AssetKindRegistry& Instance();

  // Registering a kind again (several test programs, repeated set-up) keeps the first loader.
  void Register(const std::string& kind, Loader loader);
  // Null when no module registered the kind.
  const Loader* Find(const std::string& kind) const;

  // What a template or scene gets for a listed asset of `kind` that cannot be loaded (a missing
  // or refused file, a loader error): the error is logged and this object fills the reference,
  // so one bad file does not fail everything that refers to it. Direct loads still fail, and
  // without a stand-in the template fails.
  using StandIn = std::function<std::shared_ptr<Object>(const AssetEntry& e)>;
  void RegisterStandIn(const std::string& kind, StandIn standIn);
  const StandIn* FindStandIn(const std::string& kind) const;

 private:
  std::map<std::string, Loader> loaders_;
  std::map<std::string, StandIn> standIns_;
};

}  // namespace eng
