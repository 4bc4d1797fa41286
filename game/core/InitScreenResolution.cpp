/*
 * Shrinks a screen wider than MAX_WIDTH and waits for the change to show before it sets the flag
 * that IsSuccess reports; a narrower screen sets it at once. Separately, it maps a graphics
 * device's name and version to precision keywords and logs the choice.
 */
#include "game/core/InitScreenResolution.h"

#include <cctype>
#include <cmath>

#include "engine/scene/Application.h"
#include "game/core/LogUtils.h"

namespace mc {

void InitScreenResolution::OnCreate() {
  ASingleton<InitScreenResolution>::OnCreate();
  eng::Screen::sleepTimeout = eng::Screen::NeverSleep;
  StartRoutine(Resolution());
}

// Rounds down, then lifts an odd result by one: 1440 x 2962 gives 2221.5, then 2221, then 2222.
// The width must not be zero, which Resolution ensures by calling this only above MAX_WIDTH.
int InitScreenResolution::ScaledHeight(int w, int h) {
  int nh = static_cast<int>(std::floor(static_cast<float>(h) / static_cast<float>(w) * static_cast<float>(MAX_WIDTH)));
  if (nh % 2 != 0) nh += 1;
  return nh;
}

eng::Routine InitScreenResolution::Resolution() {
  width_ = eng::Screen::width;
  const int h = eng::Screen::height;
  LogUtils::LogFormat("Current resolution {0} x {1}, cur time: {2}", width_, h, eng::Time::realtimeSinceStartup());
  if (width_ <= MAX_WIDTH) {
    _isSuccess = true;
    co_return;
  }
  const int nh = ScaledHeight(width_, h);
  eng::Screen::SetResolution(MAX_WIDTH, nh, true);
  LogUtils::LogFormat("Reset resolution to: {0} x {1}, cur time: {2}", MAX_WIDTH, nh, eng::Time::realtimeSinceStartup());
  for (int waited = 0;; ++waited) {
    co_await eng::WaitFrame{};
    LogUtils::LogFormat("Current resolution {0} x {1}, cur time: {2}", eng::Screen::width, eng::Screen::height,
                        eng::Time::realtimeSinceStartup());
    // Any change from the old width ends the wait, not only reaching MAX_WIDTH.
    if (eng::Screen::width != width_) break;
    // A platform that never applies the request must not hold the start-up for good.
    if (waited + 1 >= kMaxWaitFrames) {
      LogUtils::LogWarningFormat("Resolution request not applied after {0} frames; going on at {1} x {2}",
                                 kMaxWaitFrames, eng::Screen::width, eng::Screen::height);
      break;
    }
  }
  co_await eng::WaitFrame{};
  // Also set when the request was never applied, so it means that the wait is over, not that the
  // size changed.
  _isSuccess = true;
}

void InitScreenResolution::EnableShaderKeywork(const std::string& keywork) {
  LogUtils::LogFormat("Use {0}!", keywork);
}

namespace {
// Reads the first run of digits: "Mali-T880 MP12" gives 880. Without digits it returns 0 and found
// stays false.
int FirstNumber(const std::string& s, bool& found) {
  found = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) continue;
    int n = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) n = n * 10 + (s[i++] - '0');
    found = true;
    return n;
  }
  return 0;
}
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

void InitScreenResolution::MobileFixFloatPrecision(const std::string& name, const std::string& version) {
  bool found = false;
  const int n = FirstNumber(name, found);
  if (found) LogUtils::LogFormat("Graphics device version: {0}!", n);
  bool vfound = false;
  const int v = FirstNumber(version, vfound);
  if (Has(name, "Adreno") || Has(name, "HD Graphics") || Has(name, "Apple")) return EnableShaderKeywork(FP32_PRECISION);
  // Mali is judged by the number in its name: 880 gets FP32, 400 gets FP16.
  if (Has(name, "Mali")) return EnableShaderKeywork(n >= 600 ? FP32_PRECISION : FP16_PRECISION);
  // Tegra is judged by the version string instead: "OpenGL ES 3.2" gives 3 and so FP32, while 2
  // gets the Tegra keyword.
  if (Has(name, "Tegra")) return EnableShaderKeywork(v > 2 ? FP32_PRECISION : TEGRA_FP20_PRECISION);
  if (!(Has(name, "PowerVR") && Has(name, "SGX"))) return EnableShaderKeywork(FP32_PRECISION);
  // Only PowerVR SGX names get this far. 540 stops here, 543 takes two keywords, 544 takes FP16
  // alone, and 554 falls through to FP32.
  if (n < 543) return EnableShaderKeywork(FIXED10_PRECISION);
  if (n <= 553) {
    if (n == 543) EnableShaderKeywork(SGX_543_FIXED10);
    return EnableShaderKeywork(FP16_PRECISION);
  }
  EnableShaderKeywork(FP32_PRECISION);
}

}  // namespace mc
