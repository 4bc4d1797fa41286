#pragma once
// Caps the screen width at 1080 pixels at start-up, keeping the aspect ratio, and tells the
// start-up sequence when the resolution has settled.
#include <string>

#include "game/core/ASingleton.h"

namespace mc {

class InitScreenResolution : public ASingleton<InitScreenResolution> {
 public:
  static constexpr int MAX_WIDTH = 1080;
  // Frames to wait for a resolution request to take effect before going on without it.
  static constexpr int kMaxWaitFrames = 30;
  static constexpr const char* FIXED10_PRECISION = "FIXED10_PRECISION";
  static constexpr const char* SGX_543_FIXED10 = "SGX_543_FIXED10";
  static constexpr const char* FP16_PRECISION = "FP16_PRECISION";
  static constexpr const char* FP32_PRECISION = "FP32_PRECISION";
  static constexpr const char* TEGRA_FP20_PRECISION = "FP20_PRECISION";

  bool IsSuccess() const { return _isSuccess; }
  // The height for a 1080-wide screen of the same shape, made even.
  static int ScaledHeight(int w, int h);
  // Chooses the shader precision keywords from the graphics device's name and version.
  static void MobileFixFloatPrecision(const std::string& deviceName, const std::string& deviceVersion);
  static void EnableShaderKeywork(const std::string& keywork);

  void OnCreate() override;

 private:
  eng::Routine Resolution();
  bool _isSuccess = false;
  int width_ = 0;
};

}  // namespace mc
