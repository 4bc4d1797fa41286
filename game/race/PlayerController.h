#pragma once
// The player's rider, reused for every race of the main scene. One finger, one decision: hold to
// ride (the speed ramps up linearly), release to brake to a stop. The rider follows the stage's
// nav points (a lane in a contest) and never steers; a booster multiplies the speed for a while.
//
// The rider keeps its state here, in public fields grouped by how long each value lives; its
// parts below (movement, booster, collisions, crash and revive, the finish glide, effects, engine
// sound, cameras, looks) each do one job on that state.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Reflection.h"
#include "game/audio_fx/EffectPs.h"
#include "game/core/SimpleMonoPool.h"
#include "game/race/CharaPointRegister.h"
#include "game/race/MotoScript.h"
#include "game/race/RiderAppearance.h"
#include "game/race/RiderBooster.h"
#include "game/race/RiderCameras.h"
#include "game/race/RiderCollisions.h"
#include "game/race/RiderEffects.h"
#include "game/race/RiderEngineSound.h"
#include "game/race/RiderFinishGlide.h"
#include "game/race/RiderLife.h"
#include "game/race/RiderMovement.h"
#include "game/race/TimerHandle.h"
#include "game/race/TouchInputController.h"

namespace mc {

class PlayerManager;
class GlobalConfigBean;
class SkinConfigContainer;
class MotoSkinConfigContainer;
class StageManager;

class PlayerController : public eng::Component {
 public:
  // A booster pad boosts only a rider leaving it at this share of full speed or more.
  static constexpr float BoosterMinSpeedFraction = 0.25f;

  eng::Event<bool> IsMoveingEvent;
  eng::Event<> PlayerBoosterEvent;

  // ---- set on the rider's object ----
  float m_plusSpeedTime = 1.f;  // standstill to full speed (and back), seconds
  float m_moveSpeed = 10.f;     // base full speed, units per second
  // The base full speed on a contest stage, where the computer riders set the pace (0: m_moveSpeed).
  float contestSpeed = 0.f;
  eng::Ref<eng::ParticleSystem> brakeLine;
  eng::Ref<eng::VirtualCamera> m_Camera;
  eng::Ref<eng::VirtualCamera> contestCamera;
  eng::Ref<eng::AudioSource> effectAudio;
  std::vector<eng::Ref<eng::AudioClip>> audioClips;  // running (looped), pull-away, stopping
  eng::Ref<eng::ParticleSystem> Shield;
  eng::Ref<eng::ParticleSystem> speedLevelUpEff;
  eng::Ref<eng::ParticleSystem> boxLevelUpEff;
  std::vector<eng::Ref<eng::SceneObject>> BoosterSmokes;

  // ---- found at creation ----
  eng::Ref<TouchInputController> input;
  PlayerManager* _pMgr = nullptr;
  GlobalConfigBean* globalConfig = nullptr;
  SkinConfigContainer* skinConfig = nullptr;
  MotoSkinConfigContainer* motoSkinConfig = nullptr;
  std::unique_ptr<SimpleMonoPool<EffectPs>> brakeEffectPool;  // copies of brakeLine

  // ---- kept for the whole run of the scene ----
  eng::Ref<MotoScript> m_moto;          // rebuilt on a motorbike skin change
  eng::Ref<eng::Transform> brakePoint;  // the bike's
  eng::Ref<EffectPs> curBrakeEffect;    // the brake effect most recently started
  bool isReading = false;               // the race flow's: presses and releases are ignored
  int startBoosterNum = 0;              // set by the contest result; nothing sets it back

  // ---- per stage: SetData ----
  std::shared_ptr<CharaPointRegister> contestCharaData;
  std::vector<eng::Vec3> navPoints;

  // ---- per race: ResetRace (ReInit(true)); the contest start: ResetContest ----
  bool clickStartGame = false;
  int moveIndex = 0;  // a respawn takes saveIndex
  int freeReviveNum = RiderLife::FreeRevives;
  int adsReviveNum = RiderLife::AdsRevives;
  TimerHandle _reviveTimer;
  bool contestStart = false;
  bool testTickIsOver = false;

