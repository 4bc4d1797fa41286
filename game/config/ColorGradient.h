#pragma once
// A colour ramp authored in the tables (finish-step colours, car body colours): colour keys at
// times 0..1, blended linearly between keys and held beyond the first and last key.
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace mc {

class ColorGradient {
 public:
  struct Key {
    float time = 0.f;
    glm::vec4 color{1.f};
  };

  // Keys may come in any order; they are kept sorted by time.
  void SetKeys(std::vector<Key> keys);
  const std::vector<Key>& Keys() const { return keys_; }
  // White when there are no keys, like an empty ramp.
  glm::vec4 Evaluate(float time) const;

  // "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
  static std::optional<glm::vec4> ParseHexColor(const std::string& text);

 private:
  std::vector<Key> keys_;
};

}  // namespace mc
