#pragma once
// Freed blocks kept for the next request of the same size, so objects made and dropped all game
// long stop reaching the heap once the lists have grown to the peak count: tweens through
// std::allocate_shared (the tween and its shared_ptr control block in one block; a block only
// comes back when the last shared_ptr and weak_ptr are gone, so a stale handle never sees the
// object that reused its memory), routine states, and coroutine frames, whose size is known only
// when asked for.
//
// Sizes are rounded up to 64 bytes and kept per size up to 4 KiB, at most kMaxKept blocks each;
// larger ones go straight to the heap. The lists are per thread, so any thread may use them; a
// block freed on another thread than the one that made it joins that thread's list. They are
// trivially destructible, so objects freed during static destruction still find their list.
//
// Under AddressSanitizer every block goes straight to the heap, so a use after free stays visible.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace eng {

namespace recycling_detail {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecycle = false;
#else
inline constexpr bool kRecycle = true;
#endif

struct SizedBlocks {
  static constexpr std::size_t kStep = 64, kClasses = 64, kMaxKept = 512;
  struct Node {
    Node* next;
  };
  struct Lists {
    Node* head[kClasses] = {};
    std::size_t kept[kClasses] = {};
  };
  static Lists& Mine() {
    thread_local Lists lists;
    return lists;
  }
  // 0 for a size that is not kept.
  static std::size_t ClassOf(std::size_t n) {
    const std::size_t c = (n + kStep - 1) / kStep;
    return kRecycle && c > 0 && c < kClasses ? c : 0;
  }
};

}  // namespace recycling_detail

inline void* TakeRecycledBlock(std::size_t n) {
  using S = recycling_detail::SizedBlocks;
  const std::size_t c = S::ClassOf(n);
  if (c == 0) return ::operator new(n);
  S::Lists& l = S::Mine();
  if (S::Node* node = l.head[c]) {
    l.head[c] = node->next;
    --l.kept[c];
    return node;
  }
  return ::operator new(c* S::kStep);
}

inline void GiveRecycledBlock(void* p, std::size_t n) noexcept {
  using S = recycling_detail::SizedBlocks;
  const std::size_t c = S::ClassOf(n);
  if (c == 0 || S::Mine().kept[c] >= S::kMaxKept) {
    ::operator delete(p);
    return;
  }
  S::Lists& l = S::Mine();
  l.head[c] = ::new (p) S::Node{l.head[c]};
  ++l.kept[c];
}

// The lists above as an allocator, for std::allocate_shared and containers of single objects.
template <class T>
class RecyclingAllocator {
 public:
  using value_type = T;
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

  RecyclingAllocator() noexcept = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(TakeRecycledBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { GiveRecycledBlock(p, n * sizeof(T)); }
};

// Stateless: any two can free each other's blocks.
template <class T, class U>
bool operator==(const RecyclingAllocator<T>&, const RecyclingAllocator<U>&) noexcept {
  return true;
}

// Makes and frees `count` objects of T through std::allocate_shared with the lists above, so this
// thread's first `count` alive at once (a race's tweens, its routines) take no block from the heap.
template <class T>
void PrewarmRecycled(std::size_t count) {
  std::vector<std::shared_ptr<T>> made;
  made.reserve(count);
  for (std::size_t i = 0; i < count; ++i) made.push_back(std::allocate_shared<T>(RecyclingAllocator<T>()));
}

}  // namespace eng
