/*
 * Hooks animation into two registries: the component registry learns the types templates may name,
 * and the asset registry gets a loader that reads a controller file whole, parses it and leaves
 * the checking of its content to AnimatorController::Read.
 */
#include "engine/anim/AnimModule.h"

#include <fstream>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/assets/AssetKindRegistry.h"

namespace eng {
namespace {

// Kind "animator": a controller file, read strictly (see AnimatorController::Read).
std::shared_ptr<Object> LoadAnimatorController(Assets&, const std::string& path, const AssetEntry& e,
                                               std::string& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err = path + ": cannot open the file of asset '" + e.key + "'";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a syntax error comes back as a discarded value instead of a throw.
  const Json j = Json::parse(text.str(), nullptr, false);
  if (j.is_discarded()) {
    err = path + ": not valid JSON";
    return nullptr;
  }
  std::vector<std::string> errors;
  auto c = AnimatorController::Read(j, path, errors);
  // Puts each of the reader's messages on its own line, with no newline before the first when err
  // is empty.
  for (auto& line : errors) err += (err.empty() ? "" : "\n") + line;
  return c;
}

}  // namespace

void RegisterAnimModule() {
  auto& reg = ComponentRegistry::Instance();
  auto& animator = reg.Register<Animator>("Animator");
  // A copy of a template plays the same controller, owned or referenced.
  animator.extraCopy = [](const Component& src, Component& dst, const CloneMap&) {
    const auto& from = static_cast<const Animator&>(src);
    // SetController shares ownership with the source and binds the copy at once.
    if (from.OwnedController()) static_cast<Animator&>(dst).SetController(from.OwnedController());
  };
  reg.Register<TwoBoneIK>("TwoBoneIK");
  AssetKindRegistry::Instance().Register("animator", LoadAnimatorController);
}

}  // namespace eng
