#include "GameBoot.h"

#include "game/core/GameComponents.h"
#include "game/core/Global.h"

namespace e2e {

GameBoot::GameBoot(const std::string& dataDir) {
  mc::Global::SetPersistentDataPath(dataDir.empty() ? data.Str() : dataDir);
  mc::RegisterGameComponents();
  assets = world.AddSystem<eng::Assets>(world);
}

bool GameBoot::Start(const std::string& scene) {
  if (!assets->Initialize((testing_support::SourceDir() / "assets").string())) return false;
  bool failed = false;
  assets->LoadScene(scene, true, nullptr, [&failed](const std::string&, const std::string&) { failed = true; });
  world.Tick(1.0 / 60.0);
  return !failed;
}

bool GameBoot::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    world.Tick(1.0 / 60.0);
  }
  return done();
}

}  // namespace e2e
