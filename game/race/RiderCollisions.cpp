/*
 * Turns the bike's trigger contacts into effects on the rider, the cargo and the touched object.
 * OnEnter and OnExit look up the object's tag in their own table and Dispatch calls the matching
 * handler. The handlers share the rider's state: booster spares the rider a crash with an enemy
 * and the loss of cargo, but not a fall through a plank, and life keeps a dead rider from crashing
 * again. Where an object should count once, its handler disables the collider.
 */
#include "game/race/RiderCollisions.h"

#include "engine/physics/Collider.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"
#include "game/core/Tags.h"
#include "game/race/IHazardLife.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceHooks.h"
#include "game/race/RiderHit.h"
#include "game/save/PlayerManager.h"

namespace mc {
namespace {

// Counts handed to AddItem for one pickup of each kind.
constexpr int kBoxesPerPickup = 1;
constexpr int kBillsPerMoneyStack = 4;
constexpr int kMoneyPerBall = 2;
// What an obstacle, a pedestrian, an animal or a ball knocks off the top of the stack.
constexpr int kItemsKnockedOff = 3;

constexpr const char* kBoxSound = "ChestOpen";
constexpr const char* kCrashSound = "crash-metal";
constexpr const char* kMoneyBallSound = "CoinsSFX";

// Messages the touched object reacts to.
constexpr const char* kColliderMsg = "Collider";
constexpr const char* kDeadMsg = "Dead";
constexpr const char* kStopLoopMsg = "StopLoop";
constexpr const char* kUpMsg = "Up";

}  // namespace

// A tag may stand in both tables: Zone4Plank drops the rider on entry and raises the plank on
// exit.
const RiderCollisions::Row RiderCollisions::kEnterRows[] = {
    {Tags::BoxItem, &RiderCollisions::PickUpBox},
    {Tags::GetBoxPoint, &RiderCollisions::PassBoxPoint},
    {Tags::FinishTag, &RiderCollisions::ReachFinish},
    {Tags::Enemy, &RiderCollisions::HitEnemy},
    {Tags::MoneySmall, &RiderCollisions::PickUpMoneyStack},
    {Tags::MoneyBall, &RiderCollisions::PickUpMoneyBall},
    {Tags::ObstacleTag, &RiderCollisions::HitObstacle},
    {Tags::NpcChara, &RiderCollisions::HitPedestrian},
    {Tags::Animal, &RiderCollisions::HitAnimal},
    {Tags::Zone4Ball, &RiderCollisions::HitBall},
    {Tags::AnimalArea, &RiderCollisions::EnterAnimalArea},
    {Tags::Zone4Plank, &RiderCollisions::FallThroughPlank},
};

const RiderCollisions::Row RiderCollisions::kExitRows[] = {
    {Tags::Booster, &RiderCollisions::LeaveBoosterPad},
    {Tags::Zone4Plank, &RiderCollisions::LeavePlank},
};

void RiderCollisions::OnEnter(eng::Collider* other) { Dispatch(kEnterRows, other); }
void RiderCollisions::OnExit(eng::Collider* other) { Dispatch(kExitRows, other); }

// The first matching row ends the search and a tag without a row is ignored. Null is turned away
// here, which is why the handlers can take a reference.
void RiderCollisions::Dispatch(std::span<const Row> rows, eng::Collider* other) {
  if (!other) return;
  eng::SceneObject* o = other->gameObject();
  for (const Row& row : rows) {
    if (!o->CompareTag(row.tag)) continue;
    (this->*row.handle)(*other);
    return;
  }
}

// ---- contacts that begin ------------------------------------------------------------------------

void RiderCollisions::PickUpBox(eng::Collider& other) {
  // Disabled first, so a second contact with the same box cannot add it again.
  other.SetEnabled(false);
  if (rider_.m_moto) rider_.m_moto->AddItem(ItemType::Box, kBoxesPerPickup);
  RaceHooks::PlaySound(kBoxSound);
  other.gameObject()->SetActive(false);
}

// Passing the point does nothing to the rider; it is only switched off.
void RiderCollisions::PassBoxPoint(eng::Collider& other) { other.SetEnabled(false); }

void RiderCollisions::ReachFinish(eng::Collider& other) {
  (void)other;
  // A rider already gliding has reached the finish, so a further contact must not convert the
  // cargo or start the glide again.
  if (rider_.autoMove) return;
  // Taken before the glide starts: its first step already moves the rider.
  const eng::Vec3 itemPoint = CargoMountPosition();
  rider_.CancelAllState();
  rider_.AutoMoveToFinish();
  if (MotoScript* moto = rider_.m_moto.get()) {
    // Every box aboard becomes a money object for the finish steps.
    const int n = moto->RemoveBoxItem(1, true);
    moto->AddItem(ItemType::Money, n);
    // Checked after the swap, so a bike that arrives with neither boxes nor money gets no effect.
    if (moto->HasMoney()) RaceHooks::PlayEffect(Global::EFF_MONEY_EXPLOSION, itemPoint, 1, 0.f);
  }
}

// The collider stays enabled here, so the life test is what stops a repeated contact from crashing
// a dead rider's bike. The vector given to Crash points from the rider to the enemy and is not
// normalized, so it grows with their distance.
void RiderCollisions::HitEnemy(eng::Collider& other) {
  if (rider_.booster || !rider_.life) return;
  if (rider_.m_moto)
    rider_.m_moto->Crash(other.gameObject()->transform()->position() - rider_.transform()->position());
  rider_.Death();
  Vibrate();
  RaceHooks::PlaySound(kCrashSound);
}

void RiderCollisions::PickUpMoneyStack(eng::Collider& other) {
  other.SetEnabled(false);
  if (rider_.m_moto) rider_.m_moto->AddItem(ItemType::Money_Small, kBillsPerMoneyStack);
  other.gameObject()->SetActive(false);
  RaceHooks::PlaySound(Global::SMALL_MONEY_AUDIO_EFF);
}

// The effect plays at the cargo mount, where the money lands, not at the ball.
void RiderCollisions::PickUpMoneyBall(eng::Collider& other) {
  const eng::Vec3 itemPoint = CargoMountPosition();
  other.SetEnabled(false);
  if (rider_.m_moto) rider_.m_moto->AddItem(ItemType::Money, kMoneyPerBall);
  RaceHooks::PlaySound(kMoneyBallSound);
  RaceHooks::PlayEffect(Global::EFF_MONEY_EXPLOSION, itemPoint, 1, 0.f);
  other.gameObject()->SetActive(false);
}

// The obstacle is switched off and told of the hit before the booster test, so it reacts to a
// boosted rider too; only the stop, the cargo loss and the vibration are skipped.
void RiderCollisions::HitObstacle(eng::Collider& other) {
  other.SetEnabled(false);
  other.gameObject()->SendMessage(kColliderMsg);
  // Knocked cargo never flies forward, and at least a little backward.
  const eng::Vec3 d = glm::max(eng::Vec3(-1.f, 0.f, 0.f), rider_.moveVel);
  if (rider_.booster) return;
  rider_.ColObstacleStop();
  if (rider_.m_moto) rider_.m_moto->ItemDown(kItemsKnockedOff, d);
  Vibrate();
}

void RiderCollisions::HitPedestrian(eng::Collider& other) {
  // One hit per pedestrian. Animals and balls keep their collider enabled, and for them IsLife
  // decides whether a further contact costs cargo.
  other.SetEnabled(false);
  HitLivingHazard(other, false);
}

// An animal that was run into stops being a trigger: it stands solid where it fell.
void RiderCollisions::HitAnimal(eng::Collider& other) { HitLivingHazard(other, true); }

void RiderCollisions::HitBall(eng::Collider& other) { HitLivingHazard(other, false); }

void RiderCollisions::EnterAnimalArea(eng::Collider& other) {
  // The area reacts to the first entry only.
  other.SetEnabled(false);
  other.gameObject()->SendMessage(kStopLoopMsg);
}

void RiderCollisions::FallThroughPlank(eng::Collider& other) {
  (void)other;
  // The booster does not carry the bike over a missing plank.
  if (!rider_.life) return;
  // The crash direction is the rider's own down, as there is no object to be thrown toward.
  if (rider_.m_moto) rider_.m_moto->Crash(-rider_.transform()->up());
  rider_.Death();
  Vibrate();
}

void RiderCollisions::HitLivingHazard(eng::Collider& other, bool solidAfter) {
  eng::SceneObject* o = other.gameObject();
  const IHazardLife* hazard = o->GetComponent<IHazardLife>();
  if (!hazard)
    LogUtils::LogErrorFormat("PlayerController: '{0}' is tagged {1} but has no hazard component", o->name,
                             o->tag);
  // Read before the message below, which may end that life; asked afterwards, a first hit could
  // look like one on a dead hazard. Without a hazard component this is false, so the object still
  // gets the message but costs the rider nothing.
  const bool alive = hazard && hazard->IsLife();
  // RiderHit carries a pointer to the rider's moveVel, not a copy, so the message goes out before
  // ColObstacleStop can change the speed of the impact.
  o->SendMessage(kDeadMsg, RiderHit{&rider_.moveVel});
  if (solidAfter) other.isTrigger = false;
  if (!alive || rider_.booster) return;
  rider_.ColObstacleStop();
  const eng::Vec3 away = o->transform()->position() - rider_.transform()->position();
  // The direction is scaled to length 1: (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). Two
  // positions that coincide give zero instead of a division by zero.
  const float len = glm::length(away);
  if (rider_.m_moto) rider_.m_moto->ItemDown(kItemsKnockedOff, len > 1e-6f ? away / len : eng::Vec3(0.f));
  Vibrate();
}

// ---- contacts that end --------------------------------------------------------------------------

void RiderCollisions::LeaveBoosterPad(eng::Collider& other) {
  (void)other;
  // The boost begins on leaving the pad, not on touching it, and a running one is not restarted.
  if (!rider_.booster && rider_.HasBooster()) rider_.SetBoosterBuff();
}

// The plank rises again behind the rider.
void RiderCollisions::LeavePlank(eng::Collider& other) { other.gameObject()->SendMessage(kUpMsg); }

eng::Vec3 RiderCollisions::CargoMountPosition() const {
  MotoScript* moto = rider_.m_moto.get();
  return moto && moto->itemPoint ? moto->itemPoint->position() : rider_.transform()->position();
}

void RiderCollisions::Vibrate() {
  // Needs both the player manager and its shock setting; without a manager there is no vibration.
  if (rider_._pMgr && rider_._pMgr->cache.shockSwitch) RaceHooks::Vibrate();
}

}  // namespace mc
