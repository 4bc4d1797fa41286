#pragma once
// A world with an asset system over a small content folder written by the test: silent WAV
// clips of exact lengths, a damaged sound, the one-shot player template and a particle effect
// that stops one second after it plays. Frames are exactly 1/60 s.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameComponents.h"
#include "app/GameSystems.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/fx/FxModule.h"
#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace audiofx_test {

// 8 kHz mono 16-bit silence, so the length is exact.
inline void WriteWav(const std::filesystem::path& path, float seconds) {
  const std::uint32_t rate = 8000, samples = static_cast<std::uint32_t>(seconds * rate), bytes = samples * 2;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

class AudioFxFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  testing_support::TempDir content;
  testing_support::TempDir data;
  testing_support::LogCapture logs;
  eng::World world;
  eng::Assets* assets = nullptr;

  AudioFxFixture() {
    eng::RegisterAudioModule();
    eng::RegisterFxModule();
    mc::RegisterGameComponents();
    mc::RegisterGameSystems();
    mc::Global::SetPersistentDataPath(data.Str());
    std::map<std::string, std::pair<std::string, std::string>> catalog;  // key -> file, kind
    std::filesystem::create_directories(content.Path() / "sounds");
    std::filesystem::create_directories(content.Path() / "templates");
    for (auto [key, seconds] :
         {std::pair{"Blip", 0.5f}, {"CoinsSFX", 0.25f}, {"Music", 2.f}, {"Other", 1.f}}) {
      WriteWav(content.Path() / "sounds" / (std::string(key) + ".wav"), seconds);
      catalog[key] = {"sounds/" + std::string(key) + ".wav", "sound"};
    }
    std::ofstream(content.Path() / "sounds" / "Broken.wav") << "not a sound";
    catalog["Broken"] = {"sounds/Broken.wav", "sound"};
    WriteJson(
        "templates/EffectAudio.json",
        {{"name", "EffectAudio"},
         {"components",
          {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}}, {{"type", "EffectAudio"}}}}});
    catalog["EffectAudio"] = {"templates/EffectAudio.json", "template"};
    // Born at once, living 1 s, emission over after 0.5 s: stopped 1 s after Play. Its authored
    // stop action would destroy it; the pool must keep it.
    WriteJson("templates/Burst.json",
              {{"name", "Burst"},
               {"components",
                {{{"type", "ParticleSystem"},
                  {"fields",
                   {{"main",
                     {{"duration", 0.5},
                      {"looping", false},
                      {"startLifetime", 1.0},
                      {"playOnAwake", false},
                      {"stopAction", 2}}},
                    {"emission", {{"rateOverTime", 0}, {"bursts", {{{"time", 0}, {"count", 5}}}}}}}}}}}});
    catalog["Burst"] = {"templates/Burst.json", "template"};
    nlohmann::json cat = {{"version", 1}, {"assets", nlohmann::json::object()}};
    for (auto& [key, entry] : catalog) cat["assets"][key] = {{"file", entry.first}, {"kind", entry.second}};
    WriteJson("catalog.json", cat);

    assets = world.AddSystem<eng::Assets>(world);
    EXPECT_TRUE(assets->Initialize(content.Str()));
  }
  void WriteJson(const std::string& rel, const nlohmann::json& j) {
    std::ofstream(content.Path() / rel) << j.dump(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  eng::AudioMixer& Mixer() { return eng::AudioSystem::Of(world).mixer(); }
  float MasterDb() {
    float v = 0;
    Mixer().GetFloat(eng::AudioMixer::kMasterVolume, v);
    return v;
  }
};

}  // namespace audiofx_test
