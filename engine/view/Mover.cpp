/*
 * Adds up scaled time each frame and places the object from that total alone, so the path does not
 * drift.
 */
#include "engine/view/Mover.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace eng {

void Mover::Reflect(TypeBuilder<Mover>& b) {
  b.Field("from", &Mover::from)
      .Field("to", &Mover::to)
      .Field("duration", &Mover::duration)
      .Field("delay", &Mover::delay)
      .Field("pingPong", &Mover::pingPong);
}

// With delay 1 and duration 2, t = 4 gives 1.5: pingPong folds it to 0.5, otherwise it clamps to
// 1.
Vec3 Mover::PositionAt(float t) const {
  t -= delay;
  if (t <= 0) return from;
  if (duration <= 0) return to;
  const float k = pingPong ? Mathf::PingPong(t / duration, 1.f) : Mathf::Clamp01(t / duration);
  return Vector3::LerpUnclamped(from, to, k);
}

void Mover::OnFirstFrame() { transform()->SetLocalPosition(PositionAt(0)); }

void Mover::OnUpdate() {
  elapsed_ += world()->time().deltaTime;
  transform()->SetLocalPosition(PositionAt(elapsed_));
}

}  // namespace eng
