/*
 * Delivers each answer to whichever object bears the receiver's name at that moment, keeping no
 * pointer to it between answers.
 */
#include "game/host/HostActivity.h"

#include <any>

#include "game/core/LogUtils.h"

namespace mc {

void HostActivity::SendToGame(const std::string& method, const std::string& arg) {
  eng::SceneObject* receiver = world_.Find(receiverObject);
  if (!receiver) {
    LogUtils::LogWarningFormat("Host answer {0}({1}) has no receiver object {2}", method, arg,
                               receiverObject);
    return;
  }
  // Boxed as std::string, which TextOf in HostAnswers unpacks.
  receiver->SendMessage(method, std::any(arg));
}

}  // namespace mc
