#pragma once
// Runs the game: the world, its asset system and the boot scene, driven either by a window (the
// mouse as the finger) or headless for a number of frames with a scripted finger.
#include <cstdint>
#include <string>

namespace app {

struct AppOptions {
  bool headless = false;
  int frames = -1;  // -1: until the window closes (headless: 600)
  double dt = 1.0 / 60.0;
  std::uint64_t seed = 1;
  std::string dataDir;
  std::string script;
  std::string scene = "Boot";
  std::string screenshot;
  std::string contentDir;
  int width = 540, height = 960;
  bool autoplay = false;    // the autoplay rider plays the finger
  bool videoFails = false;  // the desktop host's rewarded videos end in failure
  std::string lang;         // "zh" or "en": the texts' language for this run, over the stored setting
  bool showFps = false;     // the frame-rate display, off in the shipped boot scene
  std::string contestScreen;  // debug route: "result" or "leaderboard" (ContestScreenRoute)
  bool contest = false;     // change to the contest mode once the first stage is up
  int msaa = 0;             // window samples per pixel (0 or 1: none; the renderer smooths edges anyway)
};

class GameApp {
 public:
  explicit GameApp(AppOptions options) : options_(std::move(options)) {}
  int Run();

 private:
  AppOptions options_;
};

}  // namespace app
