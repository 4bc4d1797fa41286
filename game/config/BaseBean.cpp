/*
 * Non-template half of row parsing: it turns JSON exceptions into a false result plus a message,
 * which DeserializeRow then logs or drops.
 */
#include "game/config/BaseBean.h"

#include "game/core/LogUtils.h"

namespace mc {

bool BaseBean::ParseJson(const std::string& text, nlohmann::json& out, std::string& failure) {
  try {
    // When parse throws, the assignment never happens and `out` keeps its old value.
    out = nlohmann::json::parse(text);
    return true;
  } catch (const nlohmann::json::exception& e) {
    failure = e.what();
    return false;
  }
}

void BaseBean::LogParseFailure(const std::string& failure, const std::string& json) {
  LogUtils::LogError(failure + "   " + json);
}

}  // namespace mc
