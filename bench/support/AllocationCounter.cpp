/*
 * Replaces the program's global new and delete with malloc and free, and adds one to a shared
 * counter for each allocation made while the switch is on. Turning the switch either way keeps the
 * total; only a reset clears it.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};
}  // namespace

namespace bench {
void CountAllocations(bool on) { g_counting.store(on, std::memory_order_relaxed); }
long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
void ResetAllocations() { g_allocations.store(0, std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
