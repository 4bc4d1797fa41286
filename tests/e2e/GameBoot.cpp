/*
 * Boots the game on a headless platform and steps it by a fixed 1/60 s, so waits are counted in
 * frames.
 */
#include "GameBoot.h"

#include "engine/scene/Log.h"

namespace e2e {

GameBoot::GameBoot(const std::string& dataDir) : world(runtime.world) {
  eng::HeadlessPlatformConfig cfg;
  cfg.screenSize = {540, 960};
  cfg.dataDirectory = dataDir.empty() ? data.Path() : std::filesystem::path(dataDir);
  platform = std::make_unique<eng::HeadlessPlatform>(cfg);
}

bool GameBoot::Start(const std::string& scene) {
  bool failed = false;
  // The sink holds references to locals, so it must be removed before Start returns.
  const int sink = eng::Log::AddSink([&failed, &scene](eng::LogLevel l, std::string_view text) {
    if (l == eng::LogLevel::Error && text.find("The first scene " + scene) != std::string_view::npos)
      failed = true;
  });
  const std::string content = contentDir.empty() ? (testing_support::SourceDir() / "assets").string() : contentDir;
  const bool booted = runtime.Boot(content, scene, 1, *platform, renderer, nullptr);
  assets = runtime.assets;
  // This frame runs while the sink still listens, so a scene error logged during it also fails
  // Start.
  if (booted) Frame();
  eng::Log::RemoveSink(sink);
  return booted && !failed;
}

void GameBoot::Frame() {
  runtime.Frame(*platform, time_, kFrame);
  time_ += kFrame;
}

bool GameBoot::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frame();
  }
  // Checks once more after the last frame; a condition that stays false runs exactly maxFrames, so
  // 120 gives two game seconds.
  return done();
}

}  // namespace e2e
