/*
 * Moves a crosser straight towards its end point, a step per update, until it arrives or is hit.
 * SetData starts a crossing; Dead stops it and hands over to the subclass's Die, which can leave
 * the body lying until the timer of HideAfter deactivates it. IsMoving gates both OnUpdate and
 * PredictPosition.
 */
#include "game/hazards/Crosser.h"

#include <any>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/TimeManager.h"
#include "game/race/RiderHit.h"

namespace mc {

void Crosser::OnCreate() {
  OnMessage("Dead", [this](const std::any& arg) { Dead(HitVelocityOf(arg)); });
}

void Crosser::SetData(const eng::Vec3& start, const eng::Vec3& end, float speed_) {
  startPos = start;
  endPos = end;
  speed = speed_;
  isLife = true;
  IsMoving = true;
  transform()->SetPosition(start);
  vel = eng::Vector3::Normalized(end - start);
  // Needs the position set above, since FaceEnd measures from it.
  FaceEnd();
  StartAnim();
}

void Crosser::FaceEnd() {
  if (glm::length(endPos - transform()->position()) > 1e-5f) transform()->LookAt(endPos);
}

void Crosser::OnUpdate() {
  if (!IsMoving) return;
  eng::Transform* t = transform();
  if (eng::Vector3::Distance(t->position(), endPos) > ArriveDistance) {
    t->SetPosition(t->position() + vel * TimeManager::FrameStep() * speed);
    Spin();
    return;
  }
  IsMoving = false;
  gameObject()->SetActive(false);
}

eng::Vec3 Crosser::PredictPosition(float seconds) const {
  const eng::Vec3 p = transform()->position();
  if (!IsMoving) return p;
  const float left = std::max(0.f, eng::Vector3::Distance(p, endPos) - ArriveDistance);
  // With 5 units to go at speed 2, left is 4: the crosser moves 2 in 1 s, but 4 rather than 6 in 3
  // s.
  return p + vel * std::min(left, speed * seconds);
}

void Crosser::Dead(const eng::Vec3& dir) {
  isLife = false;
  IsMoving = false;
  Die(dir);
}

void Crosser::HideAfter(float seconds) {
  hide_.Cancel();
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) return;
  hide_ = TimerHandle(timers->Add(
      seconds,
      [this] {
        hide_.Drop();
        gameObject()->SetActive(false);
      },
      TimeType::Scaled));
}

// The timer's callback captures this, so it must not outlive the crosser.
void Crosser::OnDestroyed() { hide_.Cancel(); }

}  // namespace mc
