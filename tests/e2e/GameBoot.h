#pragma once
// The real game booted headless on the real assets, with a temporary data directory and a
// frame clock tests drive.
#include <functional>

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace e2e {

class GameBoot {
 public:
  testing_support::TempDir data;
  testing_support::LogCapture logs;
  eng::World world;
  eng::Assets* assets = nullptr;

  // dataDir: where saves go (default: a fresh temporary folder of its own).
  explicit GameBoot(const std::string& dataDir = "");
  // Loads the boot scene; false if the catalog or the scene is broken.
  bool Start(const std::string& scene = "Boot");
  // Runs frames of 1/60 s until done() or the limit; returns whether done() became true.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
};

}  // namespace e2e
