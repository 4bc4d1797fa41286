#pragma once
// The progress record's stored text: one JSON object, members in field order, no indentation,
// UTF-8 as it is, floats as the shortest text that reads back as the same single-precision
// value and always with a fractional part ("0.0", "0.2"). Reading accepts members in any
// order and ignores unknown ones; a missing member keeps the value `out` held before (the
// player manager hands in a first-start record, so a missing member reads as its first-start
// value).
#include <string>
#include <string_view>

#include "game/save/PlayerSaveData.h"

namespace mc {

class PlayerSaveDataJson {
 public:
  static std::string ToJson(const PlayerSaveData& data);
  // False with a reason (and `out` untouched) when the text is not a JSON object or a member
  // has the wrong type.
  static bool FromJson(std::string_view text, PlayerSaveData& out, std::string& error);
};

}  // namespace mc
