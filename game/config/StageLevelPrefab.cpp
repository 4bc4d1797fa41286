#include "game/config/StageLevelPrefab.h"

#include <algorithm>
#include <vector>

namespace mc {
namespace {

std::vector<StageLevelPrefab*>& Live() {
  static std::vector<StageLevelPrefab*> live;
  return live;
}

}  // namespace

StageLevelPrefab::StageLevelPrefab() { Live().push_back(this); }

StageLevelPrefab::~StageLevelPrefab() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

StageLevelPrefab* StageLevelPrefab::Instance() { return Live().empty() ? nullptr : Live().back(); }

}  // namespace mc
