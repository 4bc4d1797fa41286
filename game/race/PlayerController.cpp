/*
 * Holds the race state of the player's rider and passes the work to its parts: boost, movement,
 * effects, cameras, finish, lives, collisions, sound and appearance. OnCreate finds the managers
 * and subscribes to input and save events, and OnFirstFrame prepares the first race. Outside
 * contests the first press starts the game; in a contest OnPress starts a countdown whose callback
 * lets the race begin. ReInit then either starts a new race or resumes at the save point. Timers
 * and countdowns hold a reference to the controller and check it before use, because they can
 * outlast it.
 */
#include "game/race/PlayerController.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/GlobalConfigContainer.h"
#include "game/config/MotoSkinConfigContainer.h"
#include "game/config/SkinConfigContainer.h"
#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/RaceHooks.h"
#include "game/race/StageManager.h"
#include "game/save/PlayerManager.h"

namespace mc {

void PlayerController::Reflect(eng::TypeBuilder<PlayerController>& b) {
  b.Field("m_plusSpeedTime", &PlayerController::m_plusSpeedTime)
      .Field("m_moveSpeed", &PlayerController::m_moveSpeed)
      .Field("contestSpeed", &PlayerController::contestSpeed)
      .Field("brakeLine", &PlayerController::brakeLine)
      .Field("m_Camera", &PlayerController::m_Camera)
      .Field("contestCamera", &PlayerController::contestCamera)
      .Field("effectAudio", &PlayerController::effectAudio)
      .Field("audioClips", &PlayerController::audioClips)
      .Field("Shield", &PlayerController::Shield)
      .Field("speedLevelUpEff", &PlayerController::speedLevelUpEff)
      .Field("boxLevelUpEff", &PlayerController::boxLevelUpEff)
      .Field("BoosterSmokes", &PlayerController::BoosterSmokes);
}

// The contest speed applies only in contest stages and only when it is set above 0.
float PlayerController::BaseSpeed() const {
  return contestSpeed > 0.f && RaceHooks::CurStageType() == StageType::Contest ? contestSpeed : m_moveSpeed;
}

// Level 1, also assumed without a player manager, gives no bonus. At level 3 with the booster on,
// the base speed is multiplied by (1 + 2 × PlusSpeedPct) × 1.3.
float PlayerController::FullSpeed() const {
  const int speedLevel = _pMgr ? _pMgr->cache.speedLevel : 1;
  return BaseSpeed() * (1.f + Global::PlusSpeedPct * static_cast<float>(speedLevel - 1)) *
         (booster ? 1.3f : 1.f);
}

// ---- lifecycle ------------------------------------------------------------------------------

void PlayerController::OnCreate() {
  // MotoScript reaches the rider through Current(), for instance to lean forward during a booster.
  current_ = this;
  GameManager* gm = GameManager::Instance();
  _pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  if (ConfigManager* cm = ConfigManager::Instance()) {
    globalConfig = cm->GetContainer<GlobalConfigContainer>()->GetDataBean(1);
    skinConfig = cm->GetContainer<SkinConfigContainer>();
    motoSkinConfig = cm->GetContainer<MotoSkinConfigContainer>();
  }
  // Stays null when the game's input is of another kind, so each use checks it. It must be set
  // before InputEventOffOrOn, which does nothing without it.
  if (gm && gm->playerInput) input = dynamic_cast<TouchInputController*>(gm->playerInput.get());
  InputEventOffOrOn(true);
  if (input) input->PressEvent.Subscribe(this, [this] { OnPress(); });
  if (_pMgr) {
    _pMgr->SkinChangeEvent.Subscribe(this, [this](int id) { OnSkinFlush(id); });
    _pMgr->MotoSkinChangeEvent.Subscribe(this, [this](int id) { OnMotoSkinFlush(id); });
    _pMgr->AdsReviveEvent.Subscribe(this, [this] { OnRevive(); });
  }
  effects_.Create();
}

void PlayerController::OnFirstFrame() {
  if (m_Camera) m_Camera->SetEnabled(true);
  // While this is set, OnStartAndMove ignores presses.
  isReading = true;
  stop = contestStart = testTickIsOver = false;
  ResetLife();
  // The bike comes before the cargo at the end, since LoadStartCargo does nothing without one.
  appearance_.SetMoto();
  ResetRace();
  saveIndex = 0;
  savePoint = eng::Vector3::zero;
  moveVel = eng::Vector3::zero;
  cameras_.ForStage();
  LoadStartCargo();
}

void PlayerController::OnDestroyed() {
  // Routines stop first so that none resumes on a controller being taken apart. Each subscription
  // made in OnCreate is then ended under the same `this` key.
  StopAllRoutines();
  InputEventOffOrOn(false);
  if (input) input->PressEvent.Unsubscribe(this);
  GameManager* gm = GameManager::RawInstance();
  if (PlayerManager* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) {
    pm->SkinChangeEvent.Unsubscribe(this);
    pm->MotoSkinChangeEvent.Unsubscribe(this);
    pm->AdsReviveEvent.Unsubscribe(this);
  }
  appearance_.Unhook();
  _audioTime.Cancel();
  _reviveTimer.Cancel();
  effects_.Destroy();
}

// Covers press and release only; PressEvent is subscribed and released separately.
void PlayerController::InputEventOffOrOn(bool flag_) {
  if (!input) return;
  if (flag_) {
    input->ClickDownOrUpEvent.Subscribe(
        this, [this](bool press, eng::Vec2 pos, bool isUI) { OnStartAndMove(press, pos, isUI); });
  } else {
    input->ClickDownOrUpEvent.Unsubscribe(this);
  }
}

void PlayerController::OnUpdate() {
  const float dt = eng::Time::deltaTime();
  // The boost goes first, so what it changes is in place when the rider moves; the brake effect
  // and camera come last and work from the new position.
  boost_.Update(dt);
  movement_.Update(dt);
  effects_.FollowBrakePoint();
  cameras_.FrameCargo();
}

// ---- input ----------------------------------------------------------------------------------

void PlayerController::OnStartAndMove(bool press_, eng::Vec2 pos_, bool isUI_) {
  (void)pos_;
  if (!life || isUI_ || isReading) return;
  if (press_) {
    // Contests are left out because their start belongs to OnPress. ResetRace clears the flag, so
    // each new race is started once.
    if (!clickStartGame && RaceHooks::CurStageType() != StageType::Contest) {
      RaceHooks::GameStart();
      clickStartGame = true;
    }
    isMove = true;
    // Remembered for the start boost, which compares it with the end of the countdown.
    pressTime = eng::Time::time();
    if (m_moto) m_moto->StartAndStop(true);
    IsMoveingEvent.Raise(true);
  } else if (isMove) {
    // Reached only after an accepted press, so a stray release does not brake. No brake effect is
    // shown during a booster.
    isMove = false;
    if (m_moto) m_moto->StartAndStop(false);
    if (!booster) effects_.PlayBrake();
  }
  if (!stop && !autoMove) PlayMotoEffect(press_);
}

void PlayerController::OnPress() {
  // contestStart keeps a second press from starting another countdown; ResetContest opens the way
  // again.
  if (RaceHooks::CurStageType() != StageType::Contest || RaceHooks::ContestReading() || contestStart) return;
  contestStart = true;
  RaceHooks::PlaySound("game-start-countdown-SBA");
  eng::Ref<PlayerController> self(this);
  RaceHooks::ContestStartTicking([self] {
    if (!self) return;
    self->testTickIsOver = true;
    // The time the countdown ends. A press at 10.0 with the end at 10.4 is 0.4 s old and earns the
    // boost; one at 9.2 is 1.2 s old and does not.
    self->startTime = eng::Time::time();
    self->cameras_.ToRiding();
    // The start boost: bought with a video, or a press in the countdown's last half second.
    if (self->startBoosterNum > 0 || self->startTime - self->pressTime < 0.5f) self->SetBoosterBuff();
  });
}

// ---- races ----------------------------------------------------------------------------------

void PlayerController::SetData(const eng::Vec3& startPos_, const std::vector<eng::Vec3>& navPoints_) {
  transform()->SetPosition(startPos_);
  navPoints = navPoints_;
}

// Contest setup: the player takes the stage's point 1, with its spawn place and route. The
// register is shared with the bike, so the name and player mark set here are seen there too.
// Without such a point the rider stays where it is.
void PlayerController::SetData(StageManager* data_) {
  if (!data_) return;
  contestCharaData = data_->GetPointsById(1);
  if (!contestCharaData) return;
  transform()->SetPosition(contestCharaData->spawnPoint);
  // The route is copied; a register without points gives an empty one.
  navPoints = contestCharaData->points ? *contestCharaData->points : std::vector<eng::Vec3>{};
  contestCharaData->isPlayer = true;
  if (_pMgr) contestCharaData->name = _pMgr->cache.PlayerName;
  if (m_moto) m_moto->SetCharaData(contestCharaData);
}

void PlayerController::ResetContest() {
  contestStart = false;
  testTickIsOver = false;
  if (contestCharaData) transform()->SetPosition(contestCharaData->spawnPoint);
  movement_.FaceNavPoint(moveIndex + 5);
}

// With newgame_ the race starts over at the first nav point with fresh cargo and revives.
// Otherwise the rider returns to the save point with an empty bike, because Reset has cleared the
// stack and nothing reloads it, and the revives already used stay used.
void PlayerController::ReInit(bool newgame_) {
  StopAllRoutines();
  // Drops every listener, so whoever needs the event must subscribe again after a restart.
  IsMoveingEvent.Clear();
  ResetLife();
  if (m_moto) m_moto->Reset();
  if (newgame_) {
    ResetRace();
    LoadStartCargo();
    if (RaceHooks::CurStageType() != StageType::Contest && !navPoints.empty())
      transform()->SetLocalPosition(RiderMovement::Flat(navPoints.front()));
    cameras_.ForStage();
  } else {
    transform()->SetLocalPosition(savePoint);
    moveIndex = saveIndex;
  }
  // Facing depends on both position and moveIndex, so it follows the branch that sets them.
  movement_.FaceNavPoint(moveIndex + 5);
  Global::SetGameTime(1.f);
  CancelAllState();
}

// State that every new life starts with, whether in a new race or after a revive through ReInit;
// what lasts for a whole race is in ResetRace.
void PlayerController::ResetLife() {
  isMove = autoMove = booster = win = false;
  life = true;
  // The routine that drops the shield when a booster ends was stopped with the others.
  effects_.ShowShield(false);
  effects_.ReturnBrake();
  plusSpeedTimer = 0.f;
  boosterTimer = boost_.BoosterTime();
}

// Run only for a new race: it refills the revives and forgets a pending revive or outcome, which
// would otherwise fire into the next one.
void PlayerController::ResetRace() {
  clickStartGame = false;
  _reviveTimer.Cancel();
  _reviveTimer.Drop();
  finish_.CancelOutcome();
  moveIndex = 0;
  freeReviveNum = RiderLife::FreeRevives;
  adsReviveNum = RiderLife::AdsRevives;
}

// Normal stages start with the first-box upgrade's boxes; the others with none.
void PlayerController::LoadStartCargo() {
  if (!m_moto) return;
  if (RaceHooks::CurStageType() == StageType::Normal) {
    // First-box level 1 gives no boxes, level 4 gives 3. AddItem adds to what is already stacked,
    // so ReInit empties the bike beforehand.
    const int firstbox = _pMgr ? _pMgr->cache.firstboxLevel : 1;
    m_moto->AddItem(ItemType::Box, firstbox - 1);
  } else {
    // The second argument removes every box, whatever the count of 1 says.
    m_moto->RemoveBoxItem(1, true);
  }
}

// Runs fn after the given scaled seconds unless the controller is gone by then. The timer is
// stored in `handle` so the caller can cancel it; without a timer manager fn never runs and the
// handle is left as it was.
void PlayerController::AfterDelay(float seconds, TimerHandle& handle,
                                  std::function<void(PlayerController&)> fn) {
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) return;
  eng::Ref<PlayerController> self(this);
  handle = TimerHandle(timers->Add(
      seconds,
      [self, fn = std::move(fn)] {
        if (self) fn(*self);
      },
      TimeType::Scaled));
}

