#pragma once
// The master mixer and its exposed parameters, in decibels. "MasterVolume" is exposed from the
// start; 0 dB is full volume and -80 dB (the floor) is silence. The linear gain goes to the
// backend whenever the level changes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"

namespace eng {

class AudioMixer : public Object {
 public:
  static constexpr float kMinDecibels = -80.f;
  static constexpr float kMaxDecibels = 20.f;
  static constexpr const char* kMasterVolume = "MasterVolume";

  AudioMixer();

  // False (and a warning) for a name that is not exposed. Values are clamped to [-80, 20] dB.
  bool SetFloat(std::string_view name, float decibels);
  // False when the name is not exposed; value is left as it was.
  bool GetFloat(std::string_view name, float& value) const;
  void Expose(const std::string& name, float decibels = 0.f);

  float MasterGain() const { return DecibelsToGain(master_); }
  // Called with the new linear master gain.
  std::function<void(float)> onMasterGain;

  static float DecibelsToGain(float decibels);
  static float GainToDecibels(float gain);

 private:
  struct Param {
    std::string name;
    float value;
  };
  std::vector<Param> params_;
  float master_ = 0.f;
};

}  // namespace eng
