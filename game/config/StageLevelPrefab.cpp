/*
 * Keeps a list of the living holders and gives the newest one a stage catalogue when it is
 * created. The constructor and destructor maintain the list that Instance reads, while OnCreate
 * loads the catalogue if none was set and connects it to the player's zone.
 */
#include "game/config/StageLevelPrefab.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/core/LogUtils.h"

namespace mc {
namespace {

// The list does not own its entries. Being local to the function, it is built on first use and so
// exists before any constructor adds to it.
std::vector<StageLevelPrefab*>& Live() {
  static std::vector<StageLevelPrefab*> live;
  return live;
}

}  // namespace

StageLevelPrefab::StageLevelPrefab() { Live().push_back(this); }

// Removal works from any position: with A and then B alive, destroying B makes Instance answer A
// again, and destroying A leaves B in place.
StageLevelPrefab::~StageLevelPrefab() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

StageLevelPrefab* StageLevelPrefab::Instance() { return Live().empty() ? nullptr : Live().back(); }

void StageLevelPrefab::OnCreate() {
  if (!stageConfig) {
    eng::Assets* assets = eng::Assets::Of(world());
    std::string text, err;
    auto config = std::make_shared<StageLevelConfig>();
    if (!assets || !assets->ReadTextNow(stageConfigKey, text, err) || !config->ReadAsset(text, stageConfigKey)) {
      LogUtils::LogErrorFormat("Stage catalogue {0} could not be read: {1}", stageConfigKey, err);
    }
    // Assigned even after a failed read, so stageConfig is not null after creation; the catalogue
    // is then empty and its choices answer null.
    stageConfig = config;
  }
  // The zone the catalogue draws from is the player's current one.
  stageConfig->curMapType = [] { return playerMapType ? playerMapType() : MapType::Zone1; };
}

}  // namespace mc
