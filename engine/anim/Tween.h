#pragma once
// One running tween: what it drives, its timing (delay, duration, loops) and its callbacks.
// Owned by the TweenManager; scripts reach it through a TweenHandle.
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/anim/InlineFunction.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Mathf.h"

namespace eng {

class Transform;

enum class LoopType { Restart, Yoyo };

// Tween callbacks keep a capture of a Ref and a few pointers inline, so starting a tween with one
// on a frame path does not allocate.
using TweenCallback = InlineFunction<void()>;
using FloatSetter = InlineFunction<void(float)>;
using Vec3Setter = InlineFunction<void(const Vec3&)>;
using Vec4Setter = InlineFunction<void(const Vec4&)>;

class Tween {
 public:
  // A new tween whose memory (with its shared_ptr control block) comes from a recycled block once
  // earlier tweens and every handle to them are gone.
  static std::shared_ptr<Tween> Create();

  // What the tween writes. Transform kinds take their start value when they start (after the
  // delay), so a tween queued behind another starts from where that one left off.
  enum class Kind {
    Float,
    Vector3,
    Vector4,
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Rotation,
    LocalRotation,
    Scale,
  };

  Kind kind = Kind::Float;
  Vec4 from{0.f}, to{0.f};
  Quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
  int axis = 0;  // 0 x, 1 y, 2 z for the single-axis kinds
  Ref<Transform> transform;
  FloatSetter setFloat;
  Vec3Setter setVec3;
  Vec4Setter setVec4;

  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // passes to play; -1 forever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  // The tween dies, silently, with this object (a transform tween's own transform is implied).
  Ref<Object> link;
  bool hasLink = false;

  TweenCallback onUpdate;
  TweenCallback onComplete;

  // Play state.
  double elapsed = 0;  // in the current pass
  double delayLeft = 0;
  int passesDone = 0;
  bool started = false;
  bool paused = false;
  bool finished = false;  // completed or killed

  // False once finished, or once a linked / driven object is gone.
  bool Alive() const;
  // Moves on by dt seconds; returns true when it finished in this call.
  bool Step(float dt);
  // Jumps to the end of the last pass and calls onUpdate / onComplete.
  void Complete();
  void Kill() { finished = true; }

 private:
  void Begin();
  void Apply(float fraction);
  float FinalFraction() const;
};

}  // namespace eng
