// The mixer's decibel scale, its exposed parameters, and clips: measuring files, the registry
// by key, and the errors for files that are missing or not sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/engine/audio/WavFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

struct DbCase {
  float db;
  float gain;
};
class DecibelsToGain : public ::testing::TestWithParam<DbCase> {};

TEST_P(DecibelsToGain, Table) {
  EXPECT_NEAR(AudioMixer::DecibelsToGain(GetParam().db), GetParam().gain, 1e-3f) << GetParam().db << " dB";
}

INSTANTIATE_TEST_SUITE_P(Levels, DecibelsToGain,
                         ::testing::Values(DbCase{0.f, 1.f}, DbCase{-80.f, 0.f}, DbCase{-100.f, 0.f},
                                           DbCase{-6.f, 0.501f}, DbCase{-20.f, 0.1f}, DbCase{-50.f, 0.00316f},
                                           DbCase{10.f, 3.162f}));

TEST(AudioMixer, GainBackToDecibelsFloorsAtMinus80) {
  EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0.f), -80.f);
  EXPECT_NEAR(AudioMixer::GainToDecibels(0.5f), -6.02f, 0.01f);
  EXPECT_NEAR(AudioMixer::GainToDecibels(1.f), 0.f, 1e-6f);
}

TEST(AudioMixer, MasterVolumeDrivesTheBackendGain) {
  testing_support::LogCapture log;
  World world;
  auto b = std::make_unique<SilentAudioBackend>();
  SilentAudioBackend* backend = b.get();
  AudioSystem* audio = world.AddSystem<AudioSystem>(std::move(b));
  AudioMixer& mixer = audio->mixer();

  EXPECT_TRUE(mixer.SetFloat("MasterVolume", -80.f));
  EXPECT_FLOAT_EQ(backend->MasterGain(), 0.f);
  float v = 1;
  EXPECT_TRUE(mixer.GetFloat("MasterVolume", v));
  EXPECT_FLOAT_EQ(v, -80.f);

  EXPECT_TRUE(mixer.SetFloat("MasterVolume", 0.f));
  EXPECT_FLOAT_EQ(backend->MasterGain(), 1.f);

  EXPECT_TRUE(mixer.SetFloat("MasterVolume", -200.f));  // clamped to the floor
  EXPECT_TRUE(mixer.GetFloat("MasterVolume", v));
  EXPECT_FLOAT_EQ(v, -80.f);

  EXPECT_FALSE(mixer.SetFloat("MusicVolume", 0.f));
  EXPECT_FALSE(mixer.GetFloat("MusicVolume", v));
  EXPECT_FLOAT_EQ(v, -80.f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioMixer: no exposed parameter MusicVolume"));
}

TEST(AudioClip, WavFileIsMeasured) {
  testing_support::TempDir dir;
  const std::string path = dir.Str() + "/beep.wav";
  audio_test::WriteFile(path, audio_test::MakeWav(8000, 2, 0.25f));
  auto clip = AudioClip::Load("beep", path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->key(), "beep");
  EXPECT_NEAR(clip->length(), 0.25f, 1e-4f);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_EQ(clip->channels(), 2);
}

TEST(AudioClip, BadFilesLogAndGiveNull) {
  testing_support::LogCapture log;
  testing_support::TempDir dir;
  const std::string missing = dir.Str() + "/none.wav";
  EXPECT_FALSE(AudioClip::Load("none", missing));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip none: cannot open " + missing));

  const std::string text = dir.Str() + "/text.ogg";
  audio_test::WriteFile(text, {'h', 'e', 'l', 'l', 'o'});
  EXPECT_FALSE(AudioClip::Load("text", text));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip text: " + text + " is neither a WAV nor an OGG file"));

  // Right magic, truncated body.
  auto wav = audio_test::MakeWav(8000, 1, 0.1f);
  wav.resize(20);
  EXPECT_FALSE(AudioClip::FromMemory("cut", wav, "cut.wav"));
  auto ogg = std::vector<std::uint8_t>{'O', 'g', 'g', 'S', 0, 2, 0, 0};
  EXPECT_FALSE(AudioClip::FromMemory("cutogg", ogg, "cut.ogg"));
  // The decoder's reason follows the file name, so match the start of the lines.
  int damaged = 0;
  for (auto& l : log.Lines())
    damaged += l.level == LogLevel::Error &&
               (l.text.rfind("AudioClip cut: cut.wav is a damaged WAV file", 0) == 0 ||
                l.text.rfind("AudioClip cutogg: cut.ogg is a damaged OGG file", 0) == 0);
  EXPECT_EQ(damaged, 2);
}

// The decoders take sizes as int: a sound file past 2 GB would be measured from a cut-off
// (or negative) length. Such a file is refused by its size, before any of it is read. The
// file is sparse, so it costs no disk.
TEST(AudioClip, AFileBeyondWhatTheDecodersCanMeasureIsRefusedUnread) {
  testing_support::LogCapture log;
  testing_support::TempDir dir;
  const std::string path = dir.Str() + "/huge.wav";
  audio_test::WriteFile(path, audio_test::MakeWav(8000, 1, 0.1f));
  const std::uintmax_t size = (std::uintmax_t{1} << 31) + 64;
  std::filesystem::resize_file(path, size);
  EXPECT_FALSE(AudioClip::Load("huge", path));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip huge: " + path + " is " + std::to_string(size) +
                                                " bytes, more than a sound may be (2147483647)"));
}

TEST(AudioClipLibrary, FindsByKeyMissesWithNullAndReplaces) {
  AudioClipLibrary lib;
  EXPECT_EQ(lib.Find("CoinsSFX"), nullptr);
  AudioClip* first = lib.Add(AudioClip::Silent("CoinsSFX", 1.f));
  EXPECT_EQ(lib.Find("CoinsSFX"), first);
  Ref<AudioClip> held(first);
  AudioClip* second = lib.Add(AudioClip::Silent("CoinsSFX", 2.f));
  EXPECT_FALSE(held);  // the replaced clip is gone; handles to it read null
  EXPECT_EQ(lib.Find("CoinsSFX"), second);
  EXPECT_EQ(lib.Count(), 1u);
  EXPECT_TRUE(lib.Remove("CoinsSFX"));
  EXPECT_FALSE(lib.Remove("CoinsSFX"));
  EXPECT_EQ(lib.LoadFile("lose", "/nonexistent/lose.ogg"), nullptr);
  EXPECT_EQ(lib.Count(), 0u);
}

}  // namespace
