// The sound manager: pooled one-shot players, clips by name with loading on a miss, the master
// switch through the mixer and the saved setting, and the music following the level.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/audio_fx/AudioSourceManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelInitializer.h"
#include "game/core/LevelManager.h"
#include "game/save/PlayerManager.h"
#include "tests/game/audio_fx/AudioFxFixture.h"

namespace audiofx_test {
namespace {

using mc::AudioSourceManager;
using mc::EffectAudio;

// Drives the sound manager inside a ticking world and watches its players, pool, mixer and music
// source. The constructor turns the saved switch on, adds the manager and ticks once so that its
// player template loads and fills the pool. Tests then ask for a sound by name: a clip already in
// audioCache plays within the call, while a miss needs a tick for the load. Level events and the
// progress record reach the manager through events and hooks, with no direct call from the test.
class AudioTest : public AudioFxFixture {
 protected:
  // The base fixture's constructor has run by now, so the data path and the game systems are set
  // before the first Instance() call; pm reads gm and must stay declared after it.
  mc::GameManager* gm = mc::GameManager::Instance();
  mc::PlayerManager* pm = gm->GetManager<mc::PlayerManager>();
  AudioSourceManager* audio = nullptr;

  AudioTest() {
    // Set before the manager is created, so a test starts with sound on whatever the record held.
    pm->cache.audioSwitch = true;
    audio = world.CreateObject("AudioSourceManager")->AddComponent<AudioSourceManager>();
    Frames(1);  // the player template arrives
  }
  // A pooled player waits as an inactive object, so the search has to include inactive ones and
  // the active flag tells which are in use.
  std::vector<EffectAudio*> ActivePlayers() const {
    std::vector<EffectAudio*> out;
    for (EffectAudio* e : world.FindObjectsOfType<EffectAudio>(true))
      if (e->gameObject()->activeSelf()) out.push_back(e);
    return out;
  }
  // Counts idle and playing ones together; a steady total shows that players are reused and none
  // is created.
  std::size_t AllPlayers() const { return world.FindObjectsOfType<EffectAudio>(true).size(); }
};

TEST_F(AudioTest, OverlappingEffectsUsePooledPlayersThatComeBackWhenTheClipEnds) {
  // Null until the player template has loaded; the lines below dereference it.
  ASSERT_NE(audio->GetAudioPool(), nullptr);
  EXPECT_EQ(audio->GetAudioPool()->FreeCount(), 5u);
  EXPECT_EQ(AllPlayers(), 5u);
  EXPECT_TRUE(ActivePlayers().empty());

  // First request loads "Blip"; the second, in the same frame, misses the cache as well.
  audio->PlayEffectAudio("Blip");
  audio->PlayEffectAudio("Blip");
  Frames(1);
  auto playing = ActivePlayers();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_NE(playing[0], playing[1]);
  EXPECT_TRUE(playing[0]->_AS->isPlaying());
  EXPECT_EQ(audio->GetAudioPool()->FreeCount(), 3u);

  // 24 frames on top of the one above make 25/60, about 0.42 s, still short of the 0.5 s clip; the
  // 12 frames after that bring it to about 0.62 s.
  Seconds(0.4);
  EXPECT_EQ(ActivePlayers().size(), 2u) << "back before the 0.5 s clip ended";
  Seconds(0.2);
  EXPECT_TRUE(ActivePlayers().empty());
  EXPECT_EQ(audio->GetAudioPool()->FreeCount(), 5u);
  // Returned players must hang under the manager again, not where they last played.
  for (EffectAudio* e : world.FindObjectsOfType<EffectAudio>(true))
    EXPECT_EQ(e->transform()->parent(), audio->transform());

  // Seven at once: the pool grows by two and keeps them; the next burst makes nothing new.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 7; ++i) audio->PlayEffectAudio("Blip");  // cached now: plays at once
    EXPECT_EQ(ActivePlayers().size(), 7u);
    Seconds(0.6);
    // The five ready players plus two made on demand; the second round must end on the same seven.
    EXPECT_EQ(audio->GetAudioPool()->FreeCount(), 7u);
    EXPECT_EQ(AllPlayers(), 7u);
  }
}

TEST_F(AudioTest, MissingOrDamagedSoundLogsAndPlaysNothing) {
  for (const char* name : {"NoSuchSound", "Broken"}) {
    // Without this, lines logged for the first name would still be there when the second is
    // checked.
    logs.Clear();
    audio->PlayEffectAudio(name);
    Frames(2);
    // Compared word for word, so this string and the manager's message have to change together.
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, std::string("AudioClip ") + name + " load faild!"))
        << name;
    EXPECT_TRUE(ActivePlayers().empty());
    // A failed load must leave no entry, or the next request would count as a hit with nothing to
    // play.
    EXPECT_EQ(audio->audioCache.count(name), 0u);
  }
  EXPECT_EQ(audio->GetAudioPool()->FreeCount(), 5u);
}

