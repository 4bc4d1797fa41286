/*
 * Turns a system into log text through a switch without a default, so a value outside the
 * enumeration falls through to its number: 9 gives "9".
 */
#include "game/ui/SystemType.h"

namespace mc {

std::string ToString(SystemType type) {
  switch (type) {
    case SystemType::None:
      return "None";
    case SystemType::Player:
      return "Player";
    case SystemType::CastleBuild:
      return "CastleBuild";
    case SystemType::CastleBomb:
      return "CastleBomb";
    case SystemType::Signin:
      return "Signin";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace mc
