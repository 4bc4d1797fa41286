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
    // The one pending switch is kept in _audioTime, which the rider cancels when it goes, so
    // the callback holds only this part: it fits the callback's own room and allocates nothing.
    r._audioTime = TimerHandle(TimerEventMgr::Instance()->Add(
        pull ? pull->length() : 0.f, [this] { StartLoop(); }, TimeType::Scaled));
  } else if (r._audioTime.Held()) {
    DropLoopSwitch();
    audio->clip = Clip(r, kStoppingClip);
    if (audio->clip) audio->Play();
  }
}

void RiderEngineSound::StartLoop() {
  loopStarted_ = true;
  eng::AudioSource* audio = rider_.effectAudio.get();
  if (!audio) return;
  audio->clip = Clip(rider_, kRunningClip);
  audio->loop = true;
  if (audio->clip) audio->Play();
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
