#pragma once
// The argument of "Dead" sent by the rider who ran a hazard down: the rider's velocity, passed by
// address. A Vec3 put in a std::any is stored on the heap (only pointer-sized values sit inside),
// and a crossing hit happens mid-race, so the rider sends this instead. The address holds only for
// the SendMessage call; handlers take the value at once.
#include <any>
#include <type_traits>

#include "engine/scene/Mathf.h"

namespace mc {

struct RiderHit {
  const eng::Vec3* velocity = nullptr;
};
// What std::any keeps inside itself rather than on the heap.
static_assert(sizeof(RiderHit) <= sizeof(void*) && std::is_nothrow_move_constructible_v<RiderHit>);

// The hit's velocity from a "Dead" argument: a RiderHit, or a plain Vec3 as other senders give it;
// zero when there is neither.
inline eng::Vec3 HitVelocityOf(const std::any& arg) {
  if (const auto* hit = std::any_cast<RiderHit>(&arg); hit && hit->velocity) return *hit->velocity;
  if (const auto* v = std::any_cast<eng::Vec3>(&arg)) return *v;
  return eng::Vec3(0.f);
}

}  // namespace mc
