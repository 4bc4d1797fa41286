/*
 * Gives coroutine frames recycled memory, ends routines that throw, and records what a suspended
 * routine waits for. The wait types call QueueWait as they suspend; the scheduler later compares
 * the stored stamps with the clock.
 */
#include "engine/scene/Routine.h"

#include <exception>

#include "engine/scene/Log.h"
#include "engine/scene/RecyclingAllocator.h"
#include "engine/scene/World.h"

namespace eng {

void* Routine::promise_type::operator new(std::size_t n) { return TakeRecycledBlock(n); }
void Routine::promise_type::operator delete(void* p, std::size_t n) noexcept { GiveRecycledBlock(p, n); }

// Returning normally takes the coroutine to its final suspend point, where the scheduler sees it
// as done and cleans up as usual.
void Routine::promise_type::unhandled_exception() {
  // A failing routine ends; the frame goes on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

namespace detail {
void QueueWait(RoutineState& s, WaitKind kind, double amount, std::function<bool()> pred,
               std::weak_ptr<RoutineState> target) {
  World* w = World::Current();
  const TimeState& t = w->time();
  s.wait = kind;
  // These stamps keep a wait from being satisfied by the frame or step that queued it.
  s.queuedFrame = t.frameCount;
  s.queuedStep = t.stepCount;
  s.queuedEnd = w->EndPassSerial();
  s.predicate = std::move(pred);
  s.target = std::move(target);
  // Stored as an absolute time: waiting 2 seconds at time 10 gives 12.
  if (kind == WaitKind::Seconds) s.until = t.time + amount;
  if (kind == WaitKind::RealSeconds) s.until = t.realtime + amount;
}
}  // namespace detail

}  // namespace eng
