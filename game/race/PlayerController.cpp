#include "game/race/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/camera/CameraBrain.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/GlobalConfigContainer.h"
#include "game/config/MotoSkinConfigContainer.h"
#include "game/config/SkinConfigContainer.h"
#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/Tags.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/BattleManager.h"
#include "game/race/IHazardLife.h"
#include "game/race/RaceHooks.h"
#include "game/race/StageManager.h"
#include "game/save/PlayerManager.h"

namespace mc {
namespace {

eng::Vec3 Flat(eng::Vec3 p) {
  p.y = 0.f;
  return p;
}

}  // namespace

void PlayerController::Reflect(eng::TypeBuilder<PlayerController>& b) {
  b.Field("m_plusSpeedTime", &PlayerController::m_plusSpeedTime)
      .Field("m_moveSpeed", &PlayerController::m_moveSpeed)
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

float PlayerController::FullSpeed() const {
  const int speedLevel = _pMgr ? _pMgr->cache.speedLevel : 1;
  return m_moveSpeed * (1.f + Global::PlusSpeedPct * static_cast<float>(speedLevel - 1)) * (booster ? 1.3f : 1.f);
}

float PlayerController::BoosterTime() const {
  // Without the global table a booster would end the frame it starts.
  return globalConfig ? globalConfig->BoosterTime : 3.f;
}

// ---- lifecycle ------------------------------------------------------------------------------

void PlayerController::OnCreate() {
  current_ = this;
  GameManager* gm = GameManager::Instance();
  _pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  if (ConfigManager* cm = ConfigManager::Instance()) {
    globalConfig = cm->GetContainer<GlobalConfigContainer>()->GetDataBean(1);
    skinConfig = cm->GetContainer<SkinConfigContainer>();
    motoSkinConfig = cm->GetContainer<MotoSkinConfigContainer>();
  }
  brakeRoot_ = world()->CreateObject("BrakeEffect");
  brakeFree_.reserve(10);
  brakeAll_.reserve(10);
  if (gm && gm->playerInput) input = dynamic_cast<TouchInputController*>(gm->playerInput.get());
  InputEventOffOrOn(true);
  if (input) input->PressEvent.Subscribe(this, [this] { OnPress(); });
  if (_pMgr) {
    _pMgr->SkinChangeEvent.Subscribe(this, [this](int id) { OnSkinFlush(id); });
    _pMgr->MotoSkinChangeEvent.Subscribe(this, [this](int id) { OnMotoSkinFlush(id); });
    _pMgr->AdsReviveEvent.Subscribe(this, [this] { OnRevive(); });
  }
  for (auto* eff : {boxLevelUpEff.get(), speedLevelUpEff.get()})
    if (eff) eff->gameObject()->SetActive(false);
  for (auto* eff : {Shield.get(), boxLevelUpEff.get(), speedLevelUpEff.get()})
    if (eff) eff->Prepare();
}

void PlayerController::OnFirstFrame() {
  isMove = false;
  if (m_Camera) m_Camera->SetEnabled(true);
  isReading = true;
  clickStartGame = booster = stop = contestStart = testTickIsOver = false;
  life = true;
  SetMoto();
  moveIndex = 0;
  plusSpeedTimer = 0.f;
  saveIndex = 0;
  boosterTimer = BoosterTime();
  moveVel = eng::Vector3::zero;
  savePoint = eng::Vector3::zero;
  freeReviveNum = adsReviveNum = 1;
  SetCameras();
  LoadStartCargo();
}

void PlayerController::OnDestroyed() {
  StopAllRoutines();
  InputEventOffOrOn(false);
  if (input) input->PressEvent.Unsubscribe(this);
  GameManager* gm = GameManager::RawInstance();
  if (PlayerManager* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) {
    pm->SkinChangeEvent.Unsubscribe(this);
    pm->MotoSkinChangeEvent.Unsubscribe(this);
    pm->AdsReviveEvent.Unsubscribe(this);
  }
  if (m_moto) {
    m_moto->ColliderEvent.Unsubscribe(this);
    m_moto->ColliderExitEvent.Unsubscribe(this);
  }
  _audioTime.Cancel();
  _reviveTimer.Cancel();
  if (brakeRoot_) world()->Destroy(brakeRoot_.get());
}

void PlayerController::InputEventOffOrOn(bool flag_) {
  if (!input) return;
  if (flag_) {
    input->ClickDownOrUpEvent.Subscribe(
        this, [this](bool press, eng::Vec2 pos, bool isUI) { OnStartAndMove(press, pos, isUI); });
  } else {
    input->ClickDownOrUpEvent.Unsubscribe(this);
  }
}

// ---- the frame ------------------------------------------------------------------------------

void PlayerController::OnUpdate() {
  const float dt = eng::Time::deltaTime();
  if (booster) {
    boosterTimer -= dt;
    if (boosterTimer <= 0.f) {
      booster = false;
      boosterTimer = BoosterTime();
    }
  }
  const bool contestWaiting = RaceHooks::CurStageType() == StageType::Contest && !testTickIsOver;
  if (!(contestWaiting || autoMove || !life || stop)) {
    if (isMove || booster) {
      plusSpeedTimer = std::min(plusSpeedTimer + dt, m_plusSpeedTime);
      MoveStep();
    } else if (plusSpeedTimer > 0.f) {
      plusSpeedTimer = std::max(plusSpeedTimer - dt, 0.f);
      MoveStep();
    }
  }
  if (curBrakeEffect && curBrakeOut_ && curBrakeEffect->IsAlive() && !isMove && life && brakePoint)
    curBrakeEffect->transform()->SetPosition(brakePoint->position());
}

void PlayerController::MoveStep() {
  if (navPoints.empty()) {
    StageManager* stage = RaceHooks::CurStage();
    if (!stage) {
      navPoints.clear();
      return;
    }
    navPoints = stage->GetNavPoints();
    if (navPoints.empty()) return;
  }
  const int last = static_cast<int>(navPoints.size()) - 1;
  moveIndex = std::clamp(moveIndex, 0, last);
  eng::Transform* t = transform();
  eng::Vec3 target = Flat(navPoints[static_cast<size_t>(moveIndex)]);
  if (eng::Vector3::Distance(t->position(), target) < 2.f) {
    moveIndex = std::min(moveIndex + 2, last);
    target = Flat(navPoints[static_cast<size_t>(moveIndex)]);
  }
  const eng::Quat before = t->rotation();
  if (glm::length(target - t->position()) > 1e-5f) t->LookAt(target);
  if (m_moto) {
    // Past the last point there is no next one to tell the corner's side by: ride it straight.
    if (eng::Quaternion::Angle(t->rotation(), before) > 5.f && moveIndex + 1 <= last) {
      const eng::Vec3 next = Flat(navPoints[static_cast<size_t>(moveIndex + 1)]);
      const bool right = glm::cross(t->forward(), next - t->position()).y >= 0.f;
      m_moto->TurnCorner(right);
    } else {
      m_moto->TurnConerToForward();
    }
  }
  const float f = SpeedFraction();
  moveVel = eng::Vector3::forward * f;
  const float v = glm::length(moveVel * FullSpeed());
  const float d = eng::Vector3::Distance(t->position(), target);
  if (d <= 1e-6f) return;
  t->SetPosition(eng::Vector3::Lerp(t->position(), target, eng::Time::deltaTime() * v / d));
}

// ---- input ----------------------------------------------------------------------------------

void PlayerController::OnStartAndMove(bool press_, eng::Vec2 pos_, bool isUI_) {
  (void)pos_;
  if (!life || isUI_ || isReading) return;
  if (press_) {
    if (!clickStartGame && RaceHooks::CurStageType() != StageType::Contest) {
      RaceHooks::GameStart();
      clickStartGame = true;
    }
    isMove = true;
    pressTime = eng::Time::time();
    if (m_moto) m_moto->StartAndStop(true);
    IsMoveingEvent.Raise(true);
  } else if (isMove) {
    isMove = false;
    if (m_moto) m_moto->StartAndStop(false);
    if (!booster) {
      if (eng::ParticleSystem* ps = TakeBrakeEffect()) {
        curBrakeEffect = ps;
        curBrakeOut_ = true;
        if (brakePoint) ps->transform()->SetPosition(brakePoint->position());
        ps->Play();
      }
    }
  }
  if (!stop && !autoMove) PlayMotoEffect(press_);
}

void PlayerController::OnPress() {
  if (RaceHooks::CurStageType() != StageType::Contest || RaceHooks::ContestReading() || contestStart) return;
  contestStart = true;
  RaceHooks::PlaySound("game-start-countdown-SBA");
  eng::Ref<PlayerController> self(this);
  RaceHooks::ContestStartTicking([self] {
    if (!self) return;
    self->testTickIsOver = true;
    self->startTime = eng::Time::time();
    if (self->m_Camera) self->m_Camera->SetEnabled(true);
    if (self->contestCamera) self->contestCamera->SetEnabled(false);
    if (self->startBoosterNum > 0 || self->startTime - self->pressTime < 0.5f) self->SetBoosterBuff();
  });
}

// ---- booster --------------------------------------------------------------------------------

void PlayerController::SetBoosterBuff() {
  if (booster) return;
  booster = true;
  if (Shield) {
    Shield->gameObject()->SetActive(true);
    Shield->Play();
  }
  PlayerBoosterEvent.Raise();
  if (m_moto) {
    eng::Tweens::MoveY(m_moto->transform(), 0.2f, 0.1f);
    eng::Ref<PlayerController> self(this);
    eng::Tweens::LocalRotate(m_moto->transform(), eng::Vec3(25.f, -180.f, 0.f), 0.3f).OnComplete([self] {
      if (self) self->StartRoutine(self->BoosterBuffOver());
    });
  }
  RaceHooks::PlaySound("speed");
  RaceHooks::PlaySound("boost-SBA");
}

eng::Routine PlayerController::BoosterBuffOver() {
  while (booster) co_await eng::WaitFrame{};
  if (Shield) {
    Shield->gameObject()->SetActive(false);
    Shield->Stop();
  }
  if (m_moto) {
    eng::Tweens::MoveY(m_moto->transform(), 0.f, 0.1f);
    eng::Tweens::LocalRotate(m_moto->transform(), eng::Vec3(0.f, -180.f, 0.f), 0.3f);
  }
}

void PlayerController::CancelAllState() {
  booster = false;
  if (m_moto) m_moto->CancelTurnConer();
}

// ---- engine sound ---------------------------------------------------------------------------

void PlayerController::PlayMotoEffect(bool flag_) {
  if (!effectAudio) return;
  effectAudio->loop = false;
  auto clip = [this](size_t i) { return i < audioClips.size() ? audioClips[i].get() : nullptr; };
  if (flag_) {
    _audioTime.Cancel();
    eng::AudioClip* pull = clip(1);
    effectAudio->clip = pull;
    if (pull) effectAudio->Play();
    _audioFired = false;
    eng::Ref<PlayerController> self(this);
    _audioTime = TimerHandle(TimerEventMgr::Instance()->Add(
        pull ? pull->length() : 0.f,
        [self] {
          if (!self) return;
          self->_audioFired = true;
          if (!self->effectAudio) return;
          self->effectAudio->clip = self->audioClips.empty() ? nullptr : self->audioClips[0].get();
          self->effectAudio->loop = true;
          if (self->effectAudio->clip) self->effectAudio->Play();
        },
        TimeType::Scaled));
  } else if (_audioTime.Held()) {
    // A fired timer is never cancelled: its object may already serve another event.
    if (!_audioFired) _audioTime.Cancel();
    _audioTime.Drop();
    effectAudio->clip = clip(2);
    if (effectAudio->clip) effectAudio->Play();
  }
}

// ---- skins ----------------------------------------------------------------------------------

void PlayerController::SetMoto() {
  if (m_moto) {
    m_moto->ColliderEvent.Unsubscribe(this);
    m_moto->ColliderExitEvent.Unsubscribe(this);
    world()->Destroy(m_moto->gameObject());
    m_moto = nullptr;
  }
  const int motoId = _pMgr ? _pMgr->cache.curMotoSkinId : 1;
  eng::SceneObject* bike = RaceHooks::GetMotoSkinObj(motoId);
  m_moto = bike ? bike->GetComponent<MotoScript>() : nullptr;
  if (!m_moto) {
    LogUtils::LogErrorFormat("PlayerController: no motorbike for skin {0}", motoId);
    if (bike) world()->Destroy(bike);
    return;
  }
  bike->transform()->SetParent(transform(), false);
  LoadCharacter(_pMgr ? _pMgr->cache.curSkinId : 1, false);
  m_moto->Reset();
  m_moto->SetCharaData(contestCharaData);
  m_moto->ColliderEvent.Subscribe(this, [this](eng::Collider* c) { OnCollider(c); });
  m_moto->ColliderExitEvent.Subscribe(this, [this](eng::Collider* c) { OnColliderExit(c); });
  brakePoint = m_moto->brakePoint;
}

void PlayerController::LoadCharacter(int skinId, bool reportNull) {
  const SkinConfigBean* row = skinConfig ? skinConfig->GetById(skinId) : nullptr;
  if (!row) {
    LogUtils::LogErrorFormat("PlayerController: no character skin {0}", skinId);
    return;
  }
  eng::Ref<PlayerController> self(this);
  ResourceManager::Instance()->CreatInstanceAsync(
      row->prefabName,
      [self, reportNull](eng::SceneObject* obj, const std::any&) {
        if (!obj) {
          if (reportNull) LogUtils::LogError("PlayerController: skin obj is null");
          return;
        }
        // The bike may have been replaced while the body was loading.
        if (!self || !self->m_moto) {
          eng::Destroy(obj);
          return;
        }
        self->m_moto->SetDriver(obj);
      },
      nullptr);
}

void PlayerController::OnSkinFlush(int id_) { LoadCharacter(id_, true); }

void PlayerController::OnMotoSkinFlush(int id_) {
  (void)id_;
  SetMoto();
}

// ---- races ----------------------------------------------------------------------------------

void PlayerController::SetData(const eng::Vec3& startPos_, const std::vector<eng::Vec3>& navPoints_) {
  transform()->SetPosition(startPos_);
  navPoints = navPoints_;
}

void PlayerController::SetData(StageManager* data_) {
  if (!data_) return;
  contestCharaData = data_->GetPointsById(1);
  if (!contestCharaData) return;
  transform()->SetPosition(contestCharaData->spawnPoint);
  navPoints = contestCharaData->points ? *contestCharaData->points : std::vector<eng::Vec3>{};
  contestCharaData->isPlayer = true;
  if (_pMgr) contestCharaData->name = _pMgr->cache.PlayerName;
  if (m_moto) m_moto->SetCharaData(contestCharaData);
}

void PlayerController::ResetContest() {
  contestStart = false;
  testTickIsOver = false;
  if (contestCharaData) transform()->SetPosition(contestCharaData->spawnPoint);
  FaceNavPoint(moveIndex + 5);
}

void PlayerController::LoadStartCargo() {
  if (!m_moto) return;
  if (RaceHooks::CurStageType() == StageType::Normal) {
    const int firstbox = _pMgr ? _pMgr->cache.firstboxLevel : 1;
    m_moto->AddItem(ItemType::Box, firstbox - 1);
  } else {
    m_moto->RemoveBoxItem(1, true);
  }
}

void PlayerController::ReInit(bool newgame_) {
  StopAllRoutines();
  IsMoveingEvent.Clear();
  isMove = autoMove = booster = win = false;
  life = true;
  if (curBrakeEffect && curBrakeOut_) PutBrakeEffect(curBrakeEffect.get());
  plusSpeedTimer = 0.f;
  boosterTimer = BoosterTime();
  if (m_moto) m_moto->Reset();
  if (newgame_) {
    clickStartGame = false;
    _reviveTimer.Cancel();
    _reviveTimer.Drop();
    // The last race's finish outcome must not land on the new one.
    finishTimer_.Cancel();
    finishTimer_.Drop();
    moveIndex = 0;
    freeReviveNum = 1;
    adsReviveNum = 1;
    LoadStartCargo();
    if (RaceHooks::CurStageType() != StageType::Contest && !navPoints.empty())
      transform()->SetLocalPosition(Flat(navPoints.front()));
    SetCameras();
  } else {
    transform()->SetLocalPosition(savePoint);
    moveIndex = saveIndex;
  }
  FaceNavPoint(moveIndex + 5);
  Global::SetGameTime(1.f);
  CancelAllState();
}

void PlayerController::FaceNavPoint(int index) {
  if (navPoints.empty()) return;
  const int i = std::clamp(index, 0, static_cast<int>(navPoints.size()) - 1);
  const eng::Vec3 target = Flat(navPoints[static_cast<size_t>(i)]);
  if (glm::length(target - transform()->position()) > 1e-5f) transform()->LookAt(target);
}

void PlayerController::SetCameras() {
  const bool contest = RaceHooks::CurStageType() == StageType::Contest;
  if (contestCamera) contestCamera->SetEnabled(contest);
  if (m_Camera) m_Camera->SetEnabled(!contest);
}

void PlayerController::OnRevive() {
  ReInit(false);
  if (m_moto) m_moto->AddItem(ItemType::Box, 5);
}

// ---- collisions ---------------------------------------------------------------------------

void PlayerController::Vibrate() {
  if (_pMgr && _pMgr->cache.shockSwitch) RaceHooks::Vibrate();
}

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

void PlayerController::OnCollider(eng::Collider* other) {
  if (!other) return;
  eng::SceneObject* o = other->gameObject();
  const eng::Vec3 itemPoint =
      m_moto && m_moto->itemPoint ? m_moto->itemPoint->position() : transform()->position();
  if (o->CompareTag(Tags::BoxItem)) {
    other->SetEnabled(false);
    if (m_moto) m_moto->AddItem(ItemType::Box, 1);
    RaceHooks::PlaySound("ChestOpen");
    o->SetActive(false);
  } else if (o->CompareTag(Tags::GetBoxPoint)) {
    other->SetEnabled(false);
  } else if (o->CompareTag(Tags::FinishTag)) {
    if (autoMove) return;
    CancelAllState();
    AutoMoveToFinish();
    if (m_moto) {
      const int n = m_moto->RemoveBoxItem(1, true);
      m_moto->AddItem(ItemType::Money, n);
      if (m_moto->HasMoney()) RaceHooks::PlayEffect(Global::EFF_MONEY_EXPLOSION, itemPoint, 1, 0.f);
    }
  } else if (o->CompareTag(Tags::Enemy)) {
    if (booster || !life) return;
    if (m_moto) m_moto->Crash(o->transform()->position() - transform()->position());
    Death();
    Vibrate();
    RaceHooks::PlaySound("crash-metal");
  } else if (o->CompareTag(Tags::MoneySmall)) {
    other->SetEnabled(false);
    if (m_moto) m_moto->AddItem(ItemType::Money_Small, 4);
    o->SetActive(false);
    RaceHooks::PlaySound(Global::SMALL_MONEY_AUDIO_EFF);
  } else if (o->CompareTag(Tags::MoneyBall)) {
    other->SetEnabled(false);
    if (m_moto) m_moto->AddItem(ItemType::Money, 2);
    RaceHooks::PlaySound("CoinsSFX");
    RaceHooks::PlayEffect(Global::EFF_MONEY_EXPLOSION, itemPoint, 1, 0.f);
    o->SetActive(false);
  } else if (o->CompareTag(Tags::ObstacleTag)) {
    other->SetEnabled(false);
    o->SendMessage("Collider");
    // Knocked cargo never flies forward, and at least a little backward.
    const eng::Vec3 d = glm::max(eng::Vec3(-1.f, 0.f, 0.f), moveVel);
    if (!booster) {
      ColObstacleStop();
      if (m_moto) m_moto->ItemDown(3, d);
      Vibrate();
    }
  } else if (o->CompareTag(Tags::NpcChara)) {
    other->SetEnabled(false);
    HitLivingHazard(other, false);
  } else if (o->CompareTag(Tags::Animal)) {
    HitLivingHazard(other, true);
  } else if (o->CompareTag(Tags::Zone4Ball)) {
    HitLivingHazard(other, false);
  } else if (o->CompareTag(Tags::AnimalArea)) {
    other->SetEnabled(false);
    o->SendMessage("StopLoop");
  } else if (o->CompareTag(Tags::Zone4Plank)) {
    // The booster does not carry the bike over a missing plank.
    if (!life) return;
    if (m_moto) m_moto->Crash(-transform()->up());
    Death();
    Vibrate();
  }
}

void PlayerController::HitLivingHazard(eng::Collider* other, bool solidAfter) {
  eng::SceneObject* o = other->gameObject();
  const IHazardLife* hazard = o->GetComponent<IHazardLife>();
  if (!hazard)
    LogUtils::LogErrorFormat("PlayerController: '{0}' is tagged {1} but has no hazard component", o->name,
                             o->tag);
  const bool alive = hazard && hazard->IsLife();
  o->SendMessage("Dead", moveVel);
  if (solidAfter) other->isTrigger = false;
  if (!alive || booster) return;
  ColObstacleStop();
  const eng::Vec3 away = o->transform()->position() - transform()->position();
  const float len = glm::length(away);
  if (m_moto) m_moto->ItemDown(3, len > 1e-6f ? away / len : eng::Vec3(0.f));
  Vibrate();
}

void PlayerController::OnColliderExit(eng::Collider* other) {
  if (!other) return;
  eng::SceneObject* o = other->gameObject();
  if (o->CompareTag(Tags::Booster)) {
    if (!booster && isMove && SpeedFraction() >= 0.25f) SetBoosterBuff();
  } else if (o->CompareTag(Tags::Zone4Plank)) {
    o->SendMessage("Up");
  }
}

void PlayerController::ColObstacleStop() {
  moveVel = eng::Vector3::zero;
  stop = true;
  plusSpeedTimer = 0.f;
  PlayMotoEffect(false);
  stopTimer_.Cancel();
  AfterDelay(0.5f, stopTimer_, [](PlayerController& self) {
    self.stop = false;
    if (self.isMove) self.PlayMotoEffect(true);
  });
}

void PlayerController::SetSavePoint() {
  // Before the fifteenth point there is nothing 15 behind: the route's start serves.
  saveIndex = std::max(moveIndex - 15, 0);
  if (navPoints.empty()) {
    saveIndex = 0;
    savePoint = Flat(transform()->localPosition());
    return;
  }
  saveIndex = std::min(saveIndex, static_cast<int>(navPoints.size()) - 1);
  savePoint = Flat(navPoints[static_cast<size_t>(saveIndex)]);
}

void PlayerController::Death() {
  SetSavePoint();
  life = false;
  isMove = false;
  moveVel = eng::Vector3::zero;
  if (effectAudio) effectAudio->Stop();
  if (!_audioFired) _audioTime.Cancel();
  _audioTime.Drop();
  _reviveTimer.Cancel();
  _reviveTimer.Drop();
  if (RaceHooks::CurStageType() == StageType::Contest) {
    AfterDelay(2.f, _reviveTimer, [](PlayerController& self) { self.ReInit(false); });
    return;
  }
  if (freeReviveNum > 0) {
    freeReviveNum -= 1;
    AfterDelay(2.f, _reviveTimer, [](PlayerController& self) { self.ReInit(false); });
  } else if (adsReviveNum > 0) {
    adsReviveNum -= 1;
    if (_pMgr) _pMgr->DeathAdsLife();
  } else {
    AfterDelay(2.f, _reviveTimer, [](PlayerController&) {
      RaceHooks::PlaySound("lose");
      if (BattleManager* b = BattleManager::RawInstance()) b->GameOver(true);
    });
  }
}

void PlayerController::CancelTimeEvent() { _reviveTimer.Cancel(); }

void PlayerController::AutoMoveToFinish() {
  moveVel = eng::Vector3::zero;
  if (autoMove) return;
  if (RaceHooks::CurStageType() == StageType::Contest) {
    StartRoutine(ContestMoveToEndPoint());
  } else {
    StartRoutine(MoveToEndPoint());
  }
}

eng::Routine PlayerController::MoveToEndPoint() {
  autoMove = true;
  PlayMotoEffect(false);
  StageManager* stage = RaceHooks::CurStage();
  eng::Ref<FinishModule> finish = stage ? stage->finish.get() : nullptr;
  const eng::Vec3 s = transform()->position();
  const eng::Vec3 e = finish && finish->endPoint ? finish->endPoint->position() : s;
  const float d = m_moveSpeed > 0.f ? glm::length(e - s) / m_moveSpeed : 0.f;
  for (float t = 0.f; t < d;) {
    t += eng::Time::deltaTime();
    transform()->SetPosition(eng::Vector3::Lerp(s, e, std::clamp(t / d, 0.f, 1.f)));
    co_await eng::WaitFrame{};
  }
  if (!finish) {
    LogUtils::LogError("PlayerController: the stage has no finish");
    co_return;
  }
  finish->FinishResultStart(m_moto ? m_moto->GetMoneyItem() : std::vector<Item*>{});
  finish->FinishCameraEnable();
}

eng::Routine PlayerController::ContestMoveToEndPoint() {
  autoMove = true;
  PlayMotoEffect(false);
  RaceHooks::PlaySound("applause-group-SBA");
  BattleManager* flow = BattleManager::RawInstance();
  const int rank = flow ? flow->GetRanking(contestCharaData) : 1;
  const int race = flow ? flow->CurRace() : 1;
  RaceHooks& h = RaceHooks::Get();
  if (h.contestFinishCameraEnable) h.contestFinishCameraEnable(transform());
  eng::Ref<eng::CameraBrain> brain(world()->FindObjectOfType<eng::CameraBrain>());
  if (brain) brain->updateMethod = eng::BrainUpdateMethod::FixedUpdate;
  eng::Transform* end = h.contestEndPoint ? h.contestEndPoint(rank) : nullptr;
  const eng::Vec3 s = transform()->position();
  const eng::Vec3 e = end ? Flat(end->position()) : s;
  const float d = m_moveSpeed > 0.f ? glm::length(e - s) / m_moveSpeed : 0.f;
  for (float t = 0.f; t < d;) {
    co_await eng::WaitPhysicsStep{};
    t += eng::Time::fixedDeltaTime();
    transform()->SetPosition(eng::Vector3::Lerp(s, e, std::clamp(t / d, 0.f, 1.f)));
  }
  auto gameFinish = [](PlayerController&) {
    if (BattleManager* b = BattleManager::RawInstance()) b->GameFinish();
  };
  if (rank > 4 - race) {
    AfterDelay(1.5f, finishTimer_, [](PlayerController&) {
      if (BattleManager* b = BattleManager::RawInstance()) b->GameOver(true);
    });
  } else if (rank == 1) {
    // Without the contest finish's champion camera the win still comes after 2 s.
    if (!(h.contestSetChampionPoint && h.contestSetChampionPoint()))
      AfterDelay(2.f, finishTimer_, gameFinish);
  } else {
    AfterDelay(2.f, finishTimer_, gameFinish);
  }
  if (brain) brain->updateMethod = eng::BrainUpdateMethod::LateUpdate;
}

// ---- effects --------------------------------------------------------------------------------

eng::ParticleSystem* PlayerController::TakeBrakeEffect() {
  while (!brakeFree_.empty()) {
    eng::Ref<eng::ParticleSystem> ps = brakeFree_.back();
    brakeFree_.pop_back();
    if (ps) {
      ps->gameObject()->SetActive(true);
      return ps.get();
    }
  }
  if (!brakeLine || !brakeRoot_) return nullptr;
  eng::SceneObject* copy = world()->Instantiate(brakeLine->gameObject(), brakeRoot_->transform());
  auto* ps = copy ? copy->GetComponent<eng::ParticleSystem>() : nullptr;
  if (!ps) return nullptr;
  copy->SetActive(true);
  ps->OnStopped.Subscribe(this, [this](eng::ParticleSystem& stopped) { PutBrakeEffect(&stopped); });
  brakeAll_.emplace_back(ps);
  return ps;
}

void PlayerController::PutBrakeEffect(eng::ParticleSystem* ps) {
  if (!ps) return;
  for (auto& f : brakeFree_)
    if (f.get() == ps) return;  // already back
  if (ps == curBrakeEffect.get()) curBrakeOut_ = false;
  ps->Clear();
  ps->gameObject()->SetActive(false);
  brakeFree_.emplace_back(ps);
}

void PlayerController::PlayUpgradeEffect(eng::ParticleSystem* ps) {
  if (!ps) return;
  ps->gameObject()->SetActive(true);
  ps->transform()->SetPosition(transform()->position() + eng::Vec3(0.f, 0.5f, 0.f));
  ps->Play();
  ps->OnStopped.Subscribe(this, [](eng::ParticleSystem& stopped) {
    stopped.Clear();
    stopped.gameObject()->SetActive(false);
  });
}

void PlayerController::FirstBoxUpGradeEff() { PlayUpgradeEffect(boxLevelUpEff.get()); }
void PlayerController::SpeedUpGradeEff() { PlayUpgradeEffect(speedLevelUpEff.get()); }

void PlayerController::SetFinishCamera(eng::Transform* lookPoint_, eng::Transform* followPoint_) {
  if (!m_Camera) return;
  m_Camera->lookAt = lookPoint_;
  m_Camera->follow = followPoint_;
}

float PlayerController::Coserp(float start, float end, float value) {
  return eng::Mathf::Lerp(start, end, 1.f - std::cos(value * eng::Mathf::PI * 0.5f));
}

eng::Vec3 PlayerController::Coserp(const eng::Vec3& start, const eng::Vec3& end, float value) {
  return {Coserp(start.x, end.x, value), Coserp(start.y, end.y, value), Coserp(start.z, end.z, value)};
}

}  // namespace mc