// The sound manager's template lists every clip; one that cannot be read must not take the
// manager, and with it every other sound, down with it.
TEST_F(AudioTest, ASoundFileThatCannotBeReadLeavesOnlyThatClipOut) {
  // One way for a sound to fail; the key is also the file's name without its extension.
  struct Case {
    const char* key;
    const char* why;  // in the error line, after the file's name
  };
  // Missing has a catalog entry but no file, Broken is the text file the fixture wrote, and
  // Tampered is a sound WAV listed with a different checksum.
  const Case cases[] = {
      {"Missing", "cannot open the file"},
      {"Broken", "could not be read"},
      {"Tampered", "does not match its SHA-256"},
  };
  WriteWav(content.Path() / "sounds" / "Tampered.wav", 0.5f);
  // Extends the catalog the fixture wrote, so its clips stay available next to the new entries.
  nlohmann::json cat = nlohmann::json::parse(std::ifstream(content.Path() / "catalog.json"));
  cat["assets"]["Missing"] = {{"file", "sounds/Missing.wav"}, {"kind", "sound"}};
  // 64 hex digits have the form of a SHA-256 digest, so the entry fails on the comparison and not
  // on its format.
  cat["assets"]["Tampered"] = {{"file", "sounds/Tampered.wav"}, {"kind", "sound"}, {"sha256", std::string(64, 'a')}};
  // Blip goes first as the good clip, which puts case i at index i + 1 in the checks below.
  nlohmann::json clips = nlohmann::json::array({{{"asset", "Blip"}}});
  for (const Case& tc : cases) clips.push_back({{"asset", tc.key}});
  WriteJson("templates/Sounds.json",
            {{"name", "Sounds"}, {"components", {{{"type", "AudioSourceManager"}, {"fields", {{"EffectClicpArray", clips}}}}}}});
  cat["assets"]["Sounds"] = {{"file", "templates/Sounds.json"}, {"kind", "template"}};
  WriteJson("catalog.json", cat);
  // The asset system read the catalog when it was initialized; the entries added on disk count
  // from this reload on.
  ASSERT_TRUE(assets->ReloadCatalog());
  audio->gameObject()->SetActive(false);  // the one made by the fixture steps aside

  AudioSourceManager* loaded = nullptr;
  std::string failed;
  // Both callbacks write to locals of this test, and the frames below let them run while those
  // locals still exist.
  assets->Instantiate(
      "Sounds", nullptr, [&](eng::SceneObject* o) { loaded = o->GetComponent<AudioSourceManager>(); },
      [&](const std::string&, const std::string& e) { failed = e; });
  Frames(2);
  ASSERT_NE(loaded, nullptr) << failed;
  // One good clip and three failed ones: a failure keeps its slot, so the indexes of the others do
  // not shift.
  ASSERT_EQ(loaded->EffectClicpArray.size(), 4u);
  ASSERT_TRUE(loaded->EffectClicpArray[0]);
  EXPECT_FLOAT_EQ(loaded->EffectClicpArray[0]->length(), 0.5f);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& tc = cases[i];
    SCOPED_TRACE(tc.key);
    bool named = false;
    // Level, path and reason must meet in a single line; spread over several lines they do not
    // count.
    for (auto& line : logs.Lines())
      named |= line.level == eng::LogLevel::Error && line.text.find(std::string("sounds/") + tc.key) != std::string::npos &&
               line.text.find(tc.why) != std::string::npos;
    EXPECT_TRUE(named) << "expected an error naming sounds/" << tc.key << " and \"" << tc.why << "\"";
    // Silence in its place: it plays nothing, and the other clips are untouched.
    ASSERT_TRUE(loaded->EffectClicpArray[i + 1]);
    EXPECT_EQ(loaded->EffectClicpArray[i + 1]->length(), 0.f);
    EXPECT_TRUE(loaded->EffectClicpArray[i + 1]->bytes().empty());
  }
}

