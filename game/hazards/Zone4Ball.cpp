#include "game/hazards/Zone4Ball.h"

namespace mc {

// The ball rolls about its local right axis, so that axis is turned toward the end point; only
// the yaw of that turn is kept, so the ball stays upright.
void Zone4Ball::FaceEnd() {
  eng::Transform* t = transform();
  const eng::Vec3 dir = eng::Vector3::Normalized(endPos - t->position());
  const eng::Vec3 right = t->right();
  const eng::Vec3 axis = glm::cross(right, dir);
  if (glm::length(axis) > 1e-6f) {
    const float angle = eng::Vector3::Angle(right, dir);
    t->SetRotation(eng::Quaternion::AngleAxis(angle, glm::normalize(axis)) * t->rotation());
  } else if (glm::dot(right, dir) < 0.f) {
    t->SetRotation(eng::Quaternion::AngleAxis(180.f, eng::Vector3::up) * t->rotation());
  }
  t->SetLocalEulerAngles(eng::Vec3(0.f, t->localEulerAngles().y, 0.f));
}

void Zone4Ball::StartAnim() {
  if (rigid) rigid->isKinematic = true;
}

// A fixed angle per frame, about the ball's own position and the crosser's backward axis.
void Zone4Ball::Spin() {
  if (!ball) return;
  const eng::Vec3 axis = -transform()->forward();
  ball->SetRotation(eng::Quaternion::AngleAxis(speed, axis) * ball->rotation());
}

void Zone4Ball::Die(const eng::Vec3& dir) {
  if (rigid) {
    rigid->isKinematic = false;
    rigid->AddForce(dir * ImpulseScale, eng::ForceMode::Impulse);
  }
  HideAfter(HideDelay);
}

}  // namespace mc
