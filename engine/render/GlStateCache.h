#pragma once
// The GL state the renderer sets per draw, kept on the CPU side: a call that would set what is
// already set is not made, and every real change is counted. What a frame changes (programs,
// textures, blend and depth) is what a phone's driver pays for besides the draws themselves.
// Forget() at the start of a frame: the overlay and the uploads between frames bind their own.
#include <cstdint>

namespace eng {

struct GlStateCounts {
  std::uint32_t programs = 0;
  std::uint32_t textures = 0;
  std::uint32_t blendDepth = 0;  // blend on/off, depth test on/off, depth writes on/off
};

class GlStateCache {
 public:
  static constexpr int kUnits = 2;

  void Forget();
  void UseProgram(unsigned program);
  // Binds a 2D texture to `unit` (it leaves that unit active).
  void BindTexture(int unit, unsigned texture);
  void Blend(bool on);
  void DepthTest(bool on);
  void DepthWrite(bool on);

  const GlStateCounts& Counts() const { return counts_; }
  void ResetCounts() { counts_ = {}; }

 private:
  // -1: not known, the next call sets it whatever it is.
  long program_ = -1;
  long textures_[kUnits] = {-1, -1};
  int activeUnit_ = -1;
  int blend_ = -1, depthTest_ = -1, depthWrite_ = -1;
  GlStateCounts counts_;
};

}  // namespace eng
