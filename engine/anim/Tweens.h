#pragma once
// The tween calls game code makes, on the current world's TweenManager:
//   Tweens::LocalMoveY(plank, -0.52f, 0.6f).OnComplete([=] { Tweens::LocalMoveY(plank, 0, 1); });
//   Tweens::LocalRotate(bike, {25, -180, 0}, 0.3f).SetEase(Ease::OutQuad);
//   Tweens::Value(0.f, 1.f, 0.5f, [&](float v) { fill = v; }).SetIgnoreTimeScale();
// Transform tweens die silently with their transform. Rotations take Euler degrees (z, x, y)
// and turn the shortest way. The default curve is OutQuad.
#include "engine/anim/TweenHandle.h"
#include "engine/scene/Mathf.h"

namespace eng {

class Transform;

namespace Tweens {

TweenHandle Move(Transform* t, const Vec3& to, float duration);
TweenHandle MoveX(Transform* t, float to, float duration);
TweenHandle MoveY(Transform* t, float to, float duration);
TweenHandle MoveZ(Transform* t, float to, float duration);
TweenHandle LocalMove(Transform* t, const Vec3& to, float duration);
TweenHandle LocalMoveX(Transform* t, float to, float duration);
TweenHandle LocalMoveY(Transform* t, float to, float duration);
TweenHandle LocalMoveZ(Transform* t, float to, float duration);
TweenHandle Rotate(Transform* t, const Vec3& toEuler, float duration);
TweenHandle Rotate(Transform* t, const Quat& to, float duration);
TweenHandle LocalRotate(Transform* t, const Vec3& toEuler, float duration);
TweenHandle LocalRotate(Transform* t, const Quat& to, float duration);
TweenHandle Scale(Transform* t, const Vec3& to, float duration);
TweenHandle Scale(Transform* t, float to, float duration);

TweenHandle Value(float from, float to, float duration, FloatSetter onValue);
TweenHandle Value(const Vec3& from, const Vec3& to, float duration, Vec3Setter onValue);
// Colours (r, g, b, a).
TweenHandle Value(const Vec4& from, const Vec4& to, float duration, Vec4Setter onValue);

// Kills the tweens driving or linked to target (a transform or a scene object).
int Kill(const Object* target, bool complete = false);
void KillAll(bool complete = false);

}  // namespace Tweens
}  // namespace eng
