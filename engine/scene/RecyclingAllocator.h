#pragma once
// An allocator that keeps freed single objects on a free list of same-sized blocks and hands them
// out again, so objects made and dropped every frame (tweens through std::allocate_shared: the
// tween and its shared_ptr control block in one block) stop reaching the heap once the list has
// grown to the peak count. A block only returns to the list when the last shared_ptr and weak_ptr
// to it are gone, so a stale handle can never see the object that reused its memory.
//
// Main thread only: the lists are plain globals without locking. Tweens are made, stepped and
// dropped on the main thread. The lists never give memory back to the system beyond kMaxKept
// blocks per size; they are trivially destructible, so objects freed during static destruction
// (a handle in a static) still find their list.
//
// Under AddressSanitizer every block goes straight to the heap, so a use after free stays visible.
#include <cstddef>
#include <new>

namespace eng {

namespace recycling_detail {

template <std::size_t Size, std::size_t Align>
class FreeBlocks {
 public:
  static constexpr std::size_t kMaxKept = 512;

  static void* Take() {
    if (Node* n = head_) {
      head_ = n->next;
      --kept_;
      return n;
    }
    return ::operator new(Size);
  }
  static void Give(void* p) noexcept {
    if (kept_ >= kMaxKept) {
      ::operator delete(p, Size);
      return;
    }
    head_ = ::new (p) Node{head_};
    ++kept_;
  }
  // Blocks waiting for reuse.
  static std::size_t Kept() { return kept_; }

 private:
  struct Node {
    Node* next;
  };
  static_assert(Size >= sizeof(Node) && Align <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  static inline Node* head_ = nullptr;
  static inline std::size_t kept_ = 0;
};

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecycle = false;
#else
inline constexpr bool kRecycle = true;
#endif

}  // namespace recycling_detail

template <class T>
class RecyclingAllocator {
 public:
  using value_type = T;

  RecyclingAllocator() noexcept = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n == 1 && recycling_detail::kRecycle) return static_cast<T*>(Blocks::Take());
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1 && recycling_detail::kRecycle)
      Blocks::Give(p);
    else
      ::operator delete(p, n * sizeof(T));
  }

  // Freed blocks of T's size waiting for reuse.
  static std::size_t Kept() { return Blocks::Kept(); }

 private:
  using Blocks =
      recycling_detail::FreeBlocks<(sizeof(T) > sizeof(void*) ? sizeof(T) : sizeof(void*)), alignof(T)>;
};

// Blocks whose size is known only when asked for (coroutine frames): rounded up to 64 bytes and
// kept per size up to 4 KiB, larger ones straight from the heap. The lists are per thread, so any
// thread may use them; a block freed on another thread than the one that made it joins that
// thread's list.
inline void* TakeRecycledBlock(std::size_t n);
inline void GiveRecycledBlock(void* p, std::size_t n) noexcept;

namespace recycling_detail {

struct SizedBlocks {
  static constexpr std::size_t kStep = 64, kClasses = 64, kMaxKept = 256;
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
  return ::operator new(c * S::kStep);
}

inline void GiveRecycledBlock(void* p, std::size_t n) noexcept {
  using S = recycling_detail::SizedBlocks;
  const std::size_t c = S::ClassOf(n);
  if (c == 0) {
    ::operator delete(p);
    return;
  }
  S::Lists& l = S::Mine();
  if (l.kept[c] >= S::kMaxKept) {
    ::operator delete(p);
    return;
  }
  l.head[c] = ::new (p) S::Node{l.head[c]};
  ++l.kept[c];
}

// Stateless: any two can free each other's blocks.
template <class T, class U>
bool operator==(const RecyclingAllocator<T>&, const RecyclingAllocator<U>&) noexcept {
  return true;
}

}  // namespace eng
