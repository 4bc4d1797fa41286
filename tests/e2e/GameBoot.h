#pragma once
// The real game booted headless on the real assets, exactly as the executable boots it (same
// systems, same components), with a temporary data directory, a frame clock tests drive and a
// finger tests press and release.
#include <functional>
#include <memory>
#include <string>

#include "app/GameRuntime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/NullRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace e2e {

class GameBoot {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  testing_support::TempDir data;
  testing_support::LogCapture logs;
  std::unique_ptr<eng::HeadlessPlatform> platform;
  eng::NullRenderer renderer;
  app::GameRuntime runtime;
  eng::World& world;
  eng::Assets* assets = nullptr;
  // The content folder to boot on (default: the shipped assets/).
  std::string contentDir;

  // dataDir: where saves go (default: a fresh temporary folder of its own).
  explicit GameBoot(const std::string& dataDir = "");
  // Boots on `scene`; false if the catalog or the scene is broken.
  bool Start(const std::string& scene = "Boot");
  // One frame of 1/60 s.
  void Frame();
  // Runs frames until done() or the limit; returns whether done() became true.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // The finger, in window pixels of the 540 x 960 screen.
  void Press(float x = 270, float y = 600) { platform->InjectPress({x, y}); }
  void Release(float x = 270, float y = 600) { platform->InjectRelease({x, y}); }

 private:
  double time_ = 0;
};

}  // namespace e2e
