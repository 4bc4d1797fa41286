#include "game/host/HostAnswers.h"

#include <any>
#include <string>

#include "game/host/SDKManager.h"

namespace mc {
namespace {

// The host's argument is a text; anything else reads as an empty one.
std::string TextOf(const std::any& a) {
  if (const auto* s = std::any_cast<std::string>(&a)) return *s;
  if (const auto* c = std::any_cast<const char*>(&a)) return *c ? *c : "";
  return {};
}

}  // namespace

void HostAnswers::Route(SDKManager& bridge) {
  SDKManager* b = &bridge;
  bridge.OnMessage("OnShowVideoSuccessed", [b](const std::any& a) { b->OnShowVideoSuccessed(TextOf(a)); });
  bridge.OnMessage("OnShowVideoFailed", [b](const std::any& a) { b->OnShowVideoFailed(TextOf(a)); });
  bridge.OnMessage("callback", [b](const std::any& a) { b->callback(TextOf(a)); });
}

}  // namespace mc
