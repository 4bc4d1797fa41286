/*
 * Advances one tween by frame time and writes the eased value to a transform or a setter. Step
 * uses up the delay, lets Begin capture the start values once, counts finished passes and then
 * hands a time fraction to Apply. When the last pass ends, Step goes through Complete, the same
 * path as an early finish by hand, so both write the final value and then run onUpdate before
 * onComplete.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/scene/RecyclingAllocator.h"
#include "engine/scene/Transform.h"

namespace eng {
namespace {
// Frame times are float sums; a 0.5 s tween must end on frame 30 of 1/60 s, not frame 31.
constexpr double kEndSlack = 1e-5;
}  // namespace

std::shared_ptr<Tween> Tween::Create() { return std::allocate_shared<Tween>(RecyclingAllocator<Tween>{}); }

bool Tween::Alive() const {
  if (finished) return false;
  if (hasLink && !link) return false;
  // Relies on the enum order: kinds from Position onward drive a transform, those before it call a
  // setter.
  if (kind >= Kind::Position && !transform) return false;
  return true;
}

void Tween::Begin() {
  started = true;
  Transform* t = transform.get();
  if (!t) return;
  switch (kind) {
    case Kind::Position:
      from = Vec4(t->position(), 0.f);
      break;
    case Kind::LocalPosition:
      from = Vec4(t->localPosition(), 0.f);
      break;
    case Kind::PositionAxis:
      from = Vec4(t->position()[axis], 0.f, 0.f, 0.f);
      break;
    case Kind::LocalPositionAxis:
      from = Vec4(t->localPosition()[axis], 0.f, 0.f, 0.f);
      break;
    case Kind::Rotation:
      fromRotation = t->rotation();
      break;
    case Kind::LocalRotation:
      fromRotation = t->localRotation();
      break;
    case Kind::Scale:
      from = Vec4(t->localScale(), 0.f);
      break;
    default:
      break;
  }
}

void Tween::Apply(float fraction) {
  const float e = Easing::Evaluate(ease, fraction);
  const Vec4 v = from + (to - from) * e;
  Transform* t = transform.get();
  switch (kind) {
    case Kind::Float:
      if (setFloat) setFloat(v.x);
      break;
    case Kind::Vector3:
      if (setVec3) setVec3(Vec3(v));
      break;
    case Kind::Vector4:
      if (setVec4) setVec4(v);
      break;
    case Kind::Position:
      t->SetPosition(Vec3(v));
      break;
    case Kind::LocalPosition:
      t->SetLocalPosition(Vec3(v));
      break;
    case Kind::PositionAxis: {
      // The other two components are read afresh each time, so an x tween and a y tween can run on
      // one transform together.
      Vec3 p = t->position();
      p[axis] = v.x;
      t->SetPosition(p);
      break;
    }
    case Kind::LocalPositionAxis: {
      Vec3 p = t->localPosition();
      p[axis] = v.x;
      t->SetLocalPosition(p);
      break;
    }
    case Kind::Rotation:
      // Back and elastic curves take e outside 0 to 1, so the slerp must not clamp it.
      t->SetRotation(Quaternion::SlerpUnclamped(fromRotation, toRotation, e));
      break;
    case Kind::LocalRotation:
      t->SetLocalRotation(Quaternion::SlerpUnclamped(fromRotation, toRotation, e));
      break;
    case Kind::Scale:
      t->SetLocalScale(Vec3(v));
      break;
  }
}

float Tween::FinalFraction() const {
  // A yoyo with an even number of passes ends where it started.
  if (loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0) return 0.f;
  return 1.f;
}

void Tween::Complete() {
  if (!Alive()) return;
  if (!started) Begin();
  if (!Alive()) return;
  Apply(FinalFraction());
  // Set before the callbacks, so a Complete call made from either one returns at once.
  finished = true;
  if (onUpdate) onUpdate();
  if (onComplete) onComplete();
}

bool Tween::Step(float dt) {
  if (!Alive()) {
    finished = true;
    return false;
  }
  if (paused) return false;
  double left = dt;
  if (delayLeft > 0) {
    // With 0.1 s of delay left and a 0.25 s frame, delayLeft becomes -0.15 and the tween gets 0.15
    // s.
    delayLeft -= left;
    if (delayLeft > kEndSlack) return false;
    left = std::max(0.0, -delayLeft);  // the rest of the frame after the delay runs the tween
    delayLeft = 0;
  }
  if (!started) {
    Begin();
    if (!Alive()) return false;
  }
  if (duration <= 0.f) {
    Complete();
    return true;
  }
  elapsed += left;
  // One long frame can end several passes: with duration 0.5 and three loops, a first elapsed of
  // 1.2 leaves passesDone at 2 and elapsed at 0.2.
  while (elapsed >= duration - kEndSlack) {
    ++passesDone;
    if (loops >= 0 && passesDone >= loops) {
      Complete();
      return true;
    }
    elapsed = std::max(0.0, elapsed - duration);
  }
  const bool backward = loopType == LoopType::Yoyo && passesDone % 2 == 1;
  const auto f = static_cast<float>(elapsed / duration);
  Apply(backward ? 1.f - f : f);
  if (onUpdate) onUpdate();
  return false;
}

}  // namespace eng
