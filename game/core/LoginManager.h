#pragma once
#include <string>

#include "game/core/GameSystem.h"

namespace mc {

// The login step: a single mode button stands in for an account.
class LoginManager : public GameSystem {
 public:
  void Init() override {}
  // The account and password are not used.
  void LoginIn(const std::string& account, const std::string& password);
  void ReTryLogin() {}
};

}  // namespace mc
