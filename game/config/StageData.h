#pragma once
// One stage of the catalogue. A numbered normal stage's name starts with its number and "_"
// ("12_Harbor"); the name is also the asset key of the stage's template.
#include <string>

#include "game/config/ConfigRowReader.h"
#include "game/config/MapType.h"
#include "game/core/StageType.h"

namespace mc {

struct StageData {
  int Id = 0;
  std::string stageName;
  StageType stageType = StageType::Normal;
  MapType mapType = MapType::none;

  // False when the entry cannot be used (no `Id` or no name); problems are logged.
  bool Read(ConfigRowReader& reader);
  // The number before the first "_" of the name, as text ("12" for "12_Harbor").
  std::string NumberPart() const { return stageName.substr(0, stageName.find('_')); }
};

}  // namespace mc