TEST_F(AudioTest, APlayerWithoutAClipGoesStraightBack) {
  EffectAudio* player = audio->GetAudioPool()->Get();
  int returned = 0;
  // With no clip there is no end to wait for, so the callback runs inside this call; no frame
  // passes before the checks. The callback is also what hands the player back.
  player->PlayEffect(nullptr, [&](EffectAudio* e) {
    ++returned;
    audio->PutEffectAudio(e);
  });
  EXPECT_EQ(returned, 1);
  EXPECT_FALSE(player->gameObject()->activeSelf());
  EXPECT_EQ(audio->GetAudioPool()->FreeCount(), 5u);
}

// Uses a bare world without the fixture, since the fixture would add an asset system and the
// template would arrive.
TEST(AudioEarly, RequestsBeforeThePlayerTemplateArrivesPlayNothing) {
  testing_support::LogCapture logs;
  eng::World world;
  auto* audio = world.CreateObject("AudioSourceManager")->AddComponent<AudioSourceManager>();
  // Placed in the cache by hand, so the request is a hit and the absent pool is the one thing that
  // stops it.
  audio->audioCache["Tick"] = eng::AudioSystem::Of(world).clips().Add(eng::AudioClip::Silent("Tick", 0.1f));
  audio->PlayEffectAudio("Tick");  // no asset system at all: the template never comes
  world.Tick(1.0 / 60);
  EXPECT_EQ(audio->GetAudioPool(), nullptr);
  EXPECT_TRUE(world.FindObjectsOfType<EffectAudio>(true).empty());
}

TEST_F(AudioTest, SoundSwitchDrivesTheMixerAndTheSavedSetting) {
  audio->SetAudioOnOrOff(false);
  EXPECT_FLOAT_EQ(MasterDb(), -80.f);
  // -80 dB is a gain of 10^(-80/20) = 0.0001, not exactly zero, hence the tolerance of 0.001.
  EXPECT_NEAR(eng::AudioSystem::Of(world).backend().MasterGain(), 0.f, 1e-3f);
  EXPECT_FALSE(pm->Player().audioSwitch);
  audio->SetAudioOnOrOff(true);
  EXPECT_FLOAT_EQ(MasterDb(), 0.f);
  EXPECT_FLOAT_EQ(eng::AudioSystem::Of(world).backend().MasterGain(), 1.f);
  EXPECT_TRUE(pm->Player().audioSwitch);
}

TEST_F(AudioTest, EachLevelLoadAppliesTheSavedSwitchAgain) {
  struct Case {
    bool saved;
    float db;
  } cases[] = {{false, -80.f}, {true, 0.f}};
  for (const Case& c : cases) {
    // Written straight to the record, past SetAudioOnOrOff, so the mixer does not follow until a
    // level loads.
    pm->cache.audioSwitch = c.saved;
    // A level that matches neither expected value, so the check passes only if the load event
    // really sets the mixer.
    Mixer().SetFloat(eng::AudioMixer::kMasterVolume, -20.f);
    mc::LevelManager::Instance()->StartLoadingNewLevelEvent.Raise("Main");
    EXPECT_FLOAT_EQ(MasterDb(), c.db) << "saved " << c.saved;
  }
}

