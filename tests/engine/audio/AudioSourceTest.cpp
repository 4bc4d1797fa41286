// Play state of sources on the silent backend: a clip plays for its length, looping keeps it
// going, stop / pause / disable end or hold it, and field changes reach the playing voice.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

// Plays clips through AudioSource components in a World stepped by fixed frames, so play time can
// be worked out from frame counts alone. The fixture installs a silent backend and registers two
// clips of known length. A test makes a source, starts it, advances with Frames and then reads
// both the source and the backend's voices. Calls such as Play and Stop show at once, while
// changes to fields such as volume reach the voice on the next tick.
constexpr double kFrame = 1.0 / 60.0;

class SilentAudio : public ::testing::Test {
 protected:
  SilentAudio() {
    auto b = std::make_unique<SilentAudioBackend>();
    // The pointer has to be taken before the move, which leaves b empty. Tests use it to read
    // voice counts and gains.
    backend = b.get();
    audio = world.AddSystem<AudioSystem>(std::move(b));
    halfSecond = audio->clips().Add(AudioClip::Silent("half", 0.5f));
    tenth = audio->clips().Add(AudioClip::Silent("tenth", 0.1f));
  }
  // playOnAwake is set once the component has been added, so a test that relies on it must switch
  // the object off and on afterwards.
  AudioSource* MakeSource(bool playOnAwake = false) {
    auto* o = world.CreateObject("Speaker");
    auto* s = o->AddComponent<AudioSource>();
    s->playOnAwake = playOnAwake;
    s->clip = halfSecond;
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }

  testing_support::LogCapture log;
  World world;
  SilentAudioBackend* backend = nullptr;
  AudioSystem* audio = nullptr;
  AudioClip* halfSecond = nullptr;
  AudioClip* tenth = nullptr;
};

struct PlayCase {
  bool loop;
  int frames;
  bool playing;
};

// Combines the audio fixture with a test parameter, so every case starts from a fresh world and
// backend.
class SilentPlayFor : public SilentAudio, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(SilentPlayFor, ClipLengthDecidesIsPlaying) {
  const PlayCase c = GetParam();
  AudioSource* s = MakeSource();
  s->loop = c.loop;
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Frames(c.frames);
  EXPECT_EQ(s->isPlaying(), c.playing) << "after " << c.frames << " frames";
}

// The half-second clip is exactly 30 frames long.
INSTANTIATE_TEST_SUITE_P(Frames, SilentPlayFor,
                         ::testing::Values(PlayCase{false, 29, true}, PlayCase{false, 30, false},
                                           PlayCase{false, 200, false}, PlayCase{true, 30, true},
                                           PlayCase{true, 200, true}));

TEST_F(SilentAudio, TimeRunsThroughThePassAndWrapsWhenLooping) {
  AudioSource* s = MakeSource();
  s->loop = true;
  s->Play();
  Frames(15);
  EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
  Frames(30);
  // 15 + 30 frames make 0.75 s, and less one pass of 0.5 s the time is back at 0.25 s.
  EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(s->clipLength(), 0.5f);
}

TEST_F(SilentAudio, StopEndsAtOnceAndPlayRestarts) {
  AudioSource* s = MakeSource();
  s->loop = true;
  s->Play();
  Frames(10);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend->ActiveVoiceCount(), 0);
  s->Play();
  Frames(6);
  // Six frames are 0.1 s. Had Play resumed the stopped pass, the time would include the ten frames
  // from before.
  EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
  s->Play();  // restarts, does not stack a second voice
  EXPECT_EQ(backend->ActiveVoiceCount(), 1);
  EXPECT_FLOAT_EQ(s->time(), 0.f);
}

TEST_F(SilentAudio, PauseHoldsThePlaceUntilUnpaused) {
  AudioSource* s = MakeSource();
  s->Play();
  Frames(12);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  // Sixty frames are twice the clip's length, so the clip would have ended if the pause did not
  // hold it. The time stays at 12 frames, or 0.2 s, and the remaining 18 frames finish the 30.
  Frames(60);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  Frames(18);
  EXPECT_FALSE(s->isPlaying());
}

// A looping engine sound whose looping is switched off ends at the end of its current pass.
TEST_F(SilentAudio, LoopSwitchedOffFinishesThePass) {
  AudioSource* s = MakeSource();
  s->loop = true;
  s->Play();
  Frames(40);  // 10 frames into the second pass
  s->loop = false;
  // Ten frames of the second pass are already gone, so 19 more reach frame 29, still inside it,
  // and the next frame ends it.
  Frames(19);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudio, PlayOnAwakeFollowsActivationAndDisableStops) {
  AudioSource* s = MakeSource(/*playOnAwake=*/true);
  s->loop = true;
  // Going off and on again makes the object activate with playOnAwake already set.
  s->gameObject()->SetActive(false);
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend->ActiveVoiceCount(), 0);
  // Play on a disabled source starts nothing and logs a warning naming the object.
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on Speaker: cannot play while disabled"));
}

TEST_F(SilentAudio, OneShotsOverlapAndStopEndsThem) {
  AudioSource* s = MakeSource();
  // With no clip of its own, the source can only be sounding the clips passed to PlayOneShot.
  s->clip = nullptr;
  s->PlayOneShot(tenth);
  s->PlayOneShot(halfSecond, 0.5f);
  EXPECT_EQ(backend->ActiveVoiceCount(), 2);
  // Six frames use up the 0.1 s clip, leaving one voice. isPlaying stays true as long as any
  // one-shot is still sounding.
  Frames(6);
  EXPECT_TRUE(s->isPlaying());  // the half-second one still plays
  EXPECT_EQ(backend->ActiveVoiceCount(), 1);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend->ActiveVoiceCount(), 0);
}

TEST_F(SilentAudio, VolumeAndMuteReachThePlayingVoice) {
  AudioSource* s = MakeSource();
  s->loop = true;
  s->volume = 0.f;  // a fade-in starts silent
  s->Play();
  const VoiceId v = 1;  // a fresh backend's first voice
  EXPECT_FLOAT_EQ(backend->Gain(v), 0.f);
  s->volume = 0.3f;
  // The volume is a plain field, so the playing voice takes the new value only when a frame runs.
  Frames(1);
  EXPECT_FLOAT_EQ(backend->Gain(v), 0.3f);
  s->mute = true;
  Frames(1);
  EXPECT_FLOAT_EQ(backend->Gain(v), 0.f);
  EXPECT_TRUE(s->isPlaying());  // muted still plays
}

TEST_F(SilentAudio, ClipFreedWhilePlayingEndsTheVoice) {
  AudioSource* s = MakeSource();
  s->loop = true;
  s->Play();
  audio->clips().Remove("half");
  // The source's handle reads null as soon as the clip is removed, but the voice is ended by the
  // next tick.
  EXPECT_FALSE(s->clip);
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend->ActiveVoiceCount(), 0);
}

TEST_F(SilentAudio, PlayStateFollowsRealTimeNotTheTimeScale) {
  AudioSource* s = MakeSource();
  s->Play();
  world.SetTimeScale(0.f);
  // Thirty frames are the clip's full 0.5 s of real time. Scaled time stands still at a scale of
  // 0, so a source that followed it would still be playing.
  Frames(30);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSystemOf, AddsASilentSystemOnce) {
  World world;
  AudioSystem& a = AudioSystem::Of(world);
  // Comparing addresses shows that the second call returns the system the first one added.
  EXPECT_EQ(&AudioSystem::Of(world), &a);
  EXPECT_STREQ(a.backend().Name(), "silent");
}

}  // namespace
