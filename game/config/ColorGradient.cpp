/*
 * Keeps colour keys sorted by time, so that Evaluate can find the pair around a time in one
 * forward pass, and converts authored hex texts into the 0..1 channels the keys hold.
 */
#include "game/config/ColorGradient.h"

#include <algorithm>
#include <cctype>

namespace mc {

void ColorGradient::SetKeys(std::vector<Key> keys) {
  // Stable, so keys sharing a time keep their given order and form a hard step: the first colour
  // applies at that time, the last just after it.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

glm::vec4 ColorGradient::Evaluate(float time) const {
  if (keys_.empty()) return glm::vec4(1.f);
  if (time <= keys_.front().time) return keys_.front().color;
  if (time >= keys_.back().time) return keys_.back().color;
  for (std::size_t i = 1; i < keys_.size(); ++i) {
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    if (time > b.time) continue;
    // Keys at 0 and 0.5 with time 0.25 give span 0.5 and t 0.5, halfway between the two colours.
    const float span = b.time - a.time;
    const float t = span > 0.f ? (time - a.time) / span : 1.f;
    return a.color + (b.color - a.color) * t;
  }
  // A NaN time over a single key ends here: it fails both end checks and the loop has no pair.
  return keys_.back().color;
}

std::optional<glm::vec4> ColorGradient::ParseHexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1.f, 1.f, 1.f, 1.f};
  // Seven characters give three rounds and leave alpha at 1; nine give a fourth round for alpha.
  // In "#FF8000" the second round reads "80", 8 * 16 + 0 = 128, so green is about 0.502.
  for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
    int value = 0;
    for (std::size_t k = 1 + c * 2; k < 3 + c * 2; ++k) {
      const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
      int digit = -1;
      if (ch >= '0' && ch <= '9') digit = ch - '0';
      if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    channels[c] = static_cast<float>(value) / 255.f;
  }
  return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace mc
