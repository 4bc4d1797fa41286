/*
 * Enters component classes in the engine's registry, each under a text key equal to its class
 * name. The class is a template argument and the key a plain string, so the compiler checks the
 * first but not the second: renaming a class leaves its key as it was. The function has to run
 * before a lookup by these keys can succeed. No call uses the result of an earlier one.
 */
#include "game/core/GameComponents.h"

#include "engine/scene/Reflection.h"
#include "game/config/ConfigManager.h"
#include "game/config/StageLevelPrefab.h"
#include "game/core/FrameRate.h"
#include "game/core/GameInitialize.h"
#include "game/core/GameManager.h"
#include "game/core/GameUpdate.h"
#include "game/core/InitScreenResolution.h"
#include "game/core/LevelInitializer.h"
#include "game/core/LevelLoader.h"
#include "game/core/LevelManager.h"
#include "game/core/ResourceManager.h"
#include "game/core/TimeManager.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/StageManager.h"
#include "game/audio_fx/AudioSourceManager.h"
#include "game/audio_fx/EffectAudio.h"
#include "game/audio_fx/EffectManager.h"
#include "game/audio_fx/EffectPool.h"
#include "game/audio_fx/EffectPs.h"
#include "game/host/SDKManager.h"
#include "game/race/BoxItemToMoneyPoint.h"
#include "game/race/CameraController.h"
#include "game/race/Chara.h"
#include "game/race/FingerTouchController.h"
#include "game/race/FinishModule.h"
#include "game/race/GetBoxPoint.h"
#include "game/race/Item.h"
#include "game/race/MotoScript.h"
#include "game/race/MouseTouchController.h"
#include "game/race/PlayerController.h"

namespace mc {

void RegisterGameComponents() {
  // The reference matters: a plain auto would ask for a copy, and the entries would not reach the
  // shared registry.
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<GameInitialize>("GameInitialize");
  r.Register<InitScreenResolution>("InitScreenResolution");
  r.Register<FrameRate>("FrameRate");
  // GameManager is a singleton, so Instance can also make one by type when none exists. That one
  // starts with the defaults of the class, such as saveTime 0, and not with values set in a scene.
  r.Register<GameManager>("GameManager");
  r.Register<GameUpdate>("GameUpdate");
  r.Register<TimerEventMgr>("TimerEventMgr");
  r.Register<TimeManager>("TimeManager");
  r.Register<LevelManager>("LevelManager");
  r.Register<LevelLoader>("LevelLoader");
  r.Register<LevelInitializer>("LevelInitializer");
  r.Register<ResourceManager>("ResourceManager");
  r.Register<ConfigManager>("ConfigManager");
  r.Register<StageLevelPrefab>("StageLevelPrefab");
  r.Register<StageManager>("StageManager");
  r.Register<AudioSourceManager>("AudioSourceManager");
  r.Register<EffectAudio>("EffectAudio");
  r.Register<EffectManager>("EffectManager");
  r.Register<EffectPool>("EffectPool");
  r.Register<EffectPs>("EffectPs");
  r.Register<SDKManager>("SDKManager");
  r.Register<GetBoxPoint>("GetBoxPoint");
  r.Register<BoxItemToMoneyPoint>("BoxItemToMoneyPoint");
  r.Register<FinishModule>("FinishModule");
  r.Register<Item>("Item");
  r.Register<Chara>("Chara");
  r.Register<MotoScript>("MotoScript");
  r.Register<PlayerController>("PlayerController");
  r.Register<FingerTouchController>("FingerTouchController");
  r.Register<MouseTouchController>("MouseTouchController");
  // The header included for this class is the one in game/race; game/core has a header with the
  // same file name.
  r.Register<CameraController>("CameraController");
}

}  // namespace mc
