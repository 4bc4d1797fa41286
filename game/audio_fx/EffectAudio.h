#pragma once
// A pooled one-shot sound player: plays one clip on its own audio source and calls back when the
// clip has finished, so any number of effects can overlap.
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/core/IPool.h"

namespace mc {

class EffectAudio : public eng::Component, public IPool {
 public:
  eng::Ref<eng::AudioSource> _AS;
  // Called once with this player when its clip has finished (the manager returns it to the pool).
  std::function<void(EffectAudio*)> callBack;

  static void Reflect(eng::TypeBuilder<EffectAudio>& b) { b.Field("_AS", &EffectAudio::_AS); }

  // Takes the audio source on the same object (adding one when the template has none).
  void Init();
  // With no clip nothing plays and the player is handed straight back.
  void PlayEffect(eng::AudioClip* clip_, std::function<void(EffectAudio*)> cb_);
  void Recycle() override;

 private:
  eng::Routine PlayRoutine();
};

}  // namespace mc
