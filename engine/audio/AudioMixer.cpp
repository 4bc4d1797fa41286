/*
 * Keeps named decibel levels and converts between decibels and linear gain. SetFloat is where a
 * level changes; for the master volume it also updates the copy behind MasterGain and notifies the
 * listener.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Log.h"

namespace eng {

AudioMixer::AudioMixer() {
  name = "MasterMixer";
  Expose(kMasterVolume, 0.f);
}

void AudioMixer::Expose(const std::string& n, float decibels) {
  // Exposing a name again keeps its present value.
  for (auto& p : params_)
    if (p.name == n) return;
  params_.push_back({n, std::clamp(decibels, kMinDecibels, kMaxDecibels)});
}

bool AudioMixer::SetFloat(std::string_view n, float decibels) {
  for (auto& p : params_) {
    if (p.name != n) continue;
    p.value = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    if (n == kMasterVolume) {
      // Stored before the callback, since MasterGain reads it.
      master_ = p.value;
      if (onMasterGain) onMasterGain(MasterGain());
    }
    return true;
  }
  Log::WarningF("AudioMixer: no exposed parameter {0}", n);
  return false;
}

bool AudioMixer::GetFloat(std::string_view n, float& value) const {
  for (auto& p : params_)
    if (p.name == n) {
      value = p.value;
      return true;
    }
  return false;
}

float AudioMixer::DecibelsToGain(float decibels) {
  if (decibels <= kMinDecibels) return 0.f;
  // 20 dB is a factor of ten: -20 gives 0.1, 0 gives 1 and 20 gives 10.
  return std::pow(10.f, decibels / 20.f);
}

float AudioMixer::GainToDecibels(float gain) {
  // The logarithm has no finite value at zero, so silence maps to the floor.
  if (gain <= 0.f) return kMinDecibels;
  return std::clamp(20.f * std::log10(gain), kMinDecibels, kMaxDecibels);
}

}  // namespace eng
