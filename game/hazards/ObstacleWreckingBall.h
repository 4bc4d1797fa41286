#pragma once
// A wrecking ball over the road. By its kind it spins round a post, swings like a pendulum
// (faster through the bottom of the swing), rises out of the way once after a delay, or turns
// back and forth between two yaws with a pause at each end. The ball carries the crash tag.
//
// The motion of one frame is a function of a small state, so the autoplay rider's look-ahead runs
// the same motion forward on a copy.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/hazards/ObstacleType.h"
#include "game/hazards/RotateDirection.h"
#include "game/race/HazardProbe.h"

namespace mc {

class ObstacleWreckingBall : public eng::Component, public HazardProbe {
 public:
  // Within this angle of an end yaw a ping-pong ball turns back.
  static constexpr float TurnBackAngle = 1.f;

  eng::Ref<eng::Transform> turn;            // spins, or rises
  eng::Ref<eng::Transform> pendulumCenter;  // swings
  float speed = 1.f;
  eng::Vec2 angleRange{0.f};  // two yaws or pitches in degrees; for the rising kind two heights
  float ppInterval = 0.5f;
  float timer = 0.f;
  float _speed = 0.f;
  ObstacleType obstacleType = ObstacleType::Rotate;
  RotateDirection rotateDire = RotateDirection::left;
  RotateDirection RotateDireType = RotateDirection::Up;
  // The ball itself and how near its centre the bike is hit, for the look-ahead.
  eng::Ref<eng::Transform> ball;
  float hitRadius = 2.f;

  static void Reflect(eng::TypeBuilder<ObstacleWreckingBall>& b) {
    b.Field("turn", &ObstacleWreckingBall::turn)
        .Field("pendulumCenter", &ObstacleWreckingBall::pendulumCenter)
        .Field("speed", &ObstacleWreckingBall::speed)
        .Field("angleRange", &ObstacleWreckingBall::angleRange)
        .Field("ppInterval", &ObstacleWreckingBall::ppInterval)
        .Field("timer", &ObstacleWreckingBall::timer)
        .Field("obstacleType", &ObstacleWreckingBall::obstacleType)
        .Field("RotateDireType", &ObstacleWreckingBall::RotateDireType)
        .Field("ball", &ObstacleWreckingBall::ball)
        .Field("hitRadius", &ObstacleWreckingBall::hitRadius);
  }

  static float Hermite(float start, float end, float value) {
    return start + (end - start) * value * value * (3.f - 2.f * value);
  }

  // What one frame changes.
  struct Motion {
    float timer = 0.f;
    float speed = 0.f;  // the working speed
    RotateDirection dire = RotateDirection::left;
    eng::Quat turnRotation{1.f, 0.f, 0.f, 0.f};  // local
    eng::Vec3 turnPosition{0.f};                 // local
    eng::Quat pendulumRotation{1.f, 0.f, 0.f, 0.f};
  };
  Motion Current() const;
  void Step(Motion& m, float dt) const;
  // Where the ball is with the moving part in state m.
  eng::Vec3 BallPosition(const Motion& m) const;

  eng::Vec3 ProbeCenter() const override;
  float ProbeReach() const override;
  bool Dangerous(const eng::Vec3& point, float from, float to) const override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Apply(const Motion& m);
  eng::Transform* Moving() const;
  eng::Vec3 ballOffset_{0.f};  // the ball in the moving part's space
  float reach_ = 0.f;

  // The ball's path ahead, frame by frame, as a ring: the look-ahead asks about several points of
  // the road each frame, and the motion is the same from one frame to the next, so the path of
  // the last frame, one frame on, is most of this one's.
  static constexpr int kPathRoom = 600;  // ten seconds of frames
  struct PathFrame {
    Motion motion;  // the state at this frame
    eng::Vec3 ball{0.f};
  };
  struct Path {
    eng::Vec3 origin{0.f};  // where the moving part's parent was
    Motion end;             // the state after the last stored frame
    int first = 0;          // ring index of frame 0
    int count = 0;
    PathFrame frames[kPathRoom];
  };
  mutable Path path_;
  // Moves the path's start to the current motion: on by the frames it has run, or anew.
  void StartPath() const;
  // The ball after `frame` frames of the motion StartPath started from.
  eng::Vec3 BallAfter(int frame) const;
};

}  // namespace mc
