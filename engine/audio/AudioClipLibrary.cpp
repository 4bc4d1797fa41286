/*
 * Owns the loaded clips in a map by key and hands out plain pointers, which stay valid until their
 * clip is replaced or removed.
 */
#include "engine/audio/AudioClipLibrary.h"

namespace eng {

AudioClip* AudioClipLibrary::Add(std::unique_ptr<AudioClip> clip) {
  if (!clip) return nullptr;
  // Taken first, because clip is empty after the move.
  AudioClip* raw = clip.get();
  clips_[clip->key()] = std::move(clip);
  return raw;
}

AudioClip* AudioClipLibrary::LoadFile(const std::string& key, const std::string& path) {
  return Add(AudioClip::Load(key, path));
}

AudioClip* AudioClipLibrary::Find(std::string_view key) const {
  auto it = clips_.find(std::string(key));
  return it == clips_.end() ? nullptr : it->second.get();
}

bool AudioClipLibrary::Remove(std::string_view key) { return clips_.erase(std::string(key)) > 0; }

}  // namespace eng
