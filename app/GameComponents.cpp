/*
 * Fills the engine's component registry with the game's own component types, pairing each C++
 * class with the text name that scene and template data use for it. GameRuntime::Boot runs it
 * after the engine's modules are registered and before it adds the systems and asks for the first
 * scene, so the names are in place when that scene loads. The function creates no components and
 * keeps no state of its own; its whole effect is on the shared registry. The includes are needed
 * because Register is instantiated here for each class.
 */
#include "app/GameComponents.h"

#include "engine/scene/Reflection.h"
#include "game/audio_fx/AudioSourceManager.h"
#include "game/audio_fx/EffectAudio.h"
#include "game/audio_fx/EffectManager.h"
#include "game/audio_fx/EffectPool.h"
#include "game/audio_fx/EffectPs.h"
#include "game/config/ConfigManager.h"
#include "game/config/StageLevelPrefab.h"
#include "game/core/CameraController.h"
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
#include "game/contest/AiActor.h"
#include "game/contest/AiBase.h"
#include "game/contest/AiManager.h"
#include "game/contest/ContestCharaUI.h"
#include "game/contest/ContestFinishModule.h"
#include "game/hazards/AnimalController.h"
#include "game/hazards/AnimalScript.h"
#include "game/hazards/BridgeWoodScript.h"
#include "game/hazards/CarEnemy.h"
#include "game/hazards/CarLane.h"
#include "game/hazards/CastleBlock.h"
#include "game/hazards/CrossWalk.h"
#include "game/hazards/CrossWalkBalls.h"
#include "game/hazards/NPCchara.h"
#include "game/hazards/ObstacleBridge.h"
#include "game/hazards/ObstacleGlass.h"
#include "game/hazards/ObstacleIntactCollider.h"
#include "game/hazards/ObstacleIrrigationOpti.h"
#include "game/hazards/ObstacleWreckingBall.h"
#include "game/hazards/TrainObstacie.h"
#include "game/hazards/Zone4Ball.h"
#include "game/hazards/Zone4Plank.h"
#include "game/host/SDKManager.h"
#include "game/race/BattleManager.h"
#include "game/race/BoxItemToMoneyPoint.h"
#include "game/race/Chara.h"
#include "game/race/FingerTouchController.h"
#include "game/race/FinishModule.h"
#include "game/race/FinishStepMoneyCanvas.h"
#include "game/race/GetBoxPoint.h"
#include "game/race/Item.h"
#include "game/race/ItemSpawn.h"
#include "game/race/MoneyBall.h"
#include "game/race/MotoScript.h"
#include "game/race/HitTumble.h"
#include "game/race/RoadsideProps.h"
#include "game/race/WheelSpin.h"
#include "game/race/MouseTouchController.h"
#include "game/race/CargoCountLabel.h"
#include "game/race/NeedsPatchTip.h"
#include "game/race/PlayerCollider.h"
#include "game/race/PlayerController.h"
#include "game/race/PrefabsManager.h"
#include "game/race/StageManager.h"
#include "game/screens/BackToMainPanel.h"
#include "game/screens/BluePrint.h"
#include "game/screens/ChestBoxItem.h"
#include "game/screens/ChestBoxPanel.h"
#include "game/screens/DebugPanel.h"
#include "game/screens/FlagItem.h"
#include "game/screens/FlagSelectPanel.h"
#include "game/screens/GameStepPanel.h"
#include "game/screens/RideHint.h"
#include "game/screens/GiftPanel.h"
#include "game/screens/HomeAttributePanel.h"
#include "game/screens/HomeMiddleBarPanel.h"
#include "game/screens/HomePanel.h"
#include "game/screens/HomeTopBarPanel.h"
#include "game/screens/LoginPanel.h"
#include "game/screens/ModeChangePanel.h"
#include "game/screens/ModeUnlockPanel.h"
#include "game/screens/MoveTips.h"
#include "game/screens/OfflineBonusPanel.h"
#include "game/screens/RaceListItem.h"
#include "game/screens/RaceRankingItem.h"
#include "game/screens/RaceRankingPanel.h"
#include "game/screens/RaceTick.h"
#include "game/screens/ResultPanel.h"
#include "game/screens/RewardItem.h"
#include "game/screens/RewardPanel.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/SettlementRacePanel.h"
#include "game/screens/SkinItem.h"
#include "game/screens/SkinPages.h"
#include "game/screens/SkinPanel.h"
#include "game/screens/SkinResultPanel.h"
#include "game/screens/StepItem.h"
#include "game/screens/TestRigid.h"
#include "game/screens/testUI.h"
#include "game/ui/AleartPanel.h"
#include "game/ui/AlertManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/EffParticleController.h"
#include "game/ui/EffParticleMove.h"
#include "game/ui/FollowTarget.h"
#include "game/ui/GameUpdatePanel.h"
#include "game/ui/BannerRoom.h"
#include "game/ui/BannerViewport.h"
#include "game/ui/CountUpLabel.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/HUDText.h"
#include "game/ui/HUDTextBar.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LoadingRotain.h"
#include "game/ui/MapChangePanel.h"
#include "game/ui/OpenClosePanel.h"
#include "game/ui/SimpleUiClick.h"
#include "game/ui/UIManager.h"

