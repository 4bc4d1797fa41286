/*
 * Replaces the program's global new and delete with malloc and free plus relaxed atomic
 * bookkeeping. A successful new adds the block's usable size to the held total and may raise the
 * peak; delete subtracts it again. Calls are counted only while counting is switched on, but bytes
 * are tracked regardless, so toggling it cannot unbalance the held total.
 */
#include "bench/support/AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};
std::atomic<long long> g_heap{0}, g_heapPeak{0};

void Held(void* p) {
  const long long now = g_heap.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed) +
                        static_cast<long long>(malloc_usable_size(p));
  long long peak = g_heapPeak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so with now 500 and another thread storing 600 the loop ends
  // and the larger value stays.
  while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}
void Freed(void* p) {
  if (p) g_heap.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
}
}  // namespace

namespace bench {
void CountAllocations(bool on) { g_counting.store(on, std::memory_order_relaxed); }
long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
void ResetAllocations() { g_allocations.store(0, std::memory_order_relaxed); }
long long HeapBytes() { return g_heap.load(std::memory_order_relaxed); }
long long HeapPeakBytes() { return g_heapPeak.load(std::memory_order_relaxed); }
void ResetHeapPeak() { g_heapPeak.store(g_heap.load(std::memory_order_relaxed), std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be mistaken for exhaustion and throw.
  if (void* p = std::malloc(n ? n : 1)) {
    Held(p);
    return p;
  }
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept {
  // The size has to be read while the block is still allocated.
  Freed(p);
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
