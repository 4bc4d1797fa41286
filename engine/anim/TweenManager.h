#pragma once
// Runs every tween of a world once per frame, in the input phase (before the per-frame updates,
// so scripts see this frame's tweened values), on scaled engine time or, per tween, on real
// frame time. Tweens made during the pass (a completion that starts the next tween) first move
// on the next frame. Finished tweens are dropped at the end of the pass.
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenHandle.h"
#include "engine/scene/World.h"

namespace eng {

class TweenManager : public WorldSystem {
 public:
  TweenManager();

  // The world's manager, added on first use.
  static TweenManager& Of(World& world);

  // Starts driving t from the next pass. Make t with Tween::Create so its memory is recycled.
  TweenHandle Add(std::shared_ptr<Tween> t);
  // Kills every tween that drives or is linked to target (a transform or an object's transform).
  int Kill(const Object* target, bool complete = false);
  void KillAll(bool complete = false);
  int ActiveCount() const;

  void Input() override;

 private:
  bool Targets(const Tween& t, const Object* target) const;

  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> added_;
};

}  // namespace eng
