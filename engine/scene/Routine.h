#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the world at the point of the
// frame their wait names. Write them as member functions returning Routine; a lambda coroutine
// must not capture, because its captures die before the routine does.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Coroutine.h"

namespace eng {

class Component;
struct RoutineState;

enum class WaitKind : std::uint8_t { None, Frame, PhysicsStep, Seconds, RealSeconds, EndOfFrame, Until, While, Routine };

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Routines start and end all game long (a sound, a pickup): their frames are recycled.
    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n) noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // The scheduler takes the coroutine over.
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_;
};

// What a running routine is waiting for; owned by the world's scheduler.
struct RoutineState {
  Routine::Handle handle;
  Component* owner = nullptr;
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::function<bool()> predicate;
  std::weak_ptr<RoutineState> target;
  std::int64_t queuedFrame = 0, queuedStep = 0, queuedEnd = 0;
  bool done = false, running = false, stopRequested = false;
};

// A weak reference to a started routine, for stopping it or waiting on it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const {
    auto s = state_.lock();
    return s && !s->done;
  }
  explicit operator bool() const { return IsRunning(); }
  const std::weak_ptr<RoutineState>& State() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

namespace detail {
// Records the wait on the routine's state; the scheduler decides when it is over.
void QueueWait(RoutineState& s, WaitKind kind, double amount, std::function<bool()> pred,
               std::weak_ptr<RoutineState> target);
}

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
// Resumes after the per-frame updates of the next frame.
struct WaitFrame : WaitBase {
  void await_suspend(Routine::Handle h) const { detail::QueueWait(*h.promise().state, WaitKind::Frame, 0, {}, {}); }
};
// Resumes in the next physics step, after the step hooks.
struct WaitPhysicsStep : WaitBase {
  void await_suspend(Routine::Handle h) const { detail::QueueWait(*h.promise().state, WaitKind::PhysicsStep, 0, {}, {}); }
};
// Scaled engine seconds (stands still while the time scale is 0).
struct WaitSeconds : WaitBase {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const { detail::QueueWait(*h.promise().state, WaitKind::Seconds, seconds, {}, {}); }
};
struct WaitRealSeconds : WaitBase {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const { detail::QueueWait(*h.promise().state, WaitKind::RealSeconds, seconds, {}, {}); }
};
// Resumes after rendering, at the end of this frame (or of the next if already past it).
struct WaitEndOfFrame : WaitBase {
  void await_suspend(Routine::Handle h) const { detail::QueueWait(*h.promise().state, WaitKind::EndOfFrame, 0, {}, {}); }
};
struct WaitUntil {
  std::function<bool()> pred;
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return pred(); }
  void await_suspend(Routine::Handle h) { detail::QueueWait(*h.promise().state, WaitKind::Until, 0, std::move(pred), {}); }
  void await_resume() const noexcept {}
};
struct WaitWhile {
  std::function<bool()> pred;
  explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return !pred(); }
  void await_suspend(Routine::Handle h) { detail::QueueWait(*h.promise().state, WaitKind::While, 0, std::move(pred), {}); }
  void await_resume() const noexcept {}
};
// co_await on a started routine waits until it has finished or was stopped.
struct WaitRoutine {
  RoutineHandle target;
  bool await_ready() const { return !target.IsRunning(); }
  void await_suspend(Routine::Handle h) const { detail::QueueWait(*h.promise().state, WaitKind::Routine, 0, {}, target.State()); }
  void await_resume() const noexcept {}
};
inline WaitRoutine operator co_await(const RoutineHandle& h) { return WaitRoutine{h}; }

}  // namespace eng
