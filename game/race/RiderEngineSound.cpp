#include "game/race/RiderEngineSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/PlayerController.h"

namespace mc {
namespace {

// audioClips: running (looped), pull-away, stopping.
constexpr std::size_t kRunningClip = 0;
constexpr std::size_t kPullAwayClip = 1;
constexpr std::size_t kStoppingClip = 2;

eng::AudioClip* Clip(const PlayerController& r, std::size_t i) {
  return i < r.audioClips.size() ? r.audioClips[i].get() : nullptr;
}

}  // namespace

void RiderEngineSound::Play(bool moving) {
  PlayerController& r = rider_;
  eng::AudioSource* audio = r.effectAudio.get();
  if (!audio) return;
  audio->loop = false;
  if (moving) {
    r._audioTime.Cancel();
    eng::AudioClip* pull = Clip(r, kPullAwayClip);
    audio->clip = pull;
    if (pull) audio->Play();
    loopStarted_ = false;
    eng::Ref<PlayerController> self(&r);
    r._audioTime = TimerHandle(TimerEventMgr::Instance()->Add(
        pull ? pull->length() : 0.f,
        [self, this] {
          if (!self) return;
          loopStarted_ = true;
          if (!self->effectAudio) return;
          self->effectAudio->clip = Clip(*self, kRunningClip);
          self->effectAudio->loop = true;
          if (self->effectAudio->clip) self->effectAudio->Play();
        },
        TimeType::Scaled));
  } else if (r._audioTime.Held()) {
    DropLoopSwitch();
    audio->clip = Clip(r, kStoppingClip);
    if (audio->clip) audio->Play();
  }
}

void RiderEngineSound::Silence() {
  if (rider_.effectAudio) rider_.effectAudio->Stop();
  DropLoopSwitch();
}

void RiderEngineSound::DropLoopSwitch() {
  if (!loopStarted_) rider_._audioTime.Cancel();
  rider_._audioTime.Drop();
}

}  // namespace mc
