/*
 * Rides one stage under autoplay in a real window and condenses the samples into medians and
 * peaks. RideInWindow boots, loads the stage, then repeats autoplay touch, game frame and present
 * until the race ends or the frame budget runs out. One frame in eight goes to per-pass timings
 * instead of the other figures. A failure before the stage is up returns figures with ready still
 * false.
 */
#include "bench/support/WindowRace.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/StageRide.h"
#include "bench/support/AllocationCounter.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "engine/view/SceneView.h"
#include "game/race/BattleManager.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

double Median(std::vector<double> samples) {
  // The parameter is a copy, so sorting leaves the caller's order alone; 4, 1, 3, 2 sorts to index
  // 2, giving 3.
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

double PeakResidentMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // Linux reports ru_maxrss in kilobytes, so one division gives MB.
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  // Both fields are in pages, and the first is read only to reach the second; 25600 resident pages
  // of 4096 bytes make 100 MB.
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

WindowRaceFigures RideInWindow(const WindowRaceOptions& o) {
  WindowRaceFigures fig;
  eng::SdlPlatformConfig cfg;
  cfg.windowSize = {540, 960};
  cfg.resizable = false;
  // With vsync on, frame times would include waiting for the display.
  cfg.vsync = false;
  // The process id keeps simultaneous runs apart, and clearing the directory stops leftovers from
  // an earlier run with the same id being picked up.
  cfg.dataDirectory = std::filesystem::temp_directory_path() / ("window_race_" + std::to_string(getpid()));
  std::filesystem::remove_all(cfg.dataDirectory);
  std::string err;
  auto platform = eng::SdlPlatform::Create(cfg, err);
  if (!platform) return fig;
  auto renderer = eng::GlRenderer::Create();
  if (!renderer) return fig;
  ResetHeapPeak();
  {
    // The enclosing block destroys the ride before its data directory is removed and while the
    // platform and renderer it was given still exist.
    app::StageRide ride(*platform, *renderer);
    auto shot = [&](const char* name) {
      if (o.screenshotPrefix) renderer->SaveScreenshot(*o.screenshotPrefix + name);
    };
    if (!ride.Boot()) return fig;
    shot("home.png");
    if (!ride.BringIn(o.stage)) return fig;
    fig.ready = true;
    fig.loadMs = ride.LastLoadSeconds() * 1000.0;
    fig.loadFrames = ride.LastLoadFrames();
    eng::SceneView* view = ride.game().world.GetSystem<eng::SceneView>();
    mc::BattleManager* battle = ride.battle();
    int ends = 0, wins = 0;
    // A win raises both counters and a game over only ends, so either stops the loop while wins
    // tells them apart.
    battle->GameFinishEvent.Subscribe(&ends, [&ends, &wins] { ++ends, ++wins; });
    battle->GameOverEvent.Subscribe(&ends, [&ends] { ++ends; });
    std::vector<double> frames, collect, submit, submitCpu, batching;
    // The limit is a number of frames, not clock time: 120 seconds gives 7200.
    const int maxFrames = o.maxSeconds * 60;
    // Reserving up front keeps these five vectors from reallocating during the ride.
    frames.reserve(static_cast<std::size_t>(maxFrames));
    collect.reserve(static_cast<std::size_t>(maxFrames));
    submit.reserve(static_cast<std::size_t>(maxFrames));
    submitCpu.reserve(static_cast<std::size_t>(maxFrames));
    batching.reserve(static_cast<std::size_t>(maxFrames));
    const int shotFrame = static_cast<int>(o.shotAfterSeconds * 60);
    constexpr int kPasses = static_cast<int>(eng::FramePass::Count);
    std::vector<double> passes[kPasses];
    for (int i = 0; i < maxFrames && ends == 0; ++i) {
      const eng::FingerState touch = ride.AutoplayFrame();
      // Picks frames 7, 15, 23 and so on.
      const bool timed = i % 8 == 7;
      renderer->SetPassTiming(timed);
      const auto t0 = Clock::now();
      ride.Frame(&touch);
      if (i == shotFrame) shot("race.png");
      platform->Present();
      const double ms = Ms(Clock::now() - t0);
      if (timed) {
        for (int p = 0; p < kPasses; ++p) passes[p].push_back(renderer->Stats().passMs[p]);
        continue;
      }
      frames.push_back(ms);
      if (view) {
        collect.push_back(view->LastCollectSeconds() * 1000.0);
        submit.push_back(view->LastSubmitSeconds() * 1000.0);
        submitCpu.push_back(view->LastSubmitCpuSeconds() * 1000.0);
        batching.push_back(renderer->Stats().batchingMs);
      }
      const eng::RenderStats& s = renderer->Stats();
      // The whole stats record is copied, so its figures belong to one frame; on a tie the earlier
      // frame stays.
      if (s.drawCalls > fig.heaviest.drawCalls) fig.heaviest = s;
      // Tracked separately, so this peak may come from a different frame than heaviest.
      fig.glBytesPeak = std::max(fig.glBytesPeak, s.textureBytes + s.bufferBytes);
    }
    fig.finished = wins > 0;
    fig.frames = static_cast<int>(frames.size());
    fig.medianFrameMs = Median(frames);
    fig.medianCollectMs = Median(collect);
    fig.medianSubmitMs = Median(submit);
    fig.medianSubmitCpuMs = Median(submitCpu);
    fig.medianBatchingMs = Median(batching);
    for (int p = 0; p < kPasses; ++p) fig.passMs[p] = Median(passes[p]);
    renderer->SetPassTiming(false);
    if (o.screenshotPrefix) {
      // The result screen, once the finish's coins have climbed and it has opened.
      for (int i = 0; i < 8 * 60; ++i) {
        ride.Frame(nullptr);
        // The 480th frame is drawn but not presented, so the screenshot directly follows drawing,
        // as it does for race.png.
        if (i + 1 < 8 * 60) platform->Present();
      }
      shot("result.png");
    }
    fig.heapPeakBytes = HeapPeakBytes();
  }
  std::filesystem::remove_all(cfg.dataDirectory);
  return fig;
}

}  // namespace bench
