// The committed sounds and templates: every sound the game names loads, the sound manager's
// template wires its sources and clips, and every effect template ends and returns to its pool.
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "app/GameSystems.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/fx/FxModule.h"
#include "game/audio_fx/AudioSourceManager.h"
#include "game/audio_fx/EffectManager.h"
#include "game/core/Global.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace audiofx_test {
namespace {

// Runs a world over the repository's own asset folder. The log capture is declared before the
// world, so it is already there when the world and its systems are set up, and Errors() can count
// what they log.
class ShippedContent : public ::testing::Test {
 protected:
  testing_support::TempDir data;
  testing_support::LogCapture logs;
  eng::World world;
  eng::Assets* assets = world.AddSystem<eng::Assets>(world);

  ShippedContent() {
    eng::RegisterAudioModule();
    eng::RegisterFxModule();
    mc::RegisterGameComponents();
    mc::RegisterGameSystems();
    mc::Global::SetPersistentDataPath(data.Str());
    // EXPECT is used because a fatal ASSERT cannot be used in a constructor.
    EXPECT_TRUE(assets->Initialize((testing_support::SourceDir() / "assets").string()));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
  int Errors() const {
    int n = 0;
    for (auto& l : logs.Lines()) n += l.level == eng::LogLevel::Error ? 1 : 0;
    return n;
  }
};

TEST_F(ShippedContent, EverySoundTheGameNamesLoads) {
  for (const char* name : {"ChestOpen", "crash-metal", mc::Global::SMALL_MONEY_AUDIO_EFF, "CoinsSFX", "speed",
                           "boost-SBA", "game-start-countdown-SBA", "applause-group-SBA", "Cash Register",
                           "openGoldBox", "lose", mc::Global::POPUP_AUDIO_EFF, "bgm_main"}) {
    // The cast gives null both for a missing asset and for one of another type, so the next check
    // covers both.
    auto* clip = dynamic_cast<eng::AudioClip*>(assets->FindAssetNow(name, typeid(eng::AudioClip)));
    ASSERT_NE(clip, nullptr) << name;
    // A file that loads but holds next to no sound fails here.
    EXPECT_GT(clip->length(), 0.05f) << name;
    EXPECT_EQ(eng::AudioSystem::Of(world).clips().Find(name), clip) << "kept in the library: " << name;
  }
}

TEST_F(ShippedContent, SoundManagerTemplatePlaysMusicAndEffects) {
  mc::AudioSourceManager* audio = nullptr;
  // The object is handed over through the callback, which writes to a local by reference. The
  // ticks that follow give it time to arrive before the pointer is checked.
  assets->Instantiate(
      "AudioSourceManager", nullptr,
      [&](eng::SceneObject* o) { audio = o->GetComponent<mc::AudioSourceManager>(); }, nullptr);
  Frames(2);
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(audio->GetAudioPool(), nullptr);
  EXPECT_EQ(audio->bgmAs->gameObject()->name, "BGM");
  EXPECT_EQ(audio->audioCache.count("bgm_main"), 1u);
  audio->CurBGM("bgm_main");
  audio->PlayCurrBGM(false);
  EXPECT_TRUE(audio->bgmAs->isPlaying());
  audio->PlayEffectAudio("CoinsSFX");
  audio->PlayEffectAudio("crash-metal");
  Frames(1);
  // Two of the five pooled sources are playing, which leaves 3. After 120 more ticks of 1/60 s,
  // about 2 s, both sounds must have ended and all 5 be free.
  EXPECT_EQ(audio->GetAudioPool()->FreeCount(), 3u);
  Frames(120);
  EXPECT_EQ(audio->GetAudioPool()->FreeCount(), 5u);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ShippedContent, EveryEffectTemplateEndsAndReturnsToItsPool) {
  mc::EffectManager* effects = mc::EffectManager::Instance();
  const char* names[] = {mc::Global::EFF_MONEY_EXPLOSION,
                         mc::Global::EFF_SPEED_LEVEL_UP,
                         mc::Global::EFF_BOX_LEVEL_UP,
                         "LevelGreen",
                         "BrakeEffect",
                         "ShieldBurst",
                         "UpgradeBurst"};
  for (const char* name : names) effects->PlayEffect(name, eng::Vec3(0.f));
  Frames(1);
  for (const char* name : names) {
    mc::EffectPool* pool = effects->GetPool(std::string(name) + "_effectPool");
    // A pool is registered even for a template that fails to load, so the inner effectPool is
    // checked as well.
    ASSERT_TRUE(pool && pool->effectPool) << name;
    EXPECT_EQ(pool->effectPool->FreeCount(), 9u) << name;
  }
  // 180 ticks make 3 s. A template that loops or lasts longer keeps its copy out, and its pool
  // stays at 9 instead of 10.
  Frames(60 * 3);
  for (const char* name : names)
    EXPECT_EQ(effects->GetPool(std::string(name) + "_effectPool")->effectPool->FreeCount(), 10u)
        << name << " never ended";
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace audiofx_test
