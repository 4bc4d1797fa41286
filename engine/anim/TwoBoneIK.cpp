#include "engine/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kTiny = 1e-6f;

float AngleBetween(const Vec3& a, const Vec3& b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f));
}

// Any unit vector at right angles to v.
Vec3 Perpendicular(const Vec3& v) {
  const Vec3 other = std::abs(v.y) < 0.9f * glm::length(v) ? Vector3::up : Vector3::right;
  return glm::normalize(glm::cross(v, other));
}

}  // namespace

void TwoBoneIK::Reflect(TypeBuilder<TwoBoneIK>& b) {
  b.Field("upper", &TwoBoneIK::upper)
      .Field("lower", &TwoBoneIK::lower)
      .Field("end", &TwoBoneIK::end)
      .Field("target", &TwoBoneIK::target)
      .Field("hint", &TwoBoneIK::hint)
      .Field("weight", &TwoBoneIK::weight);
}

void TwoBoneIK::Solve() {
  Transform* A = upper.get();
  Transform* B = lower.get();
  Transform* C = end.get();
  Transform* T = target.get();
  const float w = std::clamp(weight, 0.f, 1.f);
  if (!A || !B || !C || !T || w <= 0.f) return;

  const Vec3 a = A->position(), b = B->position(), c = C->position(), t = T->position();
  const float lab = glm::length(b - a), lcb = glm::length(c - b);
  if (lab < kTiny || lcb < kTiny || glm::length(c - a) < kTiny || glm::length(t - a) < kTiny) return;
  // Just short of straight: a fully straight chain has no bend plane to solve in next frame.
  const float lat = std::clamp(glm::length(t - a), std::abs(lab - lcb) + 1e-4f, lab + lcb - 1e-4f);

  // Interior angles now and wanted (law of cosines).
  const float acab0 = AngleBetween(c - a, b - a);
  const float babc0 = AngleBetween(a - b, c - b);
  const float acab1 =
      std::acos(std::clamp((lcb * lcb - lab * lab - lat * lat) / (-2.f * lab * lat), -1.f, 1.f));
  const float babc1 =
      std::acos(std::clamp((lat * lat - lab * lab - lcb * lcb) / (-2.f * lab * lcb), -1.f, 1.f));

  // Bend in the plane the chain bends in now; a straight chain bends toward the hint, or anywhere.
  Vec3 axis0 = glm::cross(c - a, b - a);
  if (glm::length(axis0) < kTiny && hint) axis0 = glm::cross(c - a, hint->position() - a);
  axis0 = glm::length(axis0) < kTiny ? Perpendicular(c - a) : glm::normalize(axis0);
  Vec3 axis1 = glm::cross(c - a, t - a);
  const float acat0 = AngleBetween(c - a, t - a);
  axis1 = glm::length(axis1) < kTiny ? axis0 : glm::normalize(axis1);

  const Quat upperLocal = A->localRotation(), lowerLocal = B->localRotation();
  const Quat qa = A->rotation(), qb = B->rotation();
  const Quat r0 = glm::angleAxis(acab1 - acab0, axis0);
  const Quat r1 = glm::angleAxis(babc1 - babc0, axis0);
  const Quat r2 = glm::angleAxis(acat0, axis1);
  // Bend both joints in the current plane so the hand lands on the shoulder→hand line at the
  // target's distance, then swing the whole chain onto the target.
  A->SetRotation(glm::normalize(r2 * r0 * qa));
  B->SetRotation(glm::normalize(r2 * r0 * r1 * qb));
  if (Transform* H = hint.get()) {
    // Turn the solved chain about the shoulder→target line until the elbow faces the hint.
    const Vec3 axis = glm::normalize(t - a);
    Vec3 elbow = B->position() - a, pole = H->position() - a;
    elbow -= axis * glm::dot(elbow, axis);
    pole -= axis * glm::dot(pole, axis);
    if (glm::length(elbow) > kTiny && glm::length(pole) > kTiny) {
      const float angle = std::atan2(glm::dot(glm::cross(elbow, pole), axis), glm::dot(elbow, pole));
      A->SetRotation(glm::normalize(glm::angleAxis(angle, axis) * A->rotation()));
    }
  }
  if (w < 1.f) {
    const Quat solvedUpper = A->localRotation(), solvedLower = B->localRotation();
    A->SetLocalRotation(Quaternion::Slerp(upperLocal, solvedUpper, w));
    B->SetLocalRotation(Quaternion::Slerp(lowerLocal, solvedLower, w));
  }
}

}  // namespace eng
