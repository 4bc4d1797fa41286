#pragma once
// The player's rider, reused for every race of the main scene. One finger, one decision: hold to
// ride (the speed ramps up linearly), release to brake to a stop. The rider follows the stage's
// nav points (a lane in a contest) and never steers; a booster multiplies the speed for a while.
// It builds its motorbike and rider body from the player's chosen skins.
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
#include "game/race/CharaPointRegister.h"
#include "game/race/MotoScript.h"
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
  eng::Event<bool> IsMoveingEvent;
  eng::Event<> PlayerBoosterEvent;

  // ---- set on the rider's object ----
  float m_plusSpeedTime = 1.f;  // standstill to full speed (and back), seconds
  float m_moveSpeed = 10.f;     // base full speed, units per second
  eng::Ref<eng::ParticleSystem> brakeLine;
  eng::Ref<eng::VirtualCamera> m_Camera;
  eng::Ref<eng::VirtualCamera> contestCamera;
  eng::Ref<eng::AudioSource> effectAudio;
  std::vector<eng::Ref<eng::AudioClip>> audioClips;  // running (looped), pull-away, stopping
  eng::Ref<eng::Transform> brakePoint;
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

  // ---- per race ----
  std::shared_ptr<CharaPointRegister> contestCharaData;
  eng::Ref<MotoScript> m_moto;
  bool isMove = false;
  bool autoMove = false;
  bool isReading = false;
  bool clickStartGame = false;
  bool booster = false;
  bool stop = false;
  bool contestStart = false;
  bool testTickIsOver = false;
  bool win = false;
  bool life = false;
  std::vector<eng::Vec3> navPoints;
  int moveIndex = 0;
  float plusSpeedTimer = 0.f;
  float boosterTimer = 0.f;
  eng::Vec3 moveVel{0.f};
  // ---- per respawn ----
  eng::Vec3 savePoint{0.f};
  int saveIndex = 0;
  int freeReviveNum = 1;
  int adsReviveNum = 1;
  TimerHandle _reviveTimer;
  // ---- per run ----
  int startBoosterNum = 0;
  eng::Ref<eng::ParticleSystem> curBrakeEffect;
  float pressTime = 0.f;
  float startTime = 0.f;
  TimerHandle _audioTime;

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
  bool HasBooster() const { return isMove && SpeedFraction() >= 0.25f; }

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

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void MoveStep();
  void SetMoto();
  void SetCameras();
  void LoadStartCargo();
  void FaceNavPoint(int index);
  void LoadCharacter(int skinId, bool reportNull);
  float BoosterTime() const;
  eng::Routine BoosterBuffOver();
  // Brake effects: instances of brakeLine that go back to the pool when their particles stop.
  eng::ParticleSystem* TakeBrakeEffect();
  void PutBrakeEffect(eng::ParticleSystem* ps);
  void PlayUpgradeEffect(eng::ParticleSystem* ps);
  void Vibrate();
  // A pedestrian, animal or ball: "Dead" goes to it; while alive it halts the rider and knocks
  // the cargo off toward it, unless the booster is on.
  void HitLivingHazard(eng::Collider* other, bool solidAfter);
  void AfterDelay(float seconds, TimerHandle& handle, std::function<void(PlayerController&)> fn);

  static inline eng::Ref<PlayerController> current_;
  eng::Ref<eng::SceneObject> brakeRoot_;
  std::vector<eng::Ref<eng::ParticleSystem>> brakeFree_;
  std::vector<eng::Ref<eng::ParticleSystem>> brakeAll_;
  bool curBrakeOut_ = false;
  bool _audioFired = false;
  bool subscribed_ = false;
  TimerHandle stopTimer_;
  TimerHandle finishTimer_;
};

}  // namespace mc
