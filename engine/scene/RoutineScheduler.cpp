/*
 * Owns the started routines and resumes each one in the phase its wait belongs to. Start runs a
 * routine up to its first wait, Run picks the ready ones for a phase, and both go through Resume,
 * which finishes those that ended. Finished entries stay in the list, marked done, until Compact,
 * so the index loops survive routines that start or stop others. Compact must therefore not be
 * called from inside a routine.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/RecyclingAllocator.h"

namespace eng {

RoutineScheduler::RoutineScheduler(const TimeState& time) : time_(time) {
  routines_.reserve(256);
  // Leaves 64 state blocks in the free list of the constructing thread; other threads gain nothing
  // from it.
  PrewarmRecycled<RoutineState>(64);
}

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine r) {
  auto state = std::allocate_shared<RoutineState>(RecyclingAllocator<RoutineState>());
  state->handle = r.Release();
  state->owner = owner;
  // Must be set before the first resume, because each wait reaches its state through the promise.
  state->handle.promise().state = state.get();
  routines_.push_back(state);
  owner->routineCount_ += 1;
  Resume(*state);
  return RoutineHandle(state);
}

void RoutineScheduler::Resume(RoutineState& s) {
  s.running = true;
  s.wait = WaitKind::None;
  s.handle.resume();
  s.running = false;
  if (s.handle.done() || s.stopRequested) {
    // Only now is running false, so destroying the frame is allowed; a stop requested meanwhile
    // takes effect here.
    Finish(s);
    // Whoever waits on this routine goes on in the same pass, not a phase later.
    for (size_t i = 0; i < routines_.size(); ++i) {
      RoutineState& w = *routines_[i];
      if (!w.done && !w.running && w.wait == WaitKind::Routine && w.target.lock().get() == &s) Resume(w);
    }
  }
}

void RoutineScheduler::Finish(RoutineState& s) {
  if (s.done) return;
  // Set before the frame is destroyed, so a destructor in it that stops this same routine returns
  // early.
  s.done = true;
  s.predicate = nullptr;
  if (s.owner) s.owner->routineCount_ -= 1;
  if (s.handle) {
    s.handle.destroy();
    s.handle = nullptr;
  }
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
  auto s = h.State().lock();
  if (!s || s->done) return;
  if (s->running)
    s->stopRequested = true;  // ends at its next wait
  else
    Finish(*s);
}

void RoutineScheduler::StopAll(Component* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState& s = *routines_[i];
    if (s.owner != owner || s.done) continue;
    // A coroutine can't be destroyed while it executes, so a running one is only flagged and
    // Resume finishes it.
    if (s.running)
      s.stopRequested = true;
    else
      Finish(s);
  }
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (auto& r : routines_) n += r->done ? 0 : 1;
  return n;
}

bool RoutineScheduler::Ready(const RoutineState& s, WaitKind phase) const {
  // Even a wait of 0 seconds queued in frame 10 resumes in frame 11 at the earliest.
  const bool nextFrame = s.queuedFrame < time_.frameCount;
  switch (s.wait) {
    case WaitKind::Frame: return phase == WaitKind::Frame && nextFrame;
    // The small tolerance keeps rounding in the summed time from costing an extra frame.
    case WaitKind::Seconds: return phase == WaitKind::Frame && nextFrame && time_.time >= s.until - 1e-6;
    case WaitKind::RealSeconds:
      return phase == WaitKind::Frame && nextFrame && time_.realtime >= s.until - 1e-6;
    case WaitKind::Until: return phase == WaitKind::Frame && nextFrame && s.predicate();
    case WaitKind::While: return phase == WaitKind::Frame && nextFrame && !s.predicate();
    case WaitKind::PhysicsStep: return phase == WaitKind::PhysicsStep && s.queuedStep < time_.stepCount;
    case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame && s.queuedEnd < endPass_;
    case WaitKind::Routine: {
      auto t = s.target.lock();
      // The phase is not checked, so a waiter whose target was ended by Stop goes on in the next
      // Run of any phase. An expired target counts as finished.
      return !t || t->done;
    }
    case WaitKind::None: break;
  }
  return false;
}

void RoutineScheduler::Run(WaitKind phase) {
  if (phase == WaitKind::EndOfFrame) endPass_ = time_.frameCount;
  const size_t n = routines_.size();  // routines started during the pass already ran once
  for (size_t i = 0; i < n; ++i) {
    RoutineState& s = *routines_[i];
    if (!s.done && !s.running && Ready(s, phase)) Resume(s);
  }
}

void RoutineScheduler::Compact() {
  if (routines_.empty()) return;
  auto it = std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->done; });
  routines_.erase(it, routines_.end());
}

// Waiters are not resumed and owners' routineCount_ is left as it was.
void RoutineScheduler::DestroyAll() {
  for (auto& r : routines_)
    if (r->handle) {
      r->handle.destroy();
      r->handle = nullptr;
    }
  routines_.clear();
}

}  // namespace eng