  // ---- per life: ResetLife (every ReInit) ----
  bool isMove = false;
  bool autoMove = false;
  bool booster = false;
  bool win = false;
  bool life = false;
  float plusSpeedTimer = 0.f;
  float boosterTimer = 0.f;

  // ---- per crash: SetSavePoint ----
  eng::Vec3 savePoint{0.f};
  int saveIndex = 0;

  // ---- moment to moment ----
  bool stop = false;       // the half-second halt of an obstacle
  eng::Vec3 moveVel{0.f};  // set by each move step
  float pressTime = 0.f;
  float startTime = 0.f;
  TimerHandle _audioTime;  // the engine sound's switch to its loop; cancelled in OnDestroyed

  static void Reflect(eng::TypeBuilder<PlayerController>& b);

  // The rider of the current world (the last one created that is still alive).
  static PlayerController* Current() { return current_.get(); }

  const std::shared_ptr<CharaPointRegister>& RaceCharaData() const { return contestCharaData; }
  bool IsMove() const { return isMove; }
  bool IsReading() const { return isReading; }
  bool IsBooster() const { return booster; }
  bool isWin() const { return win; }
  bool isLife() const { return life; }
  const eng::Vec3& MoveVel() const { return moveVel; }
  void StartBoosterNum(int n) { startBoosterNum = n; }
  // Speed fraction 0..1 of full speed.
  float SpeedFraction() const { return m_plusSpeedTime > 0.f ? plusSpeedTimer / m_plusSpeedTime : 1.f; }
  // Full speed with the speed upgrade and the booster.
  float FullSpeed() const;
  // Full speed before the upgrade and the booster: the contest speed on a contest stage.
  float BaseSpeed() const;
  bool HasBooster() const { return isMove && SpeedFraction() >= BoosterMinSpeedFraction; }
  // Seconds a booster lasts.
  float BoosterTime() const { return boost_.BoosterTime(); }

  void SetData(const eng::Vec3& startPos_, const std::vector<eng::Vec3>& navPoints_);
  void SetData(StageManager* data_);
  void ReInit(bool newgame_);
  void ResetContest();
  void SetBoosterBuff();
  void CancelAllState();
  void FirstBoxUpGradeEff();
  void SpeedUpGradeEff();
  void SetFinishCamera(eng::Transform* lookPoint_, eng::Transform* followPoint_);
  void OnSkinFlush(int id_);
  void OnMotoSkinFlush(int id_);
  void InputEventOffOrOn(bool flag_);
  static float Coserp(float start, float end, float value);
  static eng::Vec3 Coserp(const eng::Vec3& start, const eng::Vec3& end, float value);

  void OnStartAndMove(bool press_, eng::Vec2 pos_, bool isUI_);
  void OnPress();
  void PlayMotoEffect(bool flag_);
  void OnRevive();
  // Trigger contacts relayed by the motorbike.
  void OnCollider(eng::Collider* other);
  void OnColliderExit(eng::Collider* other);
  // Crash: respawn after 2 s, the revive offer, or the end of the race.
  void Death();
  // An obstacle halts the rider for 0.5 s.
  void ColObstacleStop();
  // The respawn point, 15 nav points behind the rider.
  void SetSavePoint();
  // Takes the rider off the track and glides it to the finish end point.
  void AutoMoveToFinish();
  eng::Routine MoveToEndPoint();
  eng::Routine ContestMoveToEndPoint();
  // Cancels the pending respawn or game-over timer of the last crash.
  void CancelTimeEvent();

  // Runs fn on this rider after seconds of scaled game time, kept in handle; nothing if the rider
  // is gone by then.
  void AfterDelay(float seconds, TimerHandle& handle, std::function<void(PlayerController&)> fn);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void ResetRace();
  void ResetLife();
  void LoadStartCargo();

  static inline eng::Ref<PlayerController> current_;

  RiderEngineSound sound_{*this};
  RiderEffects effects_{*this};
  RiderMovement movement_{*this};
  RiderBooster boost_{*this, effects_};
  RiderCameras cameras_{*this};
  RiderAppearance appearance_{*this};
  RiderLife lives_{*this, sound_};
  RiderFinishGlide finish_{*this};
  RiderCollisions collisions_{*this};
};

}  // namespace mc
