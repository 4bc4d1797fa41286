// render_frame: what a frame of the showcase scene costs.
//  - window (when a display is there, e.g. under xvfb-run): median wall time of a whole frame,
//    world tick with the GL renderer drawing and the buffers swapped;
//  - headless with the bookkeeping renderer: the scene view's collection pass, per call and per
//    drawn object, on the showcase and on the showcase plus 2000 spinning meshes;
//  - heap allocations per steady frame (operator new is replaced in this program), for the
//    collection pass alone and for a whole world tick;
//  - window: the heaviest frame of a race on the heaviest stage, its draw calls, state changes,
//    triangles, uploads and the GL bytes held (also alone with --race-frame);
//  - `--screenshots DIR`: the home screen, a race in zones 1, 3 and 5 and the result screen, for
//    comparing the renderer's output before and after a change; `--diff BEFORE AFTER` compares
//    two such folders pixel by pixel.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ChildPeakMemory.h"
#include "bench/support/WindowRace.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Log.h"
#include "engine/ui/UiModule.h"
#include "engine/view/EngineModules.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/SceneView.h"
#include "engine/view/Spinner.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kDt = 1.0 / 60.0;

// The world the game boots, with the showcase scene loaded and run past its first second.
struct Showcase {
  eng::World world;
  eng::SceneView* view = nullptr;

  bool Boot(eng::Renderer& renderer, eng::Platform* platform) {
    eng::RegisterEngineModules();
    auto* assets = world.AddSystem<eng::Assets>(world);
    world.AddSystem<eng::PhysicsWorld>(world);
    world.AddSystem<eng::AudioSystem>();
    world.AddSystem<eng::TweenManager>();
    auto* ui = world.AddSystem<eng::UiEventSystem>(world);
    ui->SetScreenSize({540, 960});
    view = world.AddSystem<eng::SceneView>(world, renderer, platform);
    if (!platform) view->SetScreenSize({540, 960}, {540, 960});
    // Drawn as a race is: sky behind, fog far off (the light casts shadows by default).
    view->sky.enabled = true;
    view->fog = {true, view->sky.horizon, 60.f, 170.f};
    if (!assets->Initialize(MC_CONTENT_DIR)) return false;
    bool loaded = false;
    assets->LoadScene(
        "Showcase", true, [&](eng::Scene*) { loaded = true; }, nullptr);
    for (int i = 0; i < 10 && !loaded; ++i) world.Tick(kDt);
    if (!loaded) return false;
    for (int i = 0; i < 120; ++i) world.Tick(kDt);
    return true;
  }

  std::size_t Drawn() const {
    const eng::RenderFrame& f = view->LastFrame();
    return f.meshes.size() + f.lines.size() + f.particles.size() + f.ui.size();
  }
};

void CollectFigures(Showcase& s, const char* label) {
  eng::RenderFrame f;
  s.view->Collect(f);
  const std::size_t drawn = f.meshes.size() + f.lines.size() + f.particles.size() + f.ui.size();
  std::vector<double> samples;
  constexpr int kReps = 200;
  for (int i = 0; i < kReps; ++i) {
    const auto t0 = Clock::now();
    s.view->Collect(f);
    samples.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
  }
  const double ns = bench::Median(samples);
  std::printf(
      "%-34s %7zu meshes %5zu particles %3zu ui items: %9.0f ns per pass, %6.1f ns per drawn object\n", label,
      f.meshes.size(), f.particles.size(), f.ui.size(), ns, ns / static_cast<double>(drawn));
}

long AllocationsPerFrame(const std::function<void()>& frame, int frames) {
  bench::ResetAllocations();
  bench::CountAllocations(true);
  for (int i = 0; i < frames; ++i) frame();
  bench::CountAllocations(false);
  return bench::Allocations();
}

