#pragma once
// A move-only callable with room for its capture inside the object, for callbacks made on the
// frame path. std::function keeps only trivially copyable captures of two pointers inline, so a
// lambda holding a Ref<T> (a pointer and a shared life token) would cost a heap allocation each
// time; here a capture up to Capacity bytes (a Ref and four pointers at the default) stays in
// place, and only bigger ones fall back to the heap. Accepts anything callable as the signature,
// std::function included; an empty std::function or a null function pointer makes an empty one.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

namespace inline_function_detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

// Callables that may hold nothing, so wrapping them must keep "empty" visible.
template <class D>
constexpr bool kNullable = std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value;

// F can be stored in Self (a callable of signature R(Args...)) and is not a Self being moved.
template <class F, class Self, class R, class... Args>
concept Wraps = !std::is_same_v<std::decay_t<F>, Self> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>;
}  // namespace inline_function_detail

template <class Signature, std::size_t Capacity = 56>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}

  // Implicit, so call sites pass lambdas as they did to std::function.
  template <inline_function_detail::Wraps<InlineFunction, R, Args...> F>
  InlineFunction(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (inline_function_detail::kNullable<D>) {
      if (!f) return;
    }
    if constexpr (kFitsInline<D>) {
      ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
      ops_ = &kInlineOps<D>;
    } else {
      *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(f));
      ops_ = &kHeapOps<D>;
    }
  }

  InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }
  // True when the capture did not fit and lives on the heap.
  bool OnHeap() const noexcept { return ops_ && ops_->onHeap; }

  // Like std::function, calls the target as non-const and throws when empty.
  R operator()(Args... args) const {
    if (!ops_) throw std::bad_function_call();
    return ops_->invoke(storage_, std::forward<Args>(args)...);
  }

  void Reset() noexcept {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    R (*invoke)(void* storage, Args&&... args);
    // Moves the callable out of from into the raw storage to, leaving from destroyed.
    void (*relocate)(void* from, void* to) noexcept;
    void (*destroy)(void* storage) noexcept;
    bool onHeap;
  };

  template <class D>
  static constexpr bool kFitsInline =
      sizeof(D) <= Capacity &&
      alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

  template <class D>
  static R Call(D& d, Args&&... args) {
    if constexpr (std::is_void_v<R>)
      std::invoke(d, std::forward<Args>(args)...);
    else
      return std::invoke(d, std::forward<Args>(args)...);
  }

  template <class D>
  static constexpr Ops kInlineOps{
      [](void* s, Args&&... args) -> R { return Call(*static_cast<D*>(s), std::forward<Args>(args)...); },
      [](void* from, void* to) noexcept {
        D* src = static_cast<D*>(from);
        ::new (to) D(std::move(*src));
        src->~D();
      },
      [](void* s) noexcept { static_cast<D*>(s)->~D(); },
      false,
  };

  template <class D>
  static constexpr Ops kHeapOps{
      [](void* s, Args&&... args) -> R { return Call(**static_cast<D**>(s), std::forward<Args>(args)...); },
      [](void* from, void* to) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
      [](void* s) noexcept { delete *static_cast<D**>(s); },
      true,
  };

  void TakeFrom(InlineFunction& other) noexcept {
    if (!other.ops_) return;
    other.ops_->relocate(other.storage_, storage_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }

  static_assert(Capacity >= sizeof(void*), "the heap fallback keeps a pointer in the storage");
  alignas(std::max_align_t) mutable std::byte storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace eng
