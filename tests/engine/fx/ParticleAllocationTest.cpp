// A steady particle system allocates nothing per frame. Every global allocation in this program
// is counted while g_counting is set (the replaced operator new below); nothing else runs then.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "FxTestWorld.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};

void* CountedAlloc(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace eng;

namespace {

TEST(ParticleAllocation, SteadyFramesAllocateNothing) {
  World world;
  auto* ps = fx_test::MakeSystem(world, [](ParticleSystem& p) {
    p.main.duration = 1;
    p.main.startLifetime = MinMaxFloat(0.3f, 1.2f);
    p.main.startSpeed = MinMaxFloat(1.f, 3.f);
    p.main.gravityModifier = 0.5f;
    p.main.maxParticles = 300;
    p.emission.rateOverTime = 120;
    p.emission.bursts = {ParticleBurst{0.5f, 40, 2, 0.1f}};
    p.colorOverLifetime.enabled = true;
    p.sizeOverLifetime.enabled = true;
  });
  int stops = 0;
  ps->OnStopped.Subscribe(&stops, [&](ParticleSystem&) { ++stops; });
  fx_test::RunFrames(world, 120);  // warm-up: the pool and the world's lists reach their size

  g_allocations = 0;
  g_counting = true;
  fx_test::RunFrames(world, 240);
  ps->Stop();
  fx_test::RunFrames(world, 120);
  g_counting = false;

  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_EQ(stops, 1);
}

}  // namespace
