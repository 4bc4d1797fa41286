/*
 * Turns one 64-bit seed into four words of state and derives each random value from them. Floats,
 * integers and points all end up in NextU64, which advances the shared state, so the order of
 * calls decides what later calls return. The shape samplers retry until a point fits, so they
 * consume a varying number of draws.
 */
#include "engine/scene/Random.h"

#include <cmath>

namespace eng {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(std::uint64_t seed) {
  // SplitMix advances seed through its reference, so the four words come from different inputs and
  // can't all be zero, a state NextU64 would never leave.
  for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**: fast, well distributed, and identical on every platform (unlike std
// distributions), which keeps recorded runs reproducible.
std::uint64_t Random::NextU64() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps reaches both 0 and 1 exactly.
  return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened before subtracting because the span may not fit an int: -2000000000 to 2000000000
  // gives 4000000000.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // For Range(3, 7) the span is 4, the remainder 0 to 3 and the result 3 to 6.
  return static_cast<int>(min + static_cast<std::int64_t>(NextU64() % span));
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  for (;;) {
    glm::vec3 p = InsideUnitSphere();
    float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // Points too close to the centre are redrawn, since dividing by a tiny length would lose the
    // direction or divide by zero.
    if (len > 1e-4f) return p / len;
  }
}

}  // namespace eng
