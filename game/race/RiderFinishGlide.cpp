/*
 * Glides the rider in a straight line to the finish and then hands over to what follows. Start
 * picks one of two routines by stage type, and both set autoMove, which blocks a second start. The
 * normal glide moves once a frame and ends in the finish module. The contest glide moves on
 * physics steps and ends by scheduling an outcome on outcomeTimer_, which CancelOutcome calls off.
 */
#include "game/race/RiderFinishGlide.h"

#include <algorithm>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/LogUtils.h"
#include "game/race/BattleManager.h"
#include "game/race/ContestRanking.h"
#include "game/race/FinishModule.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceHooks.h"
#include "game/race/RiderMovement.h"
#include "game/race/StageManager.h"

namespace mc {
namespace {

constexpr float kEliminatedDelay = 1.5f;
constexpr float kFinishDelay = 2.f;

// The glide runs at base speed, without upgrade or booster.
float GlideTime(const eng::Vec3& s, const eng::Vec3& e, float speed) {
  // 12 units at speed 6 take 2 seconds. A speed of zero gives 0, which skips the glide loop and
  // its division by the duration.
  return speed > 0.f ? glm::length(e - s) / speed : 0.f;
}

}  // namespace

void RiderFinishGlide::Start() {
  PlayerController& r = rider_;
  // Cleared ahead of the guard, so even a repeated call leaves the rider without its riding
  // velocity.
  r.moveVel = eng::Vector3::zero;
  if (r.autoMove) return;
  if (RaceHooks::CurStageType() == StageType::Contest) {
    r.StartRoutine(r.ContestMoveToEndPoint());
  } else {
    r.StartRoutine(r.MoveToEndPoint());
  }
}

void RiderFinishGlide::CancelOutcome() {
  outcomeTimer_.Cancel();
  outcomeTimer_.Drop();
}

eng::Routine RiderFinishGlide::MoveToEndPoint() {
  PlayerController& r = rider_;
  r.autoMove = true;
  r.PlayMotoEffect(false);
  StageManager* stage = RaceHooks::CurStage();
  eng::Ref<FinishModule> finish = stage ? stage->finish.get() : nullptr;
  eng::Transform* t = r.transform();
  const eng::Vec3 s = t->position();
  // Without a finish or an end point the target is the start itself, so the duration is 0 and the
  // rider stays put.
  const eng::Vec3 e = finish && finish->endPoint ? finish->endPoint->position() : s;
  const float d = GlideTime(s, e, r.BaseSpeed());
  for (float time = 0.f; time < d;) {
    time += eng::Time::deltaTime();
    // The last step usually overshoots the duration, and the clamp makes it land exactly on the
    // end point.
    t->SetPosition(eng::Vector3::Lerp(s, e, std::clamp(time / d, 0.f, 1.f)));
    co_await eng::WaitFrame{};
  }
  if (!finish) {
    LogUtils::LogError("PlayerController: the stage has no finish");
    co_return;
  }
  finish->FinishResultStart(r.m_moto ? r.m_moto->GetMoneyItem() : std::vector<Item*>{});
  finish->FinishCameraEnable();
}

eng::Routine RiderFinishGlide::ContestMoveToEndPoint() {
  PlayerController& r = rider_;
  r.autoMove = true;
  r.PlayMotoEffect(false);
  RaceHooks::PlaySound("applause-group-SBA");
  BattleManager* flow = BattleManager::RawInstance();
  // Rank and race are read before the glide, so the end point and the outcome rest on the same
  // placing. Without a manager both count as 1.
  const int rank = flow ? flow->GetRanking(r.contestCharaData) : 1;
  const int race = flow ? flow->CurRace() : 1;
  RaceHooks& h = RaceHooks::Get();
  eng::Transform* t = r.transform();
  if (h.contestFinishCameraEnable) h.contestFinishCameraEnable(t);
  eng::Ref<eng::CameraBrain> brain(r.world()->FindObjectOfType<eng::CameraBrain>());
  // The rider moves on physics steps during this glide, so the camera is updated on them too; the
  // last line of the routine sets it to late update.
  if (brain) brain->updateMethod = eng::BrainUpdateMethod::FixedUpdate;
  eng::Transform* end = h.contestEndPoint ? h.contestEndPoint(rank) : nullptr;
  const eng::Vec3 s = t->position();
  const eng::Vec3 e = end ? RiderMovement::Flat(end->position()) : s;
  const float d = GlideTime(s, e, r.BaseSpeed());
  for (float time = 0.f; time < d;) {
    co_await eng::WaitPhysicsStep{};
    time += eng::Time::fixedDeltaTime();
    t->SetPosition(eng::Vector3::Lerp(s, e, std::clamp(time / d, 0.f, 1.f)));
  }
  // The manager is looked up when the timer fires, not captured, because it may be gone by then.
  auto gameFinish = [](PlayerController&) {
    if (BattleManager* b = BattleManager::RawInstance()) b->GameFinish();
  };
  // Qualification is tested first, so the branches below see only riders who go through.
  if (!ContestRanking::Qualifies(rank, race)) {
    r.AfterDelay(kEliminatedDelay, outcomeTimer_, [](PlayerController&) {
      if (BattleManager* b = BattleManager::RawInstance()) b->GameOver(true);
    });
  } else if (rank == 1) {
    // Without the contest finish's champion camera the win still comes after 2 s.
    if (!(h.contestSetChampionPoint && h.contestSetChampionPoint()))
      r.AfterDelay(kFinishDelay, outcomeTimer_, gameFinish);
  } else {
    r.AfterDelay(kFinishDelay, outcomeTimer_, gameFinish);
  }
  if (brain) brain->updateMethod = eng::BrainUpdateMethod::LateUpdate;
}

}  // namespace mc
