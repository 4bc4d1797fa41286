#pragma once
// A script's grip on a tween. Setters chain (Tweens::Move(t, p, 1).SetEase(Ease::OutBack)
// .OnComplete(...)); every call on a handle whose tween has finished, or was never made, does
// nothing, so a handle may be kept after the tween ends.
#include <memory>

#include "engine/anim/Tween.h"

namespace eng {

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> t) : tween_(std::move(t)) {}

  TweenHandle& SetEase(Ease e);
  // Seconds before the tween starts (and takes its start value).
  TweenHandle& SetDelay(float seconds);
  // passes: how many times it plays (-1 forever); Yoyo runs every second pass backwards.
  TweenHandle& SetLoops(int passes, LoopType type = LoopType::Restart);
  // Runs on real frame time instead of the scaled engine time (menus while paused).
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);
  // Dies silently with obj (for value tweens that write into an object).
  TweenHandle& SetLink(Object* obj);
  // Take lambdas and std::function alike; a capture of a Ref and a few pointers does not allocate.
  TweenHandle& OnUpdate(TweenCallback fn);
  TweenHandle& OnComplete(TweenCallback fn);

  // Stops it; with complete, first jumps to the end and calls onComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // Not finished, not killed, and what it drives still exists (a delay counts as active).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Seconds into the current pass.
  float Elapsed() const;

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace eng
