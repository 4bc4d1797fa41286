/*
 * Moves the ball and predicts its path, both through Step, which advances a Motion value and
 * touches no transform. OnUpdate reads the live state with Current, steps it by the game's frame
 * time and writes it back with Apply. For the look-ahead, Dangerous has StartPath line the stored
 * path up with the live state, then BallAfter extends it, with BallPosition turning states into
 * world points. The ball's offset and reach come from OnFirstFrame and stay zero until then.
 */
#include "game/hazards/ObstacleWreckingBall.h"

#include "engine/scene/World.h"
#include "game/core/TimeManager.h"
#include "game/race/HazardProbes.h"

namespace mc {
namespace {

// Spins and turns are fixed angles per frame; the look-ahead assumes this frame rate.
constexpr float kFrameTime = 1.f / 60.f;
// The ball is over the rider's head above this height.
constexpr float kRiderHeight = 1.8f;

// Floats are compared exactly: a near miss costs a rebuilt path, while a tolerance could keep one
// that has drifted from the live ball.
bool SameMotion(const ObstacleWreckingBall::Motion& a, const ObstacleWreckingBall::Motion& b) {
  return a.timer == b.timer && a.speed == b.speed && a.dire == b.dire && a.turnRotation == b.turnRotation &&
         a.turnPosition == b.turnPosition && a.pendulumRotation == b.pendulumRotation;
}

}  // namespace

void ObstacleWreckingBall::OnCreate() {
  rotateDire = RotateDirection::left;
  HazardProbes::Add(world(), this);
}

void ObstacleWreckingBall::OnDestroyed() { HazardProbes::Remove(world(), this); }

void ObstacleWreckingBall::OnFirstFrame() {
  _speed = speed;
  if (eng::Transform* m = Moving(); m && ball) {
    ballOffset_ = m->InverseTransformPoint(ball->position());
    reach_ = glm::length(ball->position() - m->position()) + hitRadius;
  }
}

eng::Transform* ObstacleWreckingBall::Moving() const {
  return obstacleType == ObstacleType::Pendulum ? pendulumCenter.get() : turn.get();
}

ObstacleWreckingBall::Motion ObstacleWreckingBall::Current() const {
  Motion m;
  m.timer = timer;
  m.speed = _speed;
  m.dire = rotateDire;
  if (turn) {
    m.turnRotation = turn->localRotation();
    m.turnPosition = turn->localPosition();
  }
  if (pendulumCenter) m.pendulumRotation = pendulumCenter->localRotation();
  return m;
}

void ObstacleWreckingBall::Step(Motion& m, float dt) const {
  using eng::Quaternion::AngleAxis;
  switch (obstacleType) {
    case ObstacleType::Rotate:
      m.turnRotation = m.turnRotation * AngleAxis(-speed, eng::Vector3::up);
      break;
    // The angle is measured before the turn, so one more step follows. With angleRange.y 45 and
    // speed 1, a yaw of 44.5 is 0.5 short: it turns to 45.5, flips to left and rests for
    // ppInterval. A speed under 2 degrees cannot jump the window.
    case ObstacleType::PingPong: {
      if (m.timer > 0.f) {
        m.timer -= dt;
        break;
      }
      const bool right = m.dire == RotateDirection::right;
      const float endYaw = right ? angleRange.y : angleRange.x;
      const float measured = eng::Quaternion::Angle(m.turnRotation, eng::Quaternion::Euler(0.f, endYaw, 0.f));
      m.turnRotation = m.turnRotation * AngleAxis(right ? speed : -speed, eng::Vector3::up);
      if (measured < TurnBackAngle) {
        m.dire = right ? RotateDirection::left : RotateDirection::right;
        m.timer = ppInterval;
      }
      break;
    }
    case ObstacleType::Pendulum: {
      m.timer += dt * m.speed;
      const float a = eng::Mathf::PingPong(m.timer, 1.f);
      const float angle = eng::Mathf::LerpAngle(angleRange.x, angleRange.y, a * a * (3.f - 2.f * a));
      // Faster near the bottom of the swing.
      const float top = angleRange.y != 0.f ? angleRange.y : 1.f;
      // For a range of -60 to 60 and speed 1 this gives 1 at the bottom, 0.6 at 30 degrees and, at
      // 60, 0.2 raised to the floor of 0.4. It drives the next frame's timer.
      m.speed = std::max(speed * 0.4f, speed * (angleRange.y - 0.8f * std::fabs(angle)) / top);
      m.pendulumRotation = eng::Quaternion::Euler(angle, 0.f, 0.f);
      break;
    }
    case ObstacleType::UpDown:
      // The working speed is the lerp fraction here, held at 0 during the wait so the rise starts
      // from angleRange.x. At speed 0.5 it reaches 1 after 2 seconds.
      if (m.timer > 0.f) {
        m.timer -= dt;
        m.speed = 0.f;
      } else if (RotateDireType == RotateDirection::Up) {
        m.speed += dt * speed;
        m.turnPosition = eng::Vector3::Lerp(eng::Vec3(0.f, angleRange.x, 0.f), eng::Vec3(0.f, angleRange.y, 0.f),
                                            m.speed);
      }
      break;
  }
}

void ObstacleWreckingBall::Apply(const Motion& m) {
  timer = m.timer;
  _speed = m.speed;
  rotateDire = m.dire;
  switch (obstacleType) {
    case ObstacleType::Rotate:
    case ObstacleType::PingPong:
      if (turn) turn->SetLocalRotation(m.turnRotation);
      break;
    case ObstacleType::Pendulum:
      if (pendulumCenter) pendulumCenter->SetLocalRotation(m.pendulumRotation);
      break;
    case ObstacleType::UpDown:
      if (turn && (m.timer <= 0.f && RotateDireType == RotateDirection::Up)) turn->SetLocalPosition(m.turnPosition);
      break;
  }
}

void ObstacleWreckingBall::OnUpdate() {
  if (!Moving()) return;
  Motion m = Current();
  Step(m, TimeManager::FrameStep());
  Apply(m);
}

eng::Vec3 ObstacleWreckingBall::BallPosition(const Motion& m) const {
  const eng::Transform* node = Moving();
  if (!node) return transform()->position();
  const bool swings = obstacleType == ObstacleType::Pendulum;
  const eng::Quat rot = swings ? m.pendulumRotation : m.turnRotation;
  const eng::Vec3 pos = swings ? node->localPosition() : m.turnPosition;
  // Applies scale, rotation and position by hand, because m may be a future state and the node
  // itself must not move for a prediction.
  const eng::Vec3 local = pos + rot * (node->localScale() * ballOffset_);
  return node->parent() ? node->parent()->TransformPoint(local) : local;
}

eng::Vec3 ObstacleWreckingBall::ProbeCenter() const {
  const eng::Transform* node = Moving();
  return node ? node->position() : transform()->position();
}

float ObstacleWreckingBall::ProbeReach() const { return reach_ > 0.f ? reach_ : hitRadius; }

void ObstacleWreckingBall::StartPath() const {
  const Motion now = Current();
  const eng::Transform* parent = Moving()->parent();
  const eng::Vec3 origin = parent ? parent->position() : eng::Vec3(0.f);
  // Stored balls are world points, so a parent that has moved makes them stale.
  if (path_.origin == origin) {
    // Usually one frame on; a few more when frames passed without a look.
    constexpr int kMostSkipped = 8;
    for (int k = 0; k < path_.count && k <= kMostSkipped; ++k) {
      const PathFrame& f = path_.frames[(path_.first + k) % kPathRoom];
      if (!SameMotion(f.motion, now)) continue;
      // Drops the k frames already run: with first 598, count 600 and a match at k = 3, first
      // wraps to 1 and count becomes 597.
      path_.first = (path_.first + k) % kPathRoom;
      path_.count -= k;
      return;
    }
  }
  path_.origin = origin;
  path_.end = now;
  path_.first = 0;
  path_.count = 0;
}

eng::Vec3 ObstacleWreckingBall::BallAfter(int frame) const {
  while (path_.count <= frame && path_.count < kPathRoom) {
    PathFrame& f = path_.frames[(path_.first + path_.count) % kPathRoom];
    // Stored before stepping, so frame 0 is the current state and path_.end stays one step past
    // the last stored frame.
    f.motion = path_.end;
    f.ball = BallPosition(path_.end);
    Step(path_.end, kFrameTime);
    ++path_.count;
  }
  if (frame < path_.count) return path_.frames[(path_.first + frame) % kPathRoom].ball;
  // Past a full ring a copy is stepped instead, so path_.end still follows the stored frames.
  Motion m = path_.end;
  for (int k = path_.count; k < frame; ++k) Step(m, kFrameTime);
  return BallPosition(m);
}

bool ObstacleWreckingBall::Dangerous(const eng::Vec3& point, float from, float to) const {
  if (!Moving() || !ball) return false;
  StartPath();
  const eng::Vec2 p(point.x, point.z);
  int frame = 0;
  // Starts at 0 even when from is later, so that frame stays in step with t; the small margin
  // keeps the last sample despite rounding.
  for (float t = 0.f; t <= to + 1e-4f; t += kFrameTime, ++frame) {
    if (t >= from) {
      const eng::Vec3 b = BallAfter(frame);
      // With hitRadius 2, a ball centred at 3.8 or higher passes overhead.
      if (b.y - hitRadius < kRiderHeight && glm::length(eng::Vec2(b.x, b.z) - p) < hitRadius) return true;
    }
  }
  return false;
}

}  // namespace mc
