#pragma once
// Clips by key. The asset system fills it as clips load; sources and the game's sound manager
// look clips up by key. A miss is an ordinary answer (null), not an error: callers load on a miss.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace eng {

class AudioClipLibrary {
 public:
  // Takes the clip; a clip already under the same key is replaced (handles to it turn null).
  AudioClip* Add(std::unique_ptr<AudioClip> clip);
  // Loads a file under key; null (and the clip's own error log) when it fails.
  AudioClip* LoadFile(const std::string& key, const std::string& path);
  AudioClip* Find(std::string_view key) const;
  bool Remove(std::string_view key);
  std::size_t Count() const { return clips_.size(); }

 private:
  std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
};

}  // namespace eng
