/*
 * Poses a knocked-over body as a function of the time since the hit instead of integrating it step
 * by step. Knock saves the current pose and works out the throw and the axis; OnUpdate advances
 * t_, and Pose builds position and rotation anew from the saved pose, so no error adds up over the
 * frames. OnEnable makes Knock ready again.
 */
#include "game/race/HitTumble.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/scene/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/race/RiderHit.h"

namespace mc {

void HitTumble::OnCreate() {
  OnMessage("Dead", [this](const std::any& arg) { Knock(HitVelocityOf(arg)); });
  limbs0_.reserve(limbs.size());
}

eng::Transform* HitTumble::Body() { return body ? body.get() : transform(); }

void HitTumble::OnEnable() {
  if (started_) Rest();
  started_ = false;
  t_ = 0.f;
}

void HitTumble::Rest() {
  // Thrown whole, the object is placed again by whoever relaunches it (a crossing sets its start).
  if (!kept_ || Body() == transform()) return;
  eng::Transform* b = Body();
  b->SetLocalPosition(body0_.position);
  b->SetLocalRotation(body0_.rotation);
  for (std::size_t i = 0; i < limbs.size() && i < limbs0_.size(); ++i)
    if (limbs[i]) limbs[i]->SetLocalRotation(limbs0_[i]);
}

void HitTumble::Knock(const eng::Vec3& hit) {
  if (started_) return;
  eng::Transform* b = Body();
  body0_ = {b->localPosition(), b->localRotation()};
  limbs0_.clear();
  for (auto& l : limbs) limbs0_.push_back(l ? l->localRotation() : eng::Quat(1, 0, 0, 0));
  kept_ = true;
  // Pose sets local positions and rotations, so the hit is first taken into the parent's space.
  eng::Vec3 d = b->parent() ? b->parent()->InverseTransformDirection(hit) : hit;
  d.y = 0.f;
  const float speed = glm::length(d);
  // Without a direction (a hit standing still) it falls backward, away from its own front.
  const eng::Vec3 along = speed > 1e-4f ? d / speed : -(b->localRotation() * eng::Vec3(0, 0, 1));
  // With the default values a hit at speed 10 throws at 3.5, and one at 20 would give 7 but is
  // held to 5.
  throw_ = along * std::min(speed * throwFactor, maxThrow);
  axis_ = glm::normalize(glm::cross(eng::Vec3(0, 1, 0), along));
  started_ = true;
  t_ = 0.f;
  Pose(0.f);
}

void HitTumble::Pose(float t) {
  const float flight = FlightTime();
  const float air = std::min(t, flight);
  const float k = flight > 0.f ? air / flight : 1.f;
  // The turn slows toward the end: halfway through the flight k is 0.5 and ease 0.75, so 67.5 of
  // 90 degrees are done.
  const float ease = 1.f - (1.f - k) * (1.f - k);
  const float angle = ease * (tipAngle + 360.f * static_cast<float>(turns));
  const eng::Quat turn = eng::Quaternion::AngleAxis(angle, axis_);
  const eng::Vec3 pivot = body0_.rotation * eng::Vec3(0.f, pivotHeight, 0.f);
  const float rise = std::max(0.f, upSpeed * air - 0.5f * gravity * air * air);
  eng::Transform* b = Body();
  // The term pivot - turn * pivot cancels the shift the turn gives the pivot, so the body turns
  // about that point and not about its origin.
  b->SetLocalPosition(body0_.position + throw_ * air + eng::Vec3(0.f, rise, 0.f) + pivot - turn * pivot);
  b->SetLocalRotation(turn * body0_.rotation);
  const float swing = std::sin(std::min(k, 1.f) * 1.5707964f) * limbAngle;
  for (std::size_t i = 0; i < limbs.size() && i < limbs0_.size(); ++i)
    if (limbs[i])
      limbs[i]->SetLocalRotation(limbs0_[i] *
                                 eng::Quaternion::AngleAxis(i % 2 ? swing : -swing, eng::Vec3(1, 0, 0)));
}

void HitTumble::OnUpdate() {
  if (!started_ || t_ >= FlightTime()) return;
  t_ += eng::Time::deltaTime();
  Pose(t_);
}

}  // namespace mc