int Headless() {
  std::printf("-- headless, NullRenderer --\n");
  eng::NullRenderer renderer;
  Showcase s;
  if (!s.Boot(renderer, nullptr)) {
    std::fprintf(stderr, "the showcase scene did not load\n");
    return 1;
  }
  CollectFigures(s, "collection pass, showcase:");
  eng::RenderFrame f;
  s.view->Collect(f);
  const long collectAllocs = AllocationsPerFrame([&] { s.view->Collect(f); }, 100);
  const long tickAllocs = AllocationsPerFrame([&] { s.world.Tick(kDt); }, 100);
  std::printf("allocations per steady frame: collection pass %.2f, whole world tick %.2f\n",
              collectAllocs / 100.0, tickAllocs / 100.0);

  for (int i = 0; i < 2000; ++i) {
    eng::SceneObject* o = s.world.CreateObject("Extra");
    o->transform()->SetLocalPosition({static_cast<float>(i % 40) - 20.f, 0.5f, static_cast<float>(i / 40)});
    auto* r = o->AddComponent<eng::MeshRenderer>();
    r->shape = static_cast<eng::MeshShape>(i % 5);
    o->AddComponent<eng::Spinner>();
  }
  for (int i = 0; i < 5; ++i) s.world.Tick(kDt);
  CollectFigures(s, "collection pass, +2000 meshes:");
  return 0;
}

// The window program itself, started as a child on the showcase for five seconds of frames: its
// peak resident memory is what a player's machine must give the game (GL driver, fonts, sounds,
// the scene), free of this benchmark's own bookkeeping.
// `msaa` is the window's samples per pixel: multisampled buffers are a large share of it on
// software GL, so the figure is printed without them (the default) and with them.
void PrintWindowProgramPeakMemory(int msaa) {
  const std::filesystem::path app = MC_APP_PATH;
  if (!std::filesystem::exists(app)) {
    std::printf("peak resident memory: %s not built, skipped\n", app.c_str());
    return;
  }
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "render_frame_rss";
  const auto mb = bench::ChildPeakMemoryMb(app.string(), {"--scene", "Showcase", "--frames", "300", "--width", "540",
                                                          "--height", "960", "--data-dir", data.string(), "--msaa",
                                                          std::to_string(msaa)});
  if (!mb) {
    std::printf("peak resident memory: the window program did not run cleanly, skipped\n");
    return;
  }
  std::printf("peak resident memory of the window program, %dx multisampling: %.1f MB (target <= 150 MB)\n",
              msaa, *mb);
}

int Window() {
  if (!std::getenv("DISPLAY")) {
    std::printf("-- window: no DISPLAY, skipped (run under xvfb-run for the GL figure) --\n");
    return 0;
  }
  eng::SdlPlatformConfig cfg;
  cfg.windowSize = {540, 960};
  cfg.resizable = false;
  cfg.vsync = false;
  cfg.dataDirectory = std::filesystem::temp_directory_path() / "render_frame_bench";
  std::string err;
  auto platform = eng::SdlPlatform::Create(cfg, err);
  if (!platform) {
    std::printf("-- window: no GL context (%s), skipped --\n", err.c_str());
    return 0;
  }
  auto renderer = eng::GlRenderer::Create();
  if (!renderer) {
    std::printf("-- window: the renderer did not start, skipped --\n");
    return 0;
  }
  Showcase s;
  if (!s.Boot(*renderer, platform.get())) return 1;
  std::vector<double> samples;
  for (int i = 0; i < 300; ++i) {
    const auto t0 = Clock::now();
    s.world.Tick(kDt);
    platform->Present();
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::printf("-- window, GlRenderer, %dx%d --\n", platform->DrawableSize().x, platform->DrawableSize().y);
  std::printf("median frame time: %.3f ms (%zu draws: %u meshes, %u triangles, %u particles)\n",
              bench::Median(samples), s.Drawn(), renderer->Stats().meshDraws, renderer->Stats().triangles,
              renderer->Stats().particles);
  const long allocs = AllocationsPerFrame(
      [&] {
        s.world.Tick(kDt);
        platform->Present();
      },
      100);
  std::printf("allocations per steady window frame (tick + present): %.2f\n", allocs / 100.0);
  PrintWindowProgramPeakMemory(0);  // the default: the renderer smooths edges itself
  PrintWindowProgramPeakMemory(4);
  return 0;
}

}  // namespace

