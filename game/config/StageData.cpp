/*
 * Reads one catalogue entry and decides whether it can be used. The return value makes the
 * catalogue keep or skip the entry.
 */
#include "game/config/StageData.h"

namespace mc {

bool StageData::Read(ConfigRowReader& r) {
  if (!r.Id(Id)) return false;
  r.String("stageName", stageName);
  // The name serves both as template key and as the source of the stage number, so an entry
  // without one is refused before its type and zone are read.
  if (stageName.empty()) {
    r.Error("stageName", "is missing or empty, entry skipped");
    return false;
  }
  r.Enum("stageType", stageType,
         {{"Normal", StageType::Normal}, {"Contest", StageType::Contest}, {"Bonus", StageType::Bonus}});
  r.Enum("mapType", mapType,
         {{"none", MapType::none},
          {"Zone1", MapType::Zone1},
          {"Zone2", MapType::Zone2},
          {"Zone3", MapType::Zone3},
          {"Zone4", MapType::Zone4},
          {"Zone5", MapType::Zone5}});
  return true;
}

}  // namespace mc
