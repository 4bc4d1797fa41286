// The SDL_mixer backend on whatever device opens (the dummy driver in CI); skipped when none.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/SdlAudioBackend.h"
#include "tests/engine/audio/WavFile.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

// Gives null when no device opens, and each test then skips itself. The zero passed to setenv
// keeps a driver already named in the environment, so dummy is just the default. The error text is
// dropped here.
std::unique_ptr<SdlAudioBackend> OpenDevice() {
  // Without speakers SDL's dummy driver still mixes, so the backend can be exercised headless.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  return SdlAudioBackend::Open(&error);
}

TEST(SdlAudioBackend, PlaysDecodedClipsWithTheSharedPlayState) {
  testing_support::LogCapture log;
  auto backend = OpenDevice();
  if (!backend) GTEST_SKIP() << "no audio device opens here";
  auto clip = AudioClip::FromMemory("beep", audio_test::MakeWav(22050, 1, 0.2f), "beep.wav");
  ASSERT_TRUE(clip);

  // The clip lasts 0.2 s and the test's clock is Advance, not real time. After 0.1 s the voice is
  // half way; the 1 s spent paused must not count, or the voice would be over; the next 0.1 s
  // reaches the length exactly, which already ends it.
  const VoiceId v = backend->Play(*clip, 0.8f, false);
  EXPECT_TRUE(backend->IsActive(v));
  backend->Advance(0.1f);
  EXPECT_NEAR(backend->Position(v), 0.1f, 1e-5f);
  backend->SetPaused(v, true);
  backend->Advance(1.f);
  EXPECT_TRUE(backend->IsActive(v));
  backend->SetPaused(v, false);
  backend->Advance(0.1f);
  EXPECT_FALSE(backend->IsActive(v));

  const VoiceId looped = backend->Play(*clip, 1.f, true);
  // Goes past two whole lengths of the 0.2 s clip, so a voice that ignored the loop flag would
  // have ended.
  backend->Advance(0.5f);
  EXPECT_TRUE(backend->IsActive(looped));
  backend->Stop(looped);
  EXPECT_FALSE(backend->IsActive(looped));

  backend->SetMasterGain(0.f);
  EXPECT_FLOAT_EQ(backend->MasterGain(), 0.f);
  for (auto& l : log.Lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST(SdlAudioBackend, ManyOverlappingVoicesGetChannels) {
  auto backend = OpenDevice();
  if (!backend) GTEST_SKIP() << "no audio device opens here";
  auto clip = AudioClip::FromMemory("tick", audio_test::MakeWav(22050, 1, 0.5f), "tick.wav");
  ASSERT_TRUE(clip);
  // Nothing advances the clock between the plays, so none of the 0.5 s voices can end before the
  // count.
  for (int i = 0; i < 40; ++i) backend->Play(*clip, 0.1f, false);
  EXPECT_EQ(backend->ActiveVoiceCount(), 40);
}

TEST(SdlAudioBackend, UndecodableClipStillKeepsState) {
  auto backend = OpenDevice();
  if (!backend) GTEST_SKIP() << "no audio device opens here";
  // A silent clip has a length but is built from no file data; its voice must still run for 0.1 s
  // and then end.
  auto clip = AudioClip::Silent("placeholder", 0.1f);
  const VoiceId v = backend->Play(*clip, 1.f, false);
  EXPECT_TRUE(backend->IsActive(v));
  backend->Advance(0.1f);
  EXPECT_FALSE(backend->IsActive(v));
}

}  // namespace
