#pragma once
// The play state both backends share: which voices exist, where each is in its clip, and when
// it ends. Backends that drive real hardware follow it (start, stop, loop) rather than the other
// way round, so the state never depends on a device's buffering.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Handle.h"

namespace eng {

struct Voice {
  VoiceId id = 0;
  Ref<AudioClip> clip;
  float length = 0;
  float position = 0;
  float gain = 1;
  bool loop = false;
  bool paused = false;
  int channel = -1;  // the device backend's mixing channel
};

class VoiceTable {
 public:
  enum class Change { Ended, Wrapped };

  VoiceId Start(const AudioClip& clip, float gain, bool loop);
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void Remove(VoiceId id);
  int Count() const { return static_cast<int>(voices_.size()); }
  std::vector<Voice>& voices() { return voices_; }

  // Advances unpaused voices; calls onChange(voice, change) for each that wrapped or ended (an
  // ended voice is removed right after its call). A voice whose clip was freed ends at once.
  template <class F>
  void Advance(float seconds, F&& onChange) {
    for (std::size_t i = 0; i < voices_.size();) {
      Voice& v = voices_[i];
      bool ended = !v.clip;
      if (!ended && !v.paused) {
        v.position += seconds;
        if (v.position >= v.length - kEndSlack) {
          if (v.loop && v.length > 0.f) {
            while (v.position >= v.length - kEndSlack) v.position -= v.length;
            if (v.position < 0.f) v.position = 0.f;
            onChange(v, Change::Wrapped);
          } else {
            ended = true;
          }
        }
      }
      if (ended) {
        onChange(v, Change::Ended);
        voices_[i] = std::move(voices_.back());
        voices_.pop_back();
        continue;
      }
      ++i;
    }
  }

 private:
  // Frame times are sums of floats; a clip of exactly 30 frames must end on frame 30.
  static constexpr float kEndSlack = 1e-5f;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace eng
