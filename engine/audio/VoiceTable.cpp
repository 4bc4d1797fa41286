/*
 * Hands out voice ids and keeps the playing voices in an unordered array searched linearly by id.
 */
#include "engine/audio/VoiceTable.h"

namespace eng {

VoiceId VoiceTable::Start(const AudioClip& clip, float gain, bool loop) {
  Voice v;
  v.id = next_++;
  // Id 0 means no voice, so a counter that wraps skips it.
  if (next_ == 0) next_ = 1;
  v.clip = Ref<AudioClip>(const_cast<AudioClip*>(&clip));
  v.length = clip.length();
  v.gain = gain;
  v.loop = loop;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

Voice* VoiceTable::Find(VoiceId id) {
  if (id == 0) return nullptr;
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const Voice* VoiceTable::Find(VoiceId id) const { return const_cast<VoiceTable*>(this)->Find(id); }

void VoiceTable::Remove(VoiceId id) {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].id != id) continue;
    // The last voice fills the gap, so order changes and pointers from Find may go stale.
    voices_[i] = std::move(voices_.back());
    voices_.pop_back();
    return;
  }
}

}  // namespace eng