TEST_F(AudioTest, MusicFollowsTheLevelAndFadesIn) {
  mc::LevelManager* lm = mc::LevelManager::Instance();
  std::vector<std::string> announced;
  audio->BGMChangeEvent.Subscribe(this, [&](const std::string& n) { announced.push_back(n); });

  // The manager fills this hook; it is checked first because the test calls it next.
  ASSERT_TRUE(mc::LevelInitializer::setBgm);
  mc::LevelInitializer::setBgm("Music");
  // setBgm only chooses the music; this event is what starts it.
  lm->LevelPreStartEvent.Raise();
  Frames(1);  // "Music" loads on first use
  ASSERT_TRUE(audio->bgmAs->isPlaying());
  EXPECT_EQ(audio->bgmAs->clip->name, "Music");
  EXPECT_TRUE(audio->bgmAs->loop);
  // The fade has barely begun after one frame. About half a second later the volume is checked
  // between 0.3 and 0.8, and after some 1.2 s it must be exactly 1.
  EXPECT_LT(audio->bgmAs->volume, 0.2f);
  Seconds(0.5);
  EXPECT_GT(audio->bgmAs->volume, 0.3f);
  EXPECT_LT(audio->bgmAs->volume, 0.8f);
  Seconds(0.7);
  EXPECT_FLOAT_EQ(audio->bgmAs->volume, 1.f);
  // Over 3 s have passed since the start and the clip lasts 2 s, so it can only be playing because
  // it loops.
  Seconds(2.0);
  EXPECT_TRUE(audio->bgmAs->isPlaying()) << "music loops";

  // The next level: music stops as it loads and the level's own music starts before it starts.
  lm->StartLoadingNewLevelEvent.Raise("Other");
  // No frame runs in between: the music stops inside the event itself.
  EXPECT_FALSE(audio->bgmAs->isPlaying());
  mc::LevelInitializer::setBgm("Other");
  lm->LevelPreStartEvent.Raise();
  Frames(1);
  EXPECT_EQ(audio->bgmAs->clip->name, "Other");
  EXPECT_TRUE(audio->bgmAs->isPlaying());

  // A level without music stays silent.
  lm->StartLoadingNewLevelEvent.Raise("Login");
  mc::LevelInitializer::setBgm("");
  lm->LevelPreStartEvent.Raise();
  Frames(1);
  EXPECT_FALSE(audio->bgmAs->isPlaying());
  // Each of the three choices is announced once and in order, including the last, for which
  // nothing plays.
  EXPECT_EQ(announced, (std::vector<std::string>{"Music", "Other", ""}));
}

TEST_F(AudioTest, MusicNotInTheCacheIsLoadedOnceThenServedFromIt) {
  audio->CurBGM("Music");
  // False asks for no fade, which is why the volume is already 1 at the end of this test.
  audio->PlayCurrBGM(false);
  EXPECT_FALSE(audio->bgmAs->isPlaying()) << "a miss waits for the load";
  Frames(1);
  EXPECT_TRUE(audio->bgmAs->isPlaying());
  EXPECT_EQ(audio->audioCache.count("Music"), 1u);
  // Stopped first, so that playing again can only come from the second request.
  audio->bgmAs->Stop();
  audio->PlayCurrBGM(false);
  EXPECT_TRUE(audio->bgmAs->isPlaying()) << "a hit plays at once";
  EXPECT_FLOAT_EQ(audio->bgmAs->volume, 1.f);
}

TEST_F(AudioTest, ClipsByNameForCallersAndTheVoiceSource) {
  eng::AudioClip* got = nullptr;
  // The result tells a hit from a miss: false means the callback comes later, once the clip has
  // loaded, and true means it was cached.
  EXPECT_FALSE(audio->PlayAudioClip("Other", [&](eng::AudioClip* c) { got = c; }));
  Frames(1);
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(audio->PlayAudioClip("Other", [&](eng::AudioClip* c) { got = c; }));

  // Other is cached by now, so the voice source starts without a frame in between.
  audio->PlayEffectVoice("Other");
  EXPECT_TRUE(audio->effectAs->isPlaying());
  audio->PlayEffectVoice("Blip");  // replaces what the voice played, once loaded
  Frames(1);
  EXPECT_EQ(audio->effectAs->clip->name, "Blip");
}

TEST_F(AudioTest, ThePlayerProgressPlaysItsSoundsHere) {
  // The progress record knows the sound manager through this hook alone; AddMoney plays its sound
  // by calling it.
  ASSERT_TRUE(pm->hooks.playEffectAudio);
  pm->AddMoney(10);  // "CoinsSFX"
  // The coin clip is not cached yet and loads in this frame; at 0.25 s, or 15 frames, it is still
  // playing when checked.
  Frames(1);
  EXPECT_EQ(ActivePlayers().size(), 1u);
  EXPECT_EQ(ActivePlayers()[0]->_AS->clip->name, "CoinsSFX");
}

}  // namespace
}  // namespace audiofx_test
