/*
 * Loads the stage catalogue and picks stages from it. GetRandomStageData chooses between the first
 * stage, a numbered stage, a random one and a bonus stage, and falls back step by step when a kind
 * is absent. The answers are pointers into dataList, so they hold only until that list is changed
 * or read again. A null answer means there was nothing to draw.
 */
#include "game/config/StageLevelConfig.h"

#include "game/config/ConfigRandom.h"
#include "game/core/LogUtils.h"

namespace mc {

namespace {
// The numbered sequence ends at 24; from 25 on the zone's normal stages are drawn at random.
constexpr int kNumberedStageEnd = 25;
}  // namespace

// True means the list itself was readable, even if every row in it was skipped.
bool StageLevelConfig::ReadAsset(const std::string& text, const std::string& source) {
  // Cleared before parsing, so a failed read never leaves stages of an earlier catalogue behind.
  dataList.clear();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    LogUtils::LogErrorFormat("Config {0}: not valid JSON ({1}), catalogue left empty", source, e.what());
    return false;
  }
  const nlohmann::json* rows = &doc;
  // A bare list is used as it stands. An object without dataList stays selected here and is turned
  // down by the array test below.
  if (doc.is_object() && doc.contains("dataList")) rows = &doc["dataList"];
  if (!rows->is_array()) {
    LogUtils::LogErrorFormat("Config {0}: field \"dataList\" is not a list of stages, catalogue left empty",
                             source);
    return false;
  }
  int index = 0;
  for (const auto& r : *rows) {
    // The index advances for skipped rows too, so row numbers in the log match positions in the
    // source.
    ConfigRowReader reader(r, source, index++);
    if (!r.is_object()) {
      LogUtils::LogErrorFormat("Config {0} row {1}: is not an object, row skipped", source,
                               reader.RowIndex());
      continue;
    }
    StageData entry;
    if (!entry.Read(reader)) continue;
    reader.WarnUnknownMembers();
    dataList.push_back(std::move(entry));
  }
  return true;
}

MapType StageLevelConfig::CurrentZone() const {
  if (curMapType) return curMapType();
  // The flag is mutable because the choosing methods are const; it limits the warning to once per
  // catalogue object.
  if (!warnedNoZone_) {
    warnedNoZone_ = true;
    LogUtils::LogWarning("StageLevelConfig: no current map zone source, using Zone1");
  }
  return MapType::Zone1;
}

const StageData* StageLevelConfig::Pick(const std::vector<const StageData*>& candidates) {
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<std::size_t>(ConfigRandom::Index(static_cast<int>(candidates.size())))];
}

// Level 1 takes the first entry whatever the other counters say. After that a bonusLv_ of 0 means
// the bonus race is due, and any other value gives a normal stage: mapLv_ 24 looks for stage 24,
// while 25 draws at random.
const StageData* StageLevelConfig::GetRandomStageData(int lv_, int mapLv_, int bonusLv_) const {
  if (lv_ == 1) return dataList.empty() ? nullptr : &dataList.front();
  if (bonusLv_ != 0) return mapLv_ < kNumberedStageEnd ? GetStageConfigData(mapLv_) : GetRandomStage();

  const MapType zone = CurrentZone();
  std::vector<const StageData*> bonus;
  for (const auto& d : dataList)
    if (d.stageType == StageType::Bonus && d.mapType == zone) bonus.push_back(&d);
  if (!bonus.empty()) return Pick(bonus);
  // The zone lost its bonus stage: another zone's bonus still gives the player the bonus race
  // that finishing the cycle promised.
  LogUtils::LogWarningFormat("StageLevelConfig: no bonus stage for zone {0}", zone);
  if (const StageData* any = GetStageDataByType(StageType::Bonus)) return any;
  return GetRandomStage();
}

// Comparing the whole number part as text keeps 1 from matching "12_Harbor"; a name written "01_"
// would not match 1 either. The zone plays no part, and the first match in catalogue order wins.
const StageData* StageLevelConfig::GetStageConfigData(int lv_) const {
  const std::string number = std::to_string(lv_);
  for (const auto& d : dataList)
    if (d.stageType == StageType::Normal && d.NumberPart() == number) return &d;
  return GetRandomStage();
}

const StageData* StageLevelConfig::GetRandomStage() const {
  const MapType zone = CurrentZone();
  std::vector<const StageData*> candidates;
  for (const auto& d : dataList)
    if (d.stageType == StageType::Normal && d.mapType == zone) candidates.push_back(&d);
  // The second pass asks only for a zone, so contest and bonus stages can be drawn here as well.
  if (candidates.empty()) {
    for (const auto& d : dataList)
      if (d.mapType != MapType::none) candidates.push_back(&d);
  }
  if (candidates.empty()) LogUtils::LogErrorFormat("StageLevelConfig: no stage to choose for zone {0}", zone);
  return Pick(candidates);
}

// The current zone is not considered for any kind. With a single Normal entry the Normal draw has
// no candidates and answers null.
const StageData* StageLevelConfig::GetStageDataByType(StageType type_) const {
  std::vector<const StageData*> candidates;
  switch (type_) {
    case StageType::Bonus:
    case StageType::Contest:
      for (const auto& d : dataList)
        if (d.stageType == type_) candidates.push_back(&d);
      return Pick(candidates);
    case StageType::Normal: {
      bool first = true;
      for (const auto& d : dataList) {
        if (d.stageType != StageType::Normal) continue;
        if (first) {
          first = false;  // the new player's first stage is not drawn again
          continue;
        }
        candidates.push_back(&d);
      }
      return Pick(candidates);
    }
  }
  return nullptr;
}

}  // namespace mc
