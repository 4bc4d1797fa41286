// motocourier: the game. Opens a window when a display is there; --headless runs the same game
// without window or sound for a number of frames and prints what happened.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/GameApp.h"

namespace {

// A headless frame length: a real, positive number of seconds, at most one (nan, inf and longer
// frames would run the simulation on nonsense).
const CLI::Validator kFrameSeconds(
    [](std::string& in) -> std::string {
      char* end = nullptr;
      const double v = std::strtod(in.c_str(), &end);
      if (in.empty() || *end != '\0' || !std::isfinite(v) || v <= 0 || v > 1)
        return "a frame lasts more than 0 and at most 1 second, not '" + in + "'";
      return {};
    },
    "0<SECONDS<=1");

// A seed is any unsigned 64-bit number, written in decimal: no sign, nothing beyond 2^64-1.
const CLI::Validator kSeed(
    [](std::string& in) -> std::string {
      std::uint64_t v = 0;
      const auto [end, ec] = std::from_chars(in.data(), in.data() + in.size(), v);
      if (in.empty() || in.front() == '-' || in.front() == '+' || ec != std::errc() || end != in.data() + in.size())
        return "a seed is a whole number from 0 to 18446744073709551615, not '" + in + "'";
      return {};
    },
    "0..2^64-1");

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions o;
  CLI::App cli{"Moto Courier: hold to ride, release to brake, deliver the cargo."};
  cli.add_flag("--headless", o.headless, "Run without window or sound");
  cli.add_option("--frames", o.frames, "Frames to run (headless default 600; window: until closed)")
      ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  cli.add_option("--dt", o.dt, "Seconds per headless frame")->check(kFrameSeconds);
  cli.add_option("--seed", o.seed, "Seed of the random source")->check(kSeed);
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
  cli.add_option("--lang", o.lang, "Language of the texts for this run (over the saved setting)")
      ->check(CLI::IsMember({"zh", "en"}));
  cli.add_flag("--contest", o.contest, "Change to the contest mode once the first stage is up");
  cli.add_flag("--show-fps", o.showFps, "Show the frame rate in the corner");
  cli.add_option("--contest-screen", o.contestScreen,
                 "Debug: run the contest countdown, or end a made-up contest as champion and show its "
                 "result or the leaderboard")
      ->check(CLI::IsMember({"countdown", "result", "leaderboard"}));
  cli.add_option("--msaa", o.msaa, "Samples per pixel for smooth edges (0 or 1: none)")->check(CLI::Range(0, 16));
  CLI11_PARSE(cli, argc, argv);
  if (!o.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) o.headless = true;
  return app::GameApp(o).Run();
}
