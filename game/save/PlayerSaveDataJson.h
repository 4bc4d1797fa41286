#pragma once
// The progress record's stored text: one JSON object, members in field order, no indentation,
// UTF-8 as it is, floats as the shortest text that reads back as the same single-precision
// value and always with a fractional part ("0.0", "0.2"). Reading accepts members in any
// order and ignores unknown ones; a missing or null member keeps the value `out` held before
// (the player manager hands in a first-start record, so a missing member reads as its
// first-start value), and so does one of the wrong type.
#include <string>
#include <string_view>
#include <vector>

#include "game/save/PlayerSaveData.h"

namespace mc {

class PlayerSaveDataJson {
 public:
  // A member read as something other than what the text held: a number out of range or with a
  // fraction, a value of the wrong type (which keeps the value `out` held), a skin list with
  // entries that are not skins.
  struct Repair {
    std::string member;
    std::string held;  // the member's JSON text
    std::string why;   // "is outside the 32-bit range", "has the wrong type", ...
    std::string used;  // the value read in its place
  };

  static std::string ToJson(const PlayerSaveData& data);
  // False with a reason (and `out` untouched) only when the text is not a JSON object; a bad
  // member is read as its nearest value or keeps the one in `out`, and is listed in `repairs`.
  static bool FromJson(std::string_view text, PlayerSaveData& out, std::string& error,
                       std::vector<Repair>* repairs = nullptr);
};

}  // namespace mc
