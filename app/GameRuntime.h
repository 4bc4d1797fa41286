#pragma once
// One run of the game: the world with every engine system in frame order, the
// game's components, and the first scene. The window build, the headless
// runner, the end-to-end tests and the benchmarks all boot through it, so they
// run the same game.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace mc {
class DesktopHost;
}

namespace app {

class GameRuntime {
 public:
  eng::World world;
  eng::Assets* assets = nullptr;
  mc::DesktopHost* host = nullptr;  // ads, analytics and vibration on the desktop
  // Read by Boot: adds another host activity in the desktop host's place (the browser's); `host`
  // then stays null.
  std::function<void(eng::World&)> addHost;
  bool started = false;             // the first level has raised its start
  bool firstSceneFailed = false;    // the first scene did not load: there is no game to run
  std::string startedLevel;
  // When set, the game sees this finger instead of the platform's (benchmarks ride without a mouse).
  std::optional<eng::FingerState> fingerOverride;
  // Read by Boot. False for headless runs whose renderer draws nothing: the scene view then skips
  // building frames (a third of a headless frame) but still feeds the finger to the UI.
  bool drawScene = true;

  // Registers the components, adds the systems and starts loading `scene` from
  // `contentDir`. The renderer draws what the scene view collects; audio is
  // silent when `audio` is null.
  bool Boot(const std::string& contentDir, const std::string& scene, std::uint64_t seed,
            eng::Platform& platform, eng::Renderer& renderer, std::unique_ptr<eng::AudioBackend> audio);
  // Platform events and the finger, then one frame of the world; false once the
  // game should end.
  bool Frame(eng::Platform& platform, double unscaledTime, double dt);
  void Quit() { world.SendQuit(); }
};

// assets/ beside the working directory, else the source tree's.
std::string DefaultContentDir();

}  // namespace app
