/*
 * Builds tweens for game code and hands them to the current world's manager. The transform calls
 * funnel into OnTransform or Rotation, which fill in a fresh Tween and pass it to Add; the Value
 * overloads do the same with a setter in place of a transform. With no world running, the calls
 * that start a tween log an error and return an empty handle, on which chained setters do nothing.
 */
#include "engine/anim/Tweens.h"

#include "engine/anim/TweenManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace eng::Tweens {
namespace {

TweenManager* Manager() {
  World* w = World::Current();
  if (!w) {
    Log::Error("Tweens: no world is running");
    return nullptr;
  }
  return &TweenManager::Of(*w);
}

std::shared_ptr<Tween> Make(Tween::Kind kind, float duration) {
  auto t = Tween::Create();
  t->kind = kind;
  t->duration = duration;
  return t;
}

// Leaves from unset, because Begin reads it from the transform when the tween starts. A null
// transform alone gives an empty handle without a log line.
TweenHandle OnTransform(Transform* tr, Tween::Kind kind, const Vec4& to, float duration, int axis = 0) {
  TweenManager* m = Manager();
  if (!m || !tr) return {};
  auto t = Make(kind, duration);
  t->transform = Ref<Transform>(tr);
  t->to = to;
  t->axis = axis;
  return m->Add(std::move(t));
}

// Kept apart from OnTransform because the target goes into toRotation, which Apply slerps to, not
// into to.
TweenHandle Rotation(Transform* tr, Tween::Kind kind, const Quat& to, float duration) {
  TweenManager* m = Manager();
  if (!m || !tr) return {};
  auto t = Make(kind, duration);
  t->transform = Ref<Transform>(tr);
  t->toRotation = to;
  return m->Add(std::move(t));
}

}  // namespace

TweenHandle Move(Transform* t, const Vec3& to, float d) {
  return OnTransform(t, Tween::Kind::Position, Vec4(to, 0), d);
}
TweenHandle MoveX(Transform* t, float to, float d) {
  // Apply uses only x of the target for single-axis kinds; the last argument picks the axis it is
  // written to.
  return OnTransform(t, Tween::Kind::PositionAxis, Vec4(to), d, 0);
}
TweenHandle MoveY(Transform* t, float to, float d) {
  return OnTransform(t, Tween::Kind::PositionAxis, Vec4(to), d, 1);
}
TweenHandle MoveZ(Transform* t, float to, float d) {
  return OnTransform(t, Tween::Kind::PositionAxis, Vec4(to), d, 2);
}
TweenHandle LocalMove(Transform* t, const Vec3& to, float d) {
  return OnTransform(t, Tween::Kind::LocalPosition, Vec4(to, 0), d);
}
TweenHandle LocalMoveX(Transform* t, float to, float d) {
  return OnTransform(t, Tween::Kind::LocalPositionAxis, Vec4(to), d, 0);
}
TweenHandle LocalMoveY(Transform* t, float to, float d) {
  return OnTransform(t, Tween::Kind::LocalPositionAxis, Vec4(to), d, 1);
}
TweenHandle LocalMoveZ(Transform* t, float to, float d) {
  return OnTransform(t, Tween::Kind::LocalPositionAxis, Vec4(to), d, 2);
}
TweenHandle Rotate(Transform* t, const Vec3& e, float d) {
  // The quaternion holds an orientation, not a count of turns: 360 degrees names the same pose as
  // 0.
  return Rotation(t, Tween::Kind::Rotation, Quaternion::Euler(e), d);
}
TweenHandle Rotate(Transform* t, const Quat& q, float d) { return Rotation(t, Tween::Kind::Rotation, q, d); }
TweenHandle LocalRotate(Transform* t, const Vec3& e, float d) {
  return Rotation(t, Tween::Kind::LocalRotation, Quaternion::Euler(e), d);
}
TweenHandle LocalRotate(Transform* t, const Quat& q, float d) {
  return Rotation(t, Tween::Kind::LocalRotation, q, d);
}
TweenHandle Scale(Transform* t, const Vec3& to, float d) {
  return OnTransform(t, Tween::Kind::Scale, Vec4(to, 0), d);
}
TweenHandle Scale(Transform* t, float to, float d) { return Scale(t, Vec3(to), d); }

// The start is fixed at the call, even if a delay follows. From 0 to 10 with the default OutQuad,
// half the duration gives 0.75 eased and onValue receives 7.5.
TweenHandle Value(float from, float to, float d, FloatSetter onValue) {
  TweenManager* m = Manager();
  if (!m) return {};
  auto t = Make(Tween::Kind::Float, d);
  t->from = Vec4(from);
  t->to = Vec4(to);
  t->setFloat = std::move(onValue);
  return m->Add(std::move(t));
}

TweenHandle Value(const Vec3& from, const Vec3& to, float d, Vec3Setter onValue) {
  TweenManager* m = Manager();
  if (!m) return {};
  auto t = Make(Tween::Kind::Vector3, d);
  t->from = Vec4(from, 0);
  t->to = Vec4(to, 0);
  t->setVec3 = std::move(onValue);
  return m->Add(std::move(t));
}

TweenHandle Value(const Vec4& from, const Vec4& to, float d, Vec4Setter onValue) {
  TweenManager* m = Manager();
  if (!m) return {};
  auto t = Make(Tween::Kind::Vector4, d);
  t->from = from;
  t->to = to;
  t->setVec4 = std::move(onValue);
  return m->Add(std::move(t));
}

int Kill(const Object* target, bool complete) {
  // Having no world is not an error here, as there is nothing to kill, so nothing is logged.
  World* w = World::Current();
  return w ? TweenManager::Of(*w).Kill(target, complete) : 0;
}

void KillAll(bool complete) {
  if (World* w = World::Current()) TweenManager::Of(*w).KillAll(complete);
}

}  // namespace eng::Tweens
