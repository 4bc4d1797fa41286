/*
 * Creates and drives one computer rider. Creation gives it a bike and requests a driver; SetAiData
 * then supplies a lane, a name and a speed, and AiLogic advances it along the lane's points each
 * frame. Contacts arrive through the bike's ColliderEvent and switch the flags that gate movement:
 * `stop` for a halt, `life` for a death, `isFinish` for the finish. Timers lift the first two,
 * while a routine takes over the position after the finish. On later races SetAiData has to come
 * before Reset, which places the rider on the new lane's spawn point.
 */
#include "game/contest/AiBase.h"

#include <algorithm>
#include <any>

#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/MotoSkinConfigContainer.h"
#include "game/config/SkinConfigContainer.h"
#include "game/contest/AiManager.h"
#include "game/contest/ContestCharaUI.h"
#include "game/contest/ContestFinishModule.h"
#include "game/core/GameManager.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/Tags.h"
#include "game/core/TimeManager.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/BattleManager.h"
#include "game/race/ContestRanking.h"
#include "game/race/RaceHooks.h"
#include "game/race/RiderMovement.h"
#include "game/save/PlayerManager.h"

namespace mc {
namespace {

eng::Vec3 Flat(const eng::Vec3& p) { return RiderMovement::Flat(p); }

// Without a game manager or player record the answer is 1, which limits riders to the two easier
// types.
int PlayerRaceLevel() {
  GameManager* gm = GameManager::RawInstance();
  PlayerManager* pm = gm ? gm->GetManager<PlayerManager>() : nullptr;
  return pm ? pm->cache.RaceLevel : 1;
}

}  // namespace

void AiBase::Reflect(eng::TypeBuilder<AiBase>& b) {
  b.Field("charaUI", &AiBase::charaUI)
      .Field("m_plusSpeedTime", &AiBase::m_plusSpeedTime)
      .Field("speedScale", &AiBase::speedScale);
}

float AiBase::GetSpeed(int index_) {
  switch (static_cast<AIType>(index_)) {
    case AIType::easy: return 0.8f;
    case AIType::normal: return 1.f;
    case AIType::hard: return 1.25f;
    case AIType::veryhard: return 1.5f;
  }
  return 1.f;
}

// ---- creation -------------------------------------------------------------------------------

void AiBase::OnCreate() {
  aiMgr = AiManager::RawInstance();
  btlMgr = BattleManager::RawInstance();
  if (ConfigManager* cm = ConfigManager::Instance()) skinConfig = cm->GetContainer<SkinConfigContainer>();
  // The bike comes first: ReInit resets it, and the collision subscription below needs it.
  MakeMoto();
  LoadDriver();
  ReInit();
  if (moto) moto->ColliderEvent.Subscribe(this, [this](eng::Collider* c) { OnCollider(c); });
}

void AiBase::MakeMoto() {
  eng::SceneObject* bike = btlMgr ? btlMgr->GetRandomMotoObj() : nullptr;
  if (!bike) {
    // Without the race flow's templates the skin rows name them.
    ConfigManager* cm = ConfigManager::Instance();
    const auto* rows = cm ? cm->GetContainer<MotoSkinConfigContainer>() : nullptr;
    const int n = rows && !rows->dataList.empty() ? static_cast<int>(rows->dataList.size()) : 1;
    // The upper bound is exclusive, so three rows give skin numbers 1 to 3; without rows the
    // number is 1.
    bike = RaceHooks::GetMotoSkinObj(world()->random().Range(1, n + 1));
  }
  moto = bike ? bike->GetComponent<MotoScript>() : nullptr;
  if (!moto) {
    LogUtils::LogError("AiBase: no motorbike for a computer rider");
    if (bike) world()->Destroy(bike);
    return;
  }
  bike->transform()->SetParent(transform(), false);
}

void AiBase::LoadDriver() {
  const SkinConfigBean* row = skinConfig ? skinConfig->GetRandomCard() : nullptr;
  ResourceManager* res = ResourceManager::RawInstance();
  if (!row || !res) return;
  // The load may end after this rider is gone, so the callback holds a Ref it can test instead of
  // a bare `this`. A driver arriving with no rider or bike to take it is destroyed, or it would
  // stay in the scene unowned.
  eng::Ref<AiBase> self(this);
  res->CreatInstanceAsync(
      row->prefabName,
      [self](eng::SceneObject* obj, const std::any&) {
        // A failed load leaves the bike without a driver.
        if (!obj) return;
        if (!self || !self->moto) {
          eng::Destroy(obj);
          return;
        }
        self->moto->SetDriver(obj);
        self->chara = self->moto->charaObj;
      },
      nullptr);
}

void AiBase::OnDestroyed() {
  ClearTimeEvent();
  stopTimer_.Cancel();
  if (moto) moto->ColliderEvent.Unsubscribe(this);
}

// ---- a race ---------------------------------------------------------------------------------

void AiBase::SetAiData(std::shared_ptr<CharaPointRegister> pointData_) {
  pointData = std::move(pointData_);
  if (!pointData) return;
  navPoints = pointData->points ? *pointData->points : std::vector<eng::Vec3>{};
  pointData->isPlayer = false;
  pointData->name = aiMgr ? aiMgr->GetRandomName(this) : std::string();
  if (charaUI) charaUI->SetData(pointData->name);
  // A player in the first race level meets only the two easier types.
  const int types = PlayerRaceLevel() == 1 ? 2 : 4;
  aiType = static_cast<AIType>(world()->random().Range(0, types));
  if (moto) moto->SetCharaData(pointData);
  // A `hard` rider with speedScale 0.5 gets 1.25 * 20 * 0.5 = 12.5 units a second.
  moveSpeed = GetSpeed(static_cast<int>(aiType)) * DefaultSpeed * speedScale;
}

void AiBase::AiLogic() {
  if (!stop) Move();
}

void AiBase::Move() {
  if (!life || isFinish || navPoints.empty()) return;
  const float dt = TimeManager::FrameStep();
  plusSpeedTimer = std::min(plusSpeedTimer + dt, m_plusSpeedTime);
  eng::Transform* t = transform();
  const eng::Vec3 pos = t->position();
  const int last = static_cast<int>(navPoints.size()) - 1;
  moveIndex = std::clamp(moveIndex, 0, last);
  const eng::Vec3 heading = Flat(navPoints[static_cast<size_t>(moveIndex)]);
  eng::Vec3 target = heading;
  // With the last index 8, a rider reaching point 5 heads for 7, and one reaching point 7 is held
  // at 8.
  if (eng::Vector3::Distance(pos, target) < ReachDistance) {
    moveIndex = std::min(moveIndex + TargetJump, last);
    target = Flat(navPoints[static_cast<size_t>(moveIndex)]);
  }
  if (glm::length(target - pos) > 1e-5f) t->LookAt(target);
  // Half a second into a one-second ramp gives 0.5, so a full speed of 20 becomes 10. A ramp time
  // of zero means full speed at once and avoids the division.
  const float ramp = m_plusSpeedTime > 0.f ? plusSpeedTimer / m_plusSpeedTime : 1.f;
  const eng::Vec3 dir = heading - pos;
  const float len = glm::length(dir);
  moveVel = len > 1e-5f ? dir / len * ramp : eng::Vector3::zero;
  const float speed = glm::length(moveVel * moveSpeed);
  const float d = eng::Vector3::Distance(pos, target);
  if (d <= 1e-6f) return;
  // Lerp takes a share of the remaining way: at speed 20, a step of 0.02 s covers 0.4 units, or
  // 0.1 of a distance of 4. The cap at 1 keeps a long frame from overshooting the target.
  t->SetPosition(eng::Vector3::Lerp(pos, target, std::min(dt * speed / d, 1.f)));
}

void AiBase::OnCollider(eng::Collider* other) {
  if (!other) return;
  eng::SceneObject* o = other->gameObject();
  if (o->CompareTag(Tags::SavePoint)) SetSavePoint();
  if (o->CompareTag(Tags::FinishTag)) {
    // A second touch of the finish must not start a second glide.
    if (isFinish) return;
    AutoMoveToFinish();
  }
  // The `life` test keeps further contacts of a dead rider from calling Death again, which would
  // restart the revive delay.
  if (o->CompareTag(Tags::Enemy) && life) {
    if (moto) moto->Crash(o->transform()->position() - transform()->position());
    Death();
  }
  if (o->CompareTag(Tags::ObstacleTag)) {
    // Disabled before the halt, so that the same obstacle does not stop the rider again when it
    // moves on.
    other->SetEnabled(false);
    o->SendMessage("Collider");
    ColObstacleStop();
  }
}

// Stores the place and index that ReInit returns to. A rider heading for point 40 gets point 25;
// one heading for point 6 gets point 0.
void AiBase::SetSavePoint() {
  if (navPoints.empty()) {
    saveIndex = 0;
    savePoint = Flat(transform()->position());
    return;
  }
  // Before the fifteenth point there is nothing 15 behind: the lane's start serves.
  saveIndex = std::clamp(moveIndex - PointsBack, 0, static_cast<int>(navPoints.size()) - 1);
  savePoint = Flat(navPoints[static_cast<size_t>(saveIndex)]);
}

void AiBase::ColObstacleStop() {
  moveVel = eng::Vector3::zero;
  plusSpeedTimer = 0.f;
  stop = true;
  // A new hit restarts the halt. With a second obstacle 0.3 s after the first, the old timer would
  // otherwise release the rider at 0.5 s instead of 0.8 s.
  stopTimer_.Cancel();
  AfterDelay(StopTime, stopTimer_, [this] { stop = false; });
}

void AiBase::Death() {
  life = false;
  moveVel = eng::Vector3::zero;
  // Counted again from the place of death, replacing what the last save point contact stored.
  SetSavePoint();
  ClearTimeEvent();
  AfterDelay(ReviveTime, _reviveTimer, [this] { ReInit(); });
}

void AiBase::ReInit() {
  life = true;
  stop = false;
  transform()->SetPosition(savePoint);
  // Index and position are restored together; otherwise the rider would head from the save point
  // straight for the point it was nearing when it died.
  moveIndex = saveIndex;
  if (moto) moto->Reset();
}

void AiBase::Reset() {
  // A revive or a halt left pending by the last race would move the rider on the new one.
  ClearTimeEvent();
  stopTimer_.Cancel();
  // Ends a podium glide still running, which would go on overwriting the position.
  StopAllRoutines();
  life = true;
  isFinish = false;
  stop = false;
  if (pointData) transform()->SetPosition(pointData->spawnPoint);
  moveIndex = saveIndex = 0;
  savePoint = transform()->position();
  transform()->SetLocalRotation(eng::Quaternion::identity);
  plusSpeedTimer = 0.f;
  if (moto) moto->Reset();
  // Runs after the flags and the index are reset, since Move refuses a dead or finished rider.
  // This one step also turns the rider along its lane.
  Move();
}

void AiBase::ClearTimeEvent() {
  _reviveTimer.Cancel();
  _reviveTimer.Drop();
}

void AiBase::AutoMoveToFinish() {
  // Set first, so that Move no longer acts and the glide alone sets the position.
  isFinish = true;
  StartRoutine(MoveToEndPoint());
}

eng::Routine AiBase::MoveToEndPoint() {
  BattleManager* flow = BattleManager::RawInstance();
  const int rank = flow ? flow->GetRanking(pointData) : 1;
  // Through the line behind the qualifying places is out, however close the finish: the ranking
  // completed for the result screen marks only the riders still racing.
  if (flow && !ContestRanking::Qualifies(rank, flow->CurRace())) losed = true;
  ContestFinishModule* finish = ContestFinishModule::OfCurrentStage();
  eng::Transform* end = finish ? finish->GetEndPoint(rank) : nullptr;
  eng::Transform* t = transform();
  const eng::Vec3 s = t->position();
  // Without an end point the glide starts and ends at the same place, so the rider stands still.
  const eng::Vec3 e = end ? Flat(end->position()) : s;
  for (float k = 0.f; k < 1.f;) {
    co_await eng::WaitPhysicsStep{};
    // `k` is the finished share of the glide: a step of 0.02 s adds 0.01, which makes about 100
    // steps. The last one may pass 1, hence the cap below.
    k += TimeManager::FrameStep() / FinishGlideTime;
    t->SetPosition(eng::Vector3::Lerp(s, e, std::min(k, 1.f)));
  }
}

// The callbacks hold only `this`, small enough to need no heap: a rider that goes cancels its
// timers first (OnDestroyed), so none fires on a destroyed rider.
void AiBase::AfterDelay(float seconds, TimerHandle& handle, std::function<void()> fn) {
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) return;
  // The handle is overwritten, so callers cancel the timer it held beforehand.
  handle = TimerHandle(timers->Add(seconds, std::move(fn), TimeType::Scaled));
}

}  // namespace mc
