#pragma once
// Runs the world's routines: each waits for a frame, a physics step, some seconds, the end of the
// frame, a condition or another routine, and the scheduler resumes it at the phase its wait
// names. Finished routines stay listed (their handles may still be asked) until Compact.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

namespace eng {

class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait; the caller has checked that the owner may run it.
  RoutineHandle Start(Component* owner, Routine r);
  // A routine that is running right now ends at its next wait.
  void Stop(const RoutineHandle& h);
  void StopAll(Component* owner);
  std::size_t Count() const;

  // Resumes what waits for this phase. The end-of-frame pass also marks this frame's end as
  // passed, so a routine that waits for the end of the frame from here on gets the next one.
  void Run(WaitKind phase);
  std::int64_t EndPassSerial() const { return endPass_; }
  // Forgets finished routines.
  void Compact();
  // Frees every coroutine, finished or not; for the world's teardown.
  void DestroyAll();

 private:
  void Resume(RoutineState& s);
  void Finish(RoutineState& s);
  bool Ready(const RoutineState& s, WaitKind phase) const;

  const TimeState& time_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::int64_t endPass_ = 0;
};

}  // namespace eng