// The heaviest race stage in a window: what its heaviest frame handed the GPU.
int RaceFrame() {
  if (!std::getenv("DISPLAY")) return 0;
  bench::WindowRaceOptions o;
  o.stage = "24_Snow";
  const bench::WindowRaceFigures f = bench::RideInWindow(o);
  if (!f.ready) {
    std::printf("-- race frame: no window, renderer or stage, skipped --\n");
    return 0;
  }
  const eng::RenderStats& h = f.heaviest;
  std::printf("-- window, the heaviest frame of a race on %s --\n", o.stage.c_str());
  std::printf("%u draw calls (%u shadow, %u UI; target <= 120), %u meshes drawn; %u program, %u texture, "
              "%u blend/depth changes; %u + %u shadow triangles; %.1f KB uploaded; GL holds %.2f MB textures, "
              "%.2f MB buffers\n",
              h.drawCalls, h.shadowDrawCalls, h.uiDrawCalls, h.meshDraws, h.programChanges, h.textureChanges,
              h.blendDepthChanges, h.triangles, h.shadowTriangles, static_cast<double>(h.bytesUploaded) / 1024.0,
              static_cast<double>(h.textureBytes) / (1024.0 * 1024.0),
              static_cast<double>(h.bufferBytes) / (1024.0 * 1024.0));
  return 0;
}

// Screenshots to compare the renderer's output before and after a change: the home screen, a
// race in zones 1, 3 and 5 and the result screen, written into `dir`.
int Screenshots(const std::string& dir) {
  std::filesystem::create_directories(dir);
  int failed = 0;
  for (const char* stage : {"1_City", "10_Harbor", "20_Snow"}) {
    bench::WindowRaceOptions o;
    o.stage = stage;
    o.screenshotPrefix = dir + "/" + stage + "_";
    if (!bench::RideInWindow(o).ready) failed = 1;
  }
  return failed;
}

// Compares every screenshot of `before` with the one of the same name in `after`: how many
// pixels differ, by how much at most, and where (a picture of the differences is written beside).
int Diff(const std::string& before, const std::string& after) {
  int failed = 0;
  std::vector<std::filesystem::path> names;
  for (const auto& e : std::filesystem::directory_iterator(before))
    if (e.path().extension() == ".png") names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    std::string err;
    const eng::Image a = eng::Image::Load((std::filesystem::path(before) / name).string(), err);
    const eng::Image b = eng::Image::Load((std::filesystem::path(after) / name).string(), err);
    if (a.Empty() || b.Empty() || a.width != b.width || a.height != b.height) {
      std::printf("%-24s cannot be compared (%s)\n", name.c_str(), err.c_str());
      failed = 1;
      continue;
    }
    eng::Image d = a;
    std::size_t differ = 0, over8 = 0;
    int worst = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
      int m = 0;
      for (int c = 0; c < 3; ++c) m = std::max(m, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
      differ += m > 0;
      over8 += m > 8;
      worst = std::max(worst, m);
      const auto v = static_cast<std::uint8_t>(std::min(255, m * 8));
      d.rgba[i] = v;
      d.rgba[i + 1] = d.rgba[i + 2] = 0;
      d.rgba[i + 3] = 255;
    }
    const double total = static_cast<double>(a.rgba.size() / 4);
    std::printf("%-24s %6.3f%% of pixels differ, %6.3f%% by more than 8 of 255, at most by %d\n", name.c_str(),
                100.0 * static_cast<double>(differ) / total, 100.0 * static_cast<double>(over8) / total, worst);
    d.SavePng((std::filesystem::path(after) / ("diff_" + name.string())).string());
  }
  return failed;
}

int main(int argc, char** argv) {
  eng::Log::SetConsole(false);  // keep the figures readable
  if (argc == 3 && std::string(argv[1]) == "--screenshots") return Screenshots(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "--diff") return Diff(argv[2], argv[3]);
  if (argc == 2 && std::string(argv[1]) == "--race-frame") return RaceFrame();
  const int w = Window() || RaceFrame();
  const int h = Headless();
  return w || h;
}
