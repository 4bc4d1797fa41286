#pragma once
// The stage catalogue: every stage template with its kind and zone, in authored order, and the
// choice of the stage the player rides next. The answer depends only on the arguments, the
// catalogue, the current map zone and the random draw.
#include <functional>
#include <string>
#include <vector>

#include "game/config/MapType.h"
#include "game/config/StageData.h"
#include "game/core/StageType.h"

namespace mc {

class StageLevelConfig {
 public:
  // The first entry is a new player's first stage; the first Normal entry is never drawn by
  // GetStageDataByType(StageType::Normal).
  std::vector<StageData> dataList;

  // The current map zone, asked at every choice. The game answers with the player's zone; left
  // unset, Zone1 is used (and a warning logged once).
  std::function<MapType()> curMapType;

  // Fills dataList from the catalogue's text (a list of entries, or {"dataList": [...]}). Problems
  // are logged naming `source` and the field; an unreadable text leaves the catalogue empty.
  bool ReadAsset(const std::string& text, const std::string& source);

  // The next stage of normal play, from the progress counters Level, StageLevel and BonusStage.
  const StageData* GetRandomStageData(int lv_, int mapLv_, int bonusLv_) const;
  // The numbered normal stage lv_, or a random normal stage of the current zone when there is none.
  const StageData* GetStageConfigData(int lv_) const;
  // A random normal stage of the current zone (any zoned stage when the zone has none).
  const StageData* GetRandomStage() const;
  // A random stage of a kind (Normal never answers the first Normal entry); nullptr for any other
  // value or when there is nothing to draw.
  const StageData* GetStageDataByType(StageType type_) const;

 private:
  MapType CurrentZone() const;
  static const StageData* Pick(const std::vector<const StageData*>& candidates);

  mutable bool warnedNoZone_ = false;
};

}  // namespace mc
