#pragma once
// The one seedable random source. Integer ranges exclude the upper bound, float ranges include
// it, so a run is reproducible from its seed and its input.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { InitState(seed); }
  void InitState(std::uint64_t seed);

  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [min, max] (floats, inclusive).
  float Range(float min, float max);
  // Uniform in [min, max) (integers); returns min when max <= min.
  int Range(int min, int max);
  glm::vec2 InsideUnitCircle();
  glm::vec3 InsideUnitSphere();
  glm::vec3 OnUnitSphere();
  std::uint64_t NextU64();

 private:
  std::uint64_t s_[4];
};

}  // namespace eng
