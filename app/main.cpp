// motocourier: the game. Opens a window when a display is there; --headless runs the same game
// without window or sound for a number of frames and prints what happened.
#include <CLI/CLI.hpp>
#include <cstdlib>

#include "app/GameApp.h"

int main(int argc, char** argv) {
  app::AppOptions o;
  CLI::App cli{"Moto Courier: hold to ride, release to brake, deliver the cargo."};
  cli.add_flag("--headless", o.headless, "Run without window or sound");
  cli.add_option("--frames", o.frames, "Frames to run (headless default 600; window: until closed)");
  cli.add_option("--dt", o.dt, "Seconds per headless frame")->check(CLI::PositiveNumber);
  cli.add_option("--seed", o.seed, "Seed of the random source");
  cli.add_option("--data-dir", o.dataDir, "Folder for saves, settings and logs");
  cli.add_option("--script", o.script, "Finger timeline (JSON) played in place of the mouse")
      ->check(CLI::ExistingFile);
  cli.add_option("--scene", o.scene, "Asset key of the first scene");
  cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG and exit");
  cli.add_option("--content", o.contentDir, "Content folder holding catalog.json");
  cli.add_option("--width", o.width, "Window width")->check(CLI::PositiveNumber);
  cli.add_option("--height", o.height, "Window height")->check(CLI::PositiveNumber);
  cli.add_flag("--autoplay", o.autoplay, "The autoplay rider holds and releases the finger");
  cli.add_flag("--video-fails", o.videoFails, "Rewarded videos end in failure instead of success");
  CLI11_PARSE(cli, argc, argv);
  if (!o.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) o.headless = true;
  return app::GameApp(o).Run();
}