namespace mc {

// A new component needs two edits in this file, its include and its Register call. Leaving out the
// call still compiles, because nothing here ties the includes to the list; the type is then simply
// absent from the registry when a scene is loaded. Every boot calls this function again, including
// a second GameRuntime in the same process.
void RegisterGameComponents() {
  // Bound by reference on purpose: a plain auto would ask for a copy, and names added to a copy
  // would be lost when the function returns.
  auto& r = eng::ComponentRegistry::Instance();
  // The string is written out by hand and is not derived from the class. Renaming a class in C++
  // therefore leaves its registered name as it was, which keeps existing data working; changing
  // the string means changing the data that uses it as well.
  r.Register<GameInitialize>("GameInitialize");
  r.Register<InitScreenResolution>("InitScreenResolution");
  r.Register<FrameRate>("FrameRate");
  // PlayerManager, which other code reaches through GameManager's GetManager, has no entry in this
  // list, so a manager being available there does not mean it is registered here.
  r.Register<GameManager>("GameManager");
  r.Register<GameUpdate>("GameUpdate");
  r.Register<TimerEventMgr>("TimerEventMgr");
  r.Register<TimeManager>("TimeManager");
  // Registering makes the type known but does not make an instance. GameRuntime::Frame for that
  // reason checks LevelManager::RawInstance for null on each frame until the first level has
  // started.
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
  // The desktop host itself is not a component: Boot adds DesktopHost to the world as a system, or
  // calls addHost in its place, so neither belongs in this list.
  r.Register<SDKManager>("SDKManager");
  r.Register<GetBoxPoint>("GetBoxPoint");
  r.Register<BoxItemToMoneyPoint>("BoxItemToMoneyPoint");
  r.Register<FinishModule>("FinishModule");
  r.Register<FinishStepMoneyCanvas>("FinishStepMoneyCanvas");
  r.Register<ItemSpawn>("ItemSpawn");
  r.Register<MoneyBall>("MoneyBall");
  r.Register<NeedsPatchTip>("NeedsPatchTip");
  r.Register<CargoCountLabel>("CargoCountLabel");
  r.Register<Item>("Item");
  r.Register<Chara>("Chara");
  r.Register<MotoScript>("MotoScript");
  r.Register<WheelSpin>("WheelSpin");
  r.Register<RoadsideProps>("RoadsideProps");
  r.Register<HitTumble>("HitTumble");
  // ContestSwitch and ContestRide reach this component through the battle or the ride and use its
  // state, such as isReading and life, to decide when to act. They depend on the class and not on
  // the registered name.
  r.Register<PlayerController>("PlayerController");
  r.Register<PlayerCollider>("PlayerCollider");
  r.Register<CrossWalk>("CrossWalk");
  r.Register<NPCchara>("NPCchara");
  r.Register<AnimalController>("AnimalController");
  r.Register<AnimalScript>("AnimalScript");
  r.Register<CrossWalkBalls>("CrossWalkBalls");
  r.Register<Zone4Ball>("Zone4Ball");
  r.Register<CarLane>("CarLane");
  r.Register<CarEnemy>("CarEnemy");
  r.Register<ObstacleBridge>("ObstacleBridge");
  r.Register<ObstacleWreckingBall>("ObstacleWreckingBall");
  r.Register<ObstacleIrrigationOpti>("ObstacleIrrigationOpti");
  r.Register<ObstacleIntactCollider>("ObstacleIntactCollider");
  // The spelling is part of the key. Correcting it here alone would leave data that says
  // TrainObstacie without a matching entry; the same goes for AleartPanel and LoadingRotain
  // further down.
  r.Register<TrainObstacie>("TrainObstacie");
  r.Register<BridgeWoodScript>("BridgeWoodScript");
  r.Register<Zone4Plank>("Zone4Plank");
  r.Register<ObstacleGlass>("ObstacleGlass");
  r.Register<CastleBlock>("CastleBlock");
  // ContestRide treats a null AiManager as a race that has not started, so code that looks for
  // this component has to allow for its absence even though the type is registered.
  r.Register<AiManager>("AiManager");
  r.Register<AiBase>("AiBase");
  r.Register<AiActor>("AiActor");
  r.Register<ContestCharaUI>("ContestCharaUI");
  r.Register<ContestFinishModule>("ContestFinishModule");
  // ContestSwitch also checks RawInstance for null before it changes the mode, since the first
  // frames can run before a scene has brought in a BattleManager.
  r.Register<BattleManager>("BattleManager");
  r.Register<PrefabsManager>("PrefabsManager");
  r.Register<FingerTouchController>("FingerTouchController");
  r.Register<MouseTouchController>("MouseTouchController");
  r.Register<CameraController>("CameraController");
  r.Register<UIManager>("UIManager");
  // Panels can hold one of these to tell whether they are showing: ContestRide reads IsOpen
  // through the result screen's openClose before it presses the next-race button.
  r.Register<OpenClosePanel>("OpenClosePanel");
  r.Register<AlertManager>("AlertManager");
  r.Register<AleartPanel>("AleartPanel");
  r.Register<SimpleUiClick>("SimpleUiClick");
  r.Register<FollowTarget>("FollowTarget");
  r.Register<BannerRoom>("BannerRoom");
  r.Register<BannerViewport>("BannerViewport");
  r.Register<CountUpLabel>("CountUpLabel");
  r.Register<LocalizedText>("LocalizedText");
  r.Register<HUDText>("HUDText");
  r.Register<HUDTextBar>("HUDTextBar");
  r.Register<EffParticleMove>("EffParticleMove");
  r.Register<EffParticleController>("EffParticleController");
  r.Register<GameUpdatePanel>("GameUpdatePanel");
  r.Register<LoadingPanel>("LoadingPanel");
  r.Register<MapChangePanel>("MapChangePanel");
  r.Register<LoadingRotain>("LoadingRotain");
  r.Register<StepItem>("StepItem");
  r.Register<GameStepPanel>("GameStepPanel");
  r.Register<RideHint>("RideHint");
  r.Register<ResultPanel>("ResultPanel");
  r.Register<GiftPanel>("GiftPanel");
  r.Register<HomePanel>("HomePanel");
  r.Register<HomeTopBarPanel>("HomeTopBarPanel");
  r.Register<HomeAttributePanel>("HomeAttributePanel");
  r.Register<SettingsPanel>("SettingsPanel");
  r.Register<OfflineBonusPanel>("OfflineBonusPanel");
  r.Register<RewardItem>("RewardItem");
  r.Register<RewardPanel>("RewardPanel");
  r.Register<ChestBoxItem>("ChestBoxItem");
  r.Register<ChestBoxPanel>("ChestBoxPanel");
  // This class comes from the ui folder although its neighbours here are screens. The calls are
  // independent of one another and none uses another's result, so the grouping is only for the
  // reader.
  r.Register<MainSceneUIManager>("MainSceneUIManager");
  r.Register<SkinItem>("SkinItem");
  r.Register<SkinPages>("SkinPages");
  r.Register<SkinPanel>("SkinPanel");
  r.Register<SkinResultPanel>("SkinResultPanel");
  r.Register<BackToMainPanel>("BackToMainPanel");
  r.Register<BluePrint>("BluePrint");
  r.Register<DebugPanel>("DebugPanel");
  r.Register<FlagItem>("FlagItem");
  r.Register<FlagSelectPanel>("FlagSelectPanel");
  r.Register<MoveTips>("MoveTips");
  // The lower-case first letter belongs to both the class and its key, so keep it when tidying
  // names.
  r.Register<testUI>("testUI");
  r.Register<TestRigid>("TestRigid");
  r.Register<HomeMiddleBarPanel>("HomeMiddleBarPanel");
  r.Register<LoginPanel>("LoginPanel");
  r.Register<ModeChangePanel>("ModeChangePanel");
  r.Register<ModeUnlockPanel>("ModeUnlockPanel");
  r.Register<RaceListItem>("RaceListItem");
  // ContestRide finds this screen with FindObjectOfType, by its C++ type. A changed string would
  // thus not break that search at compile time, but it would break data that names the component.
  r.Register<SettlementRacePanel>("SettlementRacePanel");
  r.Register<RaceRankingItem>("RaceRankingItem");
  r.Register<RaceRankingPanel>("RaceRankingPanel");
  r.Register<RaceTick>("RaceTick");
}

}  // namespace mc
