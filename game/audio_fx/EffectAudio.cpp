/*
 * Plays a clip by coroutine: PlayEffect stores the clip and callback, activates the object and
 * starts PlayRoutine, which polls the source and then hands the player back through the callback.
 */
#include "game/audio_fx/EffectAudio.h"

#include "game/core/LogUtils.h"

namespace mc {

void EffectAudio::Init() {
  if (!_AS) _AS = GetComponent<eng::AudioSource>();
  if (!_AS) {
    LogUtils::LogWarningFormat("EffectAudio {0} has no AudioSource; one is added", gameObject()->name);
    _AS = gameObject()->AddComponent<eng::AudioSource>();
  }
  _AS->playOnAwake = false;
  _AS->loop = false;
}

void EffectAudio::PlayEffect(eng::AudioClip* clip_, std::function<void(EffectAudio*)> cb_) {
  if (!_AS) Init();
  if (!clip_) {
    if (cb_) cb_(this);
    return;
  }
  _AS->clip = clip_;
  callBack = std::move(cb_);
  gameObject()->SetActive(true);
  StartRoutine(PlayRoutine());
}

eng::Routine EffectAudio::PlayRoutine() {
  _AS->Play();
  co_await eng::WaitFrame{};
  for (;;) {
    co_await eng::WaitPhysicsStep{};
    // Tested once per physics step, after an initial frame's wait. A source destroyed meanwhile
    // also ends the loop, so the player is still handed back.
    if (!_AS || !_AS->isPlaying()) break;
  }
  // Taken before the call: the callback recycles this player, which may be reused at once.
  auto cb = std::move(callBack);
  callBack = nullptr;
  if (cb) cb(this);
}

void EffectAudio::Recycle() { gameObject()->SetActive(false); }

}  // namespace mc
