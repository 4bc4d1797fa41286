// Sound that really plays: SDL's disk driver writes the mixed output to a file, and a clip the
// game plays through an AudioSource shows up there as non-silent samples.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/scene/World.h"
#include "tests/engine/audio/WavFile.h"
#include "tests/support/TempDir.h"

using namespace eng;

TEST(DiskAudioDriver, APlayedClipReachesTheOutputFile) {
  testing_support::TempDir dir;
  const std::string out = (dir.Path() / "out.raw").string();
  // Overwrites any driver set outside, unlike a default would, since the test needs the file. All
  // three variables must be set before Open, because SDL looks them up while it opens the device.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "5", 1);
  std::string error;
  auto backend = SdlAudioBackend::Open(&error);
  if (!backend) GTEST_SKIP() << "SDL's disk audio driver did not open: " << error;
  {
    // The world takes over the backend, so the end of this block destroys both, and the file is
    // read after that.
    World world;
    auto* audio = world.AddSystem<AudioSystem>(std::move(backend));
    audio->clips().Add(AudioClip::FromMemory("tone", audio_test::MakeWav(22050, 1, 2.f), "tone.wav"));
    auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = audio->clips().Find("tone");
    source->volume = 1.f;
    source->Play();
    // Each tick is paired with a real sleep because SDL mixes on its own thread in real time. The
    // loop covers about half a second of the 2 s tone, so the source must still be playing
    // afterwards.
    for (int i = 0; i < 30; ++i) {
      world.Tick(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_TRUE(source->isPlaying());
  }  // closing the device flushes the file
  std::ifstream in(out, std::ios::binary);
  ASSERT_TRUE(in) << "no output file";
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u);
  size_t loud = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // The low byte goes through unsigned char so that its sign does not spill into the high byte;
    // the high byte keeps its sign.
    const auto s = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | (bytes[i + 1] << 8));
    // The tone peaks at 8000 in the clip, so a threshold of 1000 leaves room for quieter output
    // yet ignores near-silence.
    if (s > 1000 || s < -1000) ++loud;
  }
  EXPECT_GT(loud, 100u) << "the output is silent";
}