// ---- what the parts do ----------------------------------------------------------------------

void PlayerController::SetBoosterBuff() { boost_.Start(); }

void PlayerController::CancelAllState() {
  // Cleared before the bike straightens, because the upright pose takes its pitch from the booster
  // state: 25 degrees with it, 0 without.
  booster = false;
  if (m_moto) m_moto->CancelTurnConer();
}

void PlayerController::PlayMotoEffect(bool flag_) { sound_.Play(flag_); }
void PlayerController::FirstBoxUpGradeEff() { effects_.PlayUpgrade(boxLevelUpEff.get()); }
void PlayerController::SpeedUpGradeEff() { effects_.PlayUpgrade(speedLevelUpEff.get()); }
void PlayerController::SetFinishCamera(eng::Transform* lookPoint_, eng::Transform* followPoint_) {
  cameras_.SetFinishCamera(lookPoint_, followPoint_);
}

void PlayerController::OnSkinFlush(int id_) { appearance_.LoadCharacter(id_, true); }
// The argument is not used: the bike follows the player's current motorbike skin.
void PlayerController::OnMotoSkinFlush(int id_) {
  (void)id_;
  appearance_.SetMoto();
}

// PlayerCollider also calls this for the finish line, just before it disables that trigger, if the
// finish glide has not begun.
void PlayerController::OnCollider(eng::Collider* other) { collisions_.OnEnter(other); }
void PlayerController::OnColliderExit(eng::Collider* other) { collisions_.OnExit(other); }
void PlayerController::Death() { lives_.Death(); }
void PlayerController::ColObstacleStop() { lives_.Halt(); }
void PlayerController::SetSavePoint() { lives_.SetSavePoint(); }
void PlayerController::OnRevive() { lives_.Revive(); }
// Stops only the pending revive timer; the sound timer is untouched.
void PlayerController::CancelTimeEvent() { _reviveTimer.Cancel(); }

// Called by PlayerCollider when the rider, not the bike, enters the auto-move trigger.
void PlayerController::AutoMoveToFinish() { finish_.Start(); }
eng::Routine PlayerController::MoveToEndPoint() { return finish_.MoveToEndPoint(); }
eng::Routine PlayerController::ContestMoveToEndPoint() { return finish_.ContestMoveToEndPoint(); }

// Eases in, slow at first and faster towards the end: from 0 to 10, a value of 0.5 gives about
// 2.93, while 0 and 1 give the two ends.
float PlayerController::Coserp(float start, float end, float value) {
  return eng::Mathf::Lerp(start, end, 1.f - std::cos(value * eng::Mathf::PI * 0.5f));
}

// All three axes use the same factor, so the path stays a straight line and only the pace is
// eased.
eng::Vec3 PlayerController::Coserp(const eng::Vec3& start, const eng::Vec3& end, float value) {
  return {Coserp(start.x, end.x, value), Coserp(start.y, end.y, value), Coserp(start.z, end.z, value)};
}

}  // namespace mc
