/*
 * Keeps one cache of clips by name and feeds three outputs from it: a looping music source, a
 * single voice source and a pool of effect players. A request by name looks in the cache first
 * and, on a miss, goes through LoadClip, which fills the cache and then continues the request.
 * Other systems reach the manager through level events and two function hooks, which OnCreate and
 * BindPlayer install and OnDestroyed removes. For music, CurBGM only stores the name and announces
 * it; PlayCurrBGM, called from OnLevelPreStart, starts the sound.
 */
#include "game/audio_fx/AudioSourceManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/core/LevelInitializer.h"
#include "game/core/LevelManager.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"
#include "game/save/PlayerManager.h"

namespace mc {

void AudioSourceManager::OnCreate() {
  ASingleton<AudioSourceManager>::OnCreate();
  if (!audioMixer) audioMixer = &eng::AudioSystem::Of(*world()).mixer();
  if (!bgmAs) bgmAs = MakeSource("BGM", true);
  if (!effectAs) effectAs = MakeSource("Voice", false);
  audioCache.clear();
  for (auto& clip : BGMClipArray)
    if (clip) AddToCache(clip.get(), clip->name);
  // Runs after the music list, and AddToCache overwrites, so an effect clip replaces a music clip
  // of the same name.
  for (auto& clip : EffectClicpArray)
    if (clip) AddToCache(clip.get(), clip->name);

  if (LevelManager* lm = LevelManager::Instance()) {
    lm->StartLoadingNewLevelEvent.Subscribe(
        this, [this](const std::string& level) { OnStartLoadingNewLevel(level); });
    lm->LevelPreStartEvent.Subscribe(this, [this] { OnLevelPreStart(); });
  }
  // The hook looks the manager up on each call instead of capturing it, so a call with no manager
  // present does nothing.
  LevelInitializer::setBgm = [](const std::string& name) {
    if (AudioSourceManager* m = RawInstance()) m->CurBGM(name);
  };
  BindPlayer();

  // The handle is tested when the template arrives, because the load can outlast this object.
  eng::Ref<AudioSourceManager> self(this);
  if (ResourceManager* rm = ResourceManager::Instance()) {
    rm->LoadAsset<eng::SceneObject>(
        EffectAudioKey,
        [self](eng::SceneObject* t, const std::any&) {
          if (self) self->CreatEffectAudioPool(t);
        },
        [](const std::string& key) { LogUtils::LogErrorFormat("{0} load faild!!!", key); });
  }
}

void AudioSourceManager::OnDestroyed() {
  ASingleton<AudioSourceManager>::OnDestroyed();
  if (LevelManager* lm = LevelManager::RawInstance()) {
    // The handlers capture this, so they must not stay subscribed once the object is destroyed.
    lm->StartLoadingNewLevelEvent.Unsubscribe(this);
    lm->LevelPreStartEvent.Unsubscribe(this);
  }
  LevelInitializer::setBgm = nullptr;
  // Asked again rather than kept: at teardown the game manager may have taken its systems first.
  GameManager* gm = GameManager::RawInstance();
  PlayerManager* pm = gm ? gm->GetManager<PlayerManager>() : nullptr;
  // pMgr is only compared here, not followed; the hook is cleared through the pointer just looked
  // up.
  if (pm && pm == pMgr) pm->hooks.playEffectAudio = nullptr;
  pMgr = nullptr;
}

eng::AudioSource* AudioSourceManager::MakeSource(const char* name, bool loop) {
  eng::SceneObject* o = world()->CreateObject(name, transform());
  auto* s = o->AddComponent<eng::AudioSource>();
  s->playOnAwake = false;
  s->loop = loop;
  return s;
}

// Called at creation, at the start of each level load, and from SetAudioOnOrOff while nothing is
// bound, since GameManager may have no player manager at first.
void AudioSourceManager::BindPlayer() {
  GameManager* gm = GameManager::RawInstance();
  PlayerManager* pm = gm ? gm->GetManager<PlayerManager>() : nullptr;
  if (pMgr && pMgr != pm) pMgr->hooks.playEffectAudio = nullptr;
  pMgr = pm;
  if (pMgr) {
    pMgr->hooks.playEffectAudio = [](const std::string& name) {
      if (AudioSourceManager* m = RawInstance()) m->PlayEffectAudio(name);
    };
  }
}

void AudioSourceManager::ApplySavedSwitch() {
  if (!pMgr || !audioMixer) return;
  // The mixer value for "on" is 0, so 0 must not be read as silence here; "off" is
  // AUDIO_VOLUME_CLOSE.
  audioMixer->SetFloat(eng::AudioMixer::kMasterVolume,
                       pMgr->Player().audioSwitch ? 0.f : Global::AUDIO_VOLUME_CLOSE);
}

void AudioSourceManager::AddToCache(eng::AudioClip* clip, const std::string& name) {
  if (clip) audioCache[name] = clip;
}

// The map's transparent comparison searches with the string_view directly, so a hit builds no
// temporary string.
eng::AudioClip* AudioSourceManager::Cached(std::string_view name) const {
  auto it = audioCache.find(name);
  return it == audioCache.end() ? nullptr : it->second.get();
}

// The callback runs only after a successful load, once the clip is in the cache; if the load fails
// or this manager is gone by then, it is not called.
void AudioSourceManager::LoadClip(const std::string& name, std::function<void(eng::AudioClip*)> loaded) {
  ResourceManager* rm = ResourceManager::Instance();
  if (!rm) {
    LogUtils::LogErrorFormat("AudioClip {0} load faild!", name);
    return;
  }
  eng::Ref<AudioSourceManager> self(this);
  rm->LoadAsset<eng::AudioClip>(
      name,
      [self, name, loaded](eng::AudioClip* clip, const std::any&) {
        if (!self) return;
        self->AddToCache(clip, name);
        if (loaded) loaded(clip);
      },
      [](const std::string& key) { LogUtils::LogErrorFormat("AudioClip {0} load faild!", key); });
}

// ---- effects ----

void AudioSourceManager::PlayEffectAudio(std::string_view effectName_) {
  if (eng::AudioClip* clip = Cached(effectName_)) return PlayOnPool(clip);
  eng::Ref<AudioSourceManager> self(this);
  LoadClip(std::string(effectName_), [self](eng::AudioClip* clip) {
    if (self) self->PlayOnPool(clip);
  });
}

void AudioSourceManager::PlayOnPool(eng::AudioClip* clip) {
  // Requests before the player template has arrived play nothing.
  if (!audioPool) return;
  EffectAudio* player = audioPool->Get();
  if (!player) return;
  // No capture: a sound plays on every pickup, and a captured handle would put the callback on the heap.
  player->PlayEffect(clip, [](EffectAudio* e) {
    if (AudioSourceManager* m = RawInstance()) m->PutEffectAudio(e);
  });
}

void AudioSourceManager::CreatEffectAudioPool(eng::SceneObject* template_) {
  if (!template_) return;
  // The init callback can hold this because the pool is owned by the manager.
  audioPool = std::make_unique<SimpleMonoPool<EffectAudio>>(
      template_, transform(), [this](EffectAudio* e) { InitEffectAudio(e); }, EffectAudioPoolSize);
}

void AudioSourceManager::InitEffectAudio(EffectAudio* e) { e->Init(); }

void AudioSourceManager::PutEffectAudio(EffectAudio* e) {
  if (audioPool && e) audioPool->Put(e, true);
}

// ---- the switch ----

void AudioSourceManager::SetAudioOnOrOff(bool flag_) {
  // The mixer is set without needing a player manager, so the switch takes effect even when there
  // is none to pass the choice to.
  if (audioMixer)
    audioMixer->SetFloat(eng::AudioMixer::kMasterVolume, flag_ ? 0.f : Global::AUDIO_VOLUME_CLOSE);
  if (!pMgr) BindPlayer();
  if (pMgr) pMgr->SetAudio(flag_);
}

// ---- music ----

void AudioSourceManager::CurBGM(const std::string& name_) {
  _bgm = name_;
  BGMChangeEvent.Raise(_bgm);
}

void AudioSourceManager::PlayCurrBGM(bool fadeIn_) {
  if (!bgmAs) return;
  bgmAs->loop = true;
  if (eng::AudioClip* clip = Cached(_bgm)) return PlayAudioClip(bgmAs.get(), clip, fadeIn_);
  eng::Ref<AudioSourceManager> self(this);
  // A copy of the name at request time: if track A is still loading when B is named, A is cached
  // on arrival but not played.
  const std::string wanted = _bgm;
  LoadClip(wanted, [self, wanted, fadeIn_](eng::AudioClip* clip) {
    // The level may have named other music while this one loaded.
    if (self && self->bgmAs && self->_bgm == wanted) self->PlayAudioClip(self->bgmAs.get(), clip, fadeIn_);
  });
}

void AudioSourceManager::PlayAudioClip(eng::AudioSource* source, eng::AudioClip* clip, bool fadeIn_) {
  if (!source) return;
  // An earlier ramp on the music source would keep changing the volume alongside the new setting,
  // so it is stopped first. Only the music's fade is remembered.
  if (source == bgmAs.get() && bgmFade_) StopRoutine(bgmFade_);
  source->clip = clip;
  if (fadeIn_) {
    // Silenced before Play below, so the clip does not start at the volume left by the previous
    // one.
    source->volume = 0.f;
    eng::RoutineHandle h = StartRoutine(ChangeAudioVolume(source, 0.1f, 1.f));
    if (source == bgmAs.get()) bgmFade_ = h;
  } else {
    source->volume = 1.f;
  }
  source->Play();
}

// A ramp: +0.1 every 0.1 s, so the music reaches full volume one second after it starts.
eng::Routine AudioSourceManager::ChangeAudioVolume(eng::Ref<eng::AudioSource> source, float step,
                                                   float target) {
  co_await eng::WaitFrame{};
  // The clamp lands exactly on target, which lets the != test end the loop: from 0.95 with step
  // 0.1 and target 1, next is 1.05 and the volume becomes 1. A source destroyed during a wait ends
  // it too.
  while (source && source->volume != target) {
    const float next = source->volume + step;
    source->volume = step >= 0.f ? std::min(target, next) : std::max(target, next);
    co_await eng::WaitSeconds(0.1f);
  }
}

// A false answer does not promise a callback, because a failed load only logs.
bool AudioSourceManager::PlayAudioClip(const std::string& Acname_,
                                       std::function<void(eng::AudioClip*)> OnLoaded) {
  if (eng::AudioClip* clip = Cached(Acname_)) {
    if (OnLoaded) OnLoaded(clip);
    return true;
  }
  LoadClip(Acname_, std::move(OnLoaded));
  return false;
}

// Voices share the one effectAs source, so a new voice takes it over from the last; overlapping
// sounds go through PlayEffectAudio.
void AudioSourceManager::PlayEffectVoice(const std::string& voiceName_) {
  if (eng::AudioClip* clip = Cached(voiceName_)) return PlayAudioClip(effectAs.get(), clip, false);
  eng::Ref<AudioSourceManager> self(this);
  LoadClip(voiceName_, [self](eng::AudioClip* clip) {
    if (self) self->PlayAudioClip(self->effectAs.get(), clip, false);
  });
}

void AudioSourceManager::BGMgacha() {
  if (BGMClipArray.empty()) return;
  const int i = world()->random().Range(0, static_cast<int>(BGMClipArray.size()));
  // Only the name is chosen here, playback is not started; a null entry leaves the current name as
  // it was.
  if (BGMClipArray[i]) CurBGM(BGMClipArray[i]->name);
}

// ---- the level ----

void AudioSourceManager::OnStartLoadingNewLevel(const std::string& level_) {
  (void)level_;
  if (bgmAs) bgmAs->Stop();
  // Must come before ApplySavedSwitch, which reads the saved setting through pMgr and does nothing
  // without it.
  BindPlayer();
  ApplySavedSwitch();
}

void AudioSourceManager::OnLevelPreStart() {
  if (!_bgm.empty()) PlayCurrBGM(true);
}

}  // namespace mc
