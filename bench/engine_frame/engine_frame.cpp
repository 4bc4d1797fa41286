// engine_frame: one world of 2,000 active objects with two components each and 1,000 live
// repeating timer events, run for 1,000 frames of 1/60 s after a warm-up. Prints the time per
// component update and the heap allocations per frame, counted by a replaced operator new.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/support/AllocationCounter.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/core/TimeManager.h"
#include "game/core/TimerEventMgr.h"

namespace {

// Moves its object along a circle: a transform write per update, like most per-frame scripts.
struct Mover : eng::Component {
  float phase = 0;
  void OnUpdate() override {
    phase += eng::Time::deltaTime();
    transform()->SetLocalPosition({phase, 0.f, 1.f});
  }
};
// Reads the pose another script wrote and keeps a running value.
struct Follower : eng::Component {
  float sum = 0;
  void OnLateUpdate() override { sum += transform()->localPosition().x; }
  void OnUpdate() override { sum *= 0.5f; }
};

}  // namespace

int main() {
  bench::CountAllocations(true);
  eng::Log::SetConsole(false);
  constexpr int kObjects = 2000, kTimers = 1000, kWarmup = 120, kFrames = 1000;
  eng::World world;
  mc::TimeManager::Instance();
  mc::TimerEventMgr* timers = mc::TimerEventMgr::Instance();
  for (int i = 0; i < kObjects; ++i) {
    eng::SceneObject* o = world.CreateObject("Obj");
    o->AddComponent<Mover>();
    o->AddComponent<Follower>();
  }
  long long fired = 0;
  for (int i = 0; i < kTimers; ++i)
    timers->Add(
        0.05f + 0.001f * static_cast<float>(i % 100), [&fired] { ++fired; }, -1, mc::TimeType::Scaled);

  for (int i = 0; i < kWarmup; ++i) world.Tick(1.0 / 60.0);

  const long long allocBefore = bench::Allocations();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) world.Tick(1.0 / 60.0);
  const auto end = std::chrono::steady_clock::now();
  const long long allocs = bench::Allocations() - allocBefore;

  const double ns = std::chrono::duration<double, std::nano>(end - start).count();
  // Each frame runs every component's update and every running component's after-frame pass.
  const double updates = static_cast<double>(kFrames) * kObjects * 2;
  std::printf("engine_frame: %d objects x 2 components, %d timer events, %d frames\n", kObjects, kTimers,
              kFrames);
  std::printf("  frame time:                %.1f us\n", ns / kFrames / 1000.0);
  std::printf(
      "  ns per component update:   %.1f (target <= 50; whole frame incl. timers / component updates)\n",
      ns / updates);
  std::printf("  heap allocations per frame: %.2f (target 0)\n", static_cast<double>(allocs) / kFrames);
  std::printf("  timer callbacks run:        %lld\n", fired);
  return 0;
}
