#pragma once
// The game's sound: the music of each level and every one-shot effect, by name, and the master
// switch. A name is both the key of the clip cache and, on a miss, the asset key the clip is
// loaded under. Effects play on pooled players so they can overlap; the music follows the level
// (named by the level start-up, stopped when a new level loads, faded in just before it starts).
#include <functional>
#include <memory>
#include <string>
#include <map>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Event.h"
#include "game/audio_fx/EffectAudio.h"
#include "game/core/ASingleton.h"
#include "game/core/SimpleMonoPool.h"

namespace mc {

class PlayerManager;

class AudioSourceManager : public ASingleton<AudioSourceManager> {
 public:
  static constexpr const char* EffectAudioKey = "EffectAudio";
  static constexpr int EffectAudioPoolSize = 5;

  eng::Event<const std::string&> BGMChangeEvent;
  // The world's master mixer unless set before creation.
  eng::Ref<eng::AudioMixer> audioMixer;
  // Made as children when the template leaves them out.
  eng::Ref<eng::AudioSource> bgmAs;
  eng::Ref<eng::AudioSource> effectAs;
  std::vector<eng::Ref<eng::AudioClip>> BGMClipArray;
  std::vector<eng::Ref<eng::AudioClip>> EffectClicpArray;
  std::map<std::string, eng::Ref<eng::AudioClip>, std::less<>> audioCache;  // found by any string kind
  PlayerManager* pMgr = nullptr;

  static void Reflect(eng::TypeBuilder<AudioSourceManager>& b) {
    b.Field("bgmAs", &AudioSourceManager::bgmAs)
        .Field("effectAs", &AudioSourceManager::effectAs)
        .Field("BGMClipArray", &AudioSourceManager::BGMClipArray)
        .Field("EffectClicpArray", &AudioSourceManager::EffectClicpArray);
  }

  const std::string& CurBGM() const { return _bgm; }
  void CurBGM(const std::string& name_);
  // Null until the "EffectAudio" template has arrived.
  SimpleMonoPool<EffectAudio>* GetAudioPool() const { return audioPool.get(); }

  void PlayEffectAudio(std::string_view effectName_);
  void SetAudioOnOrOff(bool flag_);
  void PlayCurrBGM(bool fadeIn_);
  void PlayAudioClip(eng::AudioSource* source, eng::AudioClip* clip, bool fadeIn_);
  // Hands the clip to OnLoaded, now on a cache hit (answer true) or once it has loaded.
  bool PlayAudioClip(const std::string& Acname_, std::function<void(eng::AudioClip*)> OnLoaded);
  void PlayEffectVoice(const std::string& voiceName_);
  void BGMgacha();

  void OnStartLoadingNewLevel(const std::string& level_);
  void OnLevelPreStart();

  void CreatEffectAudioPool(eng::SceneObject* template_);
  void InitEffectAudio(EffectAudio* e);
  void PutEffectAudio(EffectAudio* e);

  // Moves the source's volume by step every 0.1 s of scaled time until it reaches target.
  eng::Routine ChangeAudioVolume(eng::Ref<eng::AudioSource> source, float step, float target);

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  // Finds the player's progress and points its sound hook here.
  void BindPlayer();
  void ApplySavedSwitch();
  void AddToCache(eng::AudioClip* clip, const std::string& name);
  eng::AudioClip* Cached(std::string_view name) const;
  // Loads a clip by asset key into the cache; logs "AudioClip {0} load faild!" on failure.
  void LoadClip(const std::string& name, std::function<void(eng::AudioClip*)> loaded);
  void PlayOnPool(eng::AudioClip* clip);
  eng::AudioSource* MakeSource(const char* name, bool loop);

  std::string _bgm;
  std::unique_ptr<SimpleMonoPool<EffectAudio>> audioPool;
  eng::RoutineHandle bgmFade_;
};

}  // namespace mc
