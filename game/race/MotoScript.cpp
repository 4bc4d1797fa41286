/*
 * Runs the bike's cargo stack, its leaning and its crash. `items` is the shared state, kept bottom
 * first. AddItem fills it through CreateItem, which takes copies from the world's pool, sorts the
 * list and calls LayOut; RemoveBoxItem, ItemDown and Crash take pieces off or scatter them, and
 * Reset hands the listed ones back to the pool. StartAndStop only restarts the rocking, which
 * OnLateUpdate then plays frame by frame on the cargo mount. Corner leans are tweens on the bike
 * itself, steered by TurnCorner and CancelTurnConer.
 */
#include "game/race/MotoScript.h"

#include <algorithm>
#include <cstddef>

#include "engine/anim/Tweens.h"
#include "engine/scene/InstancePool.h"
#include "engine/scene/StableSortInPlace.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceHooks.h"
#include "game/save/PlayerManager.h"

namespace mc {

namespace {
constexpr std::size_t kStackRoom = 128;  // more cargo than any stage hands out
}  // namespace

void MotoScript::Reflect(eng::TypeBuilder<MotoScript>& b) {
  b.Field("itemPoint", &MotoScript::itemPoint)
      .Field("driverPoint", &MotoScript::driverPoint)
      .Field("smokeParti", &MotoScript::smokeParti)
      .Field("brakePoint", &MotoScript::brakePoint)
      .Field("leftArm", &MotoScript::leftArm)
      .Field("rightArm", &MotoScript::rightArm);
}

void MotoScript::OnCreate() {
  _rigid = GetComponent<eng::Rigidbody>();
  // A full stack, so stacking never reallocates mid-race.
  items.reserve(kStackRoom);
  (itemPoint ? itemPoint.get() : transform())->ReserveChildren(kStackRoom);
  GameManager* gm = GameManager::Instance();
  pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  if (pMgr) pMgr->FirstBoxLvUpEvent.Subscribe(this, [this] { OnFirstBoxLvUp(); });
}

// The manager is looked up again and checked for null rather than read from pMgr, since it may be
// gone by the time the bike is destroyed. The subscription holds a raw `this`, so it has to end
// here.
void MotoScript::OnDestroyed() {
  GameManager* gm = GameManager::RawInstance();
  if (PlayerManager* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) pm->FirstBoxLvUpEvent.Unsubscribe(this);
  pMgr = nullptr;
}

// Either component may be absent on a cargo template; the one that is there is still switched.
void MotoScript::SetStackedPhysics(eng::SceneObject& cargo, bool on) {
  if (auto* rb = cargo.GetComponent<eng::Rigidbody>()) rb->SetEnabled(on);
  if (auto* c = cargo.GetComponent<eng::Collider>()) c->SetEnabled(on);
}

eng::InstancePool& MotoScript::CargoPool() const { return eng::InstancePool::Of(*world()); }

// Brings the bike back from any state, a crash included: the body stops obeying forces, the cargo
// goes to the pool, and the driver and smoke are set up again. Pieces scattered by Crash are still
// in `items`, so this loop collects them too; pieces shed by ItemDown are not, and come back
// through their own timer.
void MotoScript::Reset() {
  if (_rigid) {
    _rigid->isKinematic = true;
    _rigid->SetVelocity(eng::Vector3::zero);
    _rigid->SetAngularVelocity(eng::Vector3::zero);
  }
  for (auto& item : items)
    if (item) CargoPool().Give(item->gameObject());
  items.clear();
  // Run on the now empty list so that the drawn height and hidden count no longer describe the old
  // stack.
  LayOut();
  // The bike model is authored facing its local back.
  transform()->SetLocalRotation(eng::Quaternion::Euler(0.f, 180.f, 0.f));
  transform()->SetLocalPosition(eng::Vector3::zero);
  if (charaObj) {
    charaObj->transform()->SetParent(driverPoint ? driverPoint.get() : transform(), false);
    charaObj->Init();
  }
  for (auto& s : smokeParti)
    if (s) s->Play();
}

// Replaces the driver, destroying the previous one first. Null just removes the driver; an object
// without a Chara is logged and leaves the bike without one, so users of charaObj must check it.
void MotoScript::SetDriver(eng::SceneObject* obj_) {
  if (charaObj) world()->Destroy(charaObj->gameObject());
  charaObj = obj_ ? obj_->GetComponent<Chara>() : nullptr;
  if (!charaObj) {
    if (obj_) LogUtils::LogErrorFormat("MotoScript: {0} has no Chara", obj_->name);
    return;
  }
  charaObj->transform()->SetParent(driverPoint ? driverPoint.get() : transform(), false);
  charaObj->Init();
  // A missing arm point falls back to the bike's own position.
  charaObj->SetHandPos(leftArm ? leftArm->position() : transform()->position(),
                       rightArm ? rightArm->position() : transform()->position());
}

// Adds one piece and returns it, or null when there is no template or the copy has no Item. Any
// type other than Box draws from the money templates. After sorting, the new piece need not be the
// last in `items`, so callers must use the returned pointer.
Item* MotoScript::CreateItem(ItemType type_) {
  const eng::SceneObject* proto = type_ == ItemType::Box ? RaceHooks::RandomBoxItem() : RaceHooks::RandomMoneyItem();
  if (!proto) return nullptr;
  eng::Transform* mount = itemPoint ? itemPoint.get() : transform();
  eng::SceneObject* inst = CargoPool().Take(proto, mount);
  Item* item = inst ? inst->GetComponent<Item>() : nullptr;
  if (!item) {
    LogUtils::LogErrorFormat("MotoScript: cargo template {0} has no Item", proto->name);
    if (inst) world()->Destroy(inst);
    return nullptr;
  }
  inst->transform()->SetLocalScale(eng::Vector3::one);
  // Pooled copies may have left an earlier stack with physics switched on, so it is switched off
  // each time.
  SetStackedPhysics(*inst, false);
  items.emplace_back(item);
  // Money at the bottom, boxes on top: highest type first, by the types as they are now.
  eng::StableSortInPlace(items.begin(), items.end(), [](const eng::Ref<Item>& a, const eng::Ref<Item>& b) {
    // Empty references rank below every real type and so gather at the end of the list.
    const int ta = a ? static_cast<int>(a->type) : -1, tb = b ? static_cast<int>(b->type) : -1;
    return ta > tb;
  });
  LayOut();
  return item;
}

void MotoScript::LayOut() {
  std::vector<CargoPiece> pieces;
  pieces.reserve(items.size());
  // An empty reference still gets a default piece, which keeps index i the same in `items` and in
  // places().
  for (auto& item : items) pieces.push_back(item ? CargoPiece{item->type != ItemType::Box, item->height} : CargoPiece{});
  layout_.LayOut(pieces);
  for (size_t i = 0; i < items.size(); ++i) {
    Item* item = items[i].get();
    if (!item) continue;
    const CargoPlace& place = layout_.places()[i];
    item->transform()->SetLocalPosition(place.local);
    // The active state is touched only when it changes. Pieces the layout hides stay in `items`
    // and still count as cargo.
    if (item->gameObject()->activeSelf() != place.shown) item->gameObject()->SetActive(place.shown);
  }
}

void MotoScript::ShowCargo(Item& item) {
  if (!item.gameObject()->activeSelf()) item.gameObject()->SetActive(true);
}

// Box and Money create num_ separate pieces, while Money_Small fills one shared money object. A
// num_ of 0 adds no box, which is what a first-box level of 1 asks for.
void MotoScript::AddItem(ItemType type_, int num_) {
  switch (type_) {
    case ItemType::Box:
      for (int i = 0; i < num_; ++i) CreateItem(ItemType::Box);
      break;
    case ItemType::Money: {
      Item* last = nullptr;
      for (int i = 0; i < num_; ++i)
        if (Item* it = CreateItem(ItemType::Money)) last = it;
      // The position is read after the loop, when the last piece has its final place, and one
      // effect serves the whole batch.
      const eng::Vec3 at = last ? last->transform()->position() : (itemPoint ? itemPoint->position() : transform()->position());
      RaceHooks::PlayEffect(Global::EFF_MONEY_EXPLOSION, at, 1, 0.f);
      break;
    }
    case ItemType::Money_Small: {
      Item* p = GetMoneyStack();
      if (p) {
        // AddMoney returns what did not fit: if 10 are added and it returns 3, a second object is
        // created and offered those 3.
        const int overflow = p->AddMoney(num_);
        if (overflow > 0) {
          // What does not fit in the new object either is dropped.
          if (Item* q = CreateItem(ItemType::Money_Small)) {
            q->SetMoneyStack();
            q->AddMoney(overflow);
          }
        }
      } else {
        // A new money object starts with one bill, whatever the pickup held.
        p = CreateItem(ItemType::Money_Small);
        if (p) {
          p->SetMoneyStack();
          p->AddMoney(1);
        }
      }
      if (p) RaceHooks::PlayEffect(Global::EFF_MONEY_EXPLOSION, p->transform()->position(), 1, 0.f);
      break;
    }
    // Money_Stack is not handed out directly; such objects come about through the Money_Small
    // case.
    case ItemType::Money_Stack: break;
  }
}

// Takes boxes from the bottom of the list upwards, leaves money alone and returns how many really
// went. With 5 boxes, n_ = 3 removes 3 and n_ = 8 removes 5; last_ removes all 5 whatever n_ is.
int MotoScript::RemoveBoxItem(int n_, bool last_) {
  int boxes = 0;
  for (auto& item : items)
    if (item && item->type == ItemType::Box) ++boxes;
  const int count = (boxes < n_ || last_) ? boxes : n_;
  int removed = 0;
  for (auto it = items.begin(); it != items.end() && removed < count;) {
    if (*it && (*it)->type == ItemType::Box) {
      CargoPool().Give((*it)->gameObject());
      // erase returns the next element, so the iterator must not be advanced as well.
      it = items.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  return removed;
}

// Sheds up to n_ pieces from the top of the stack and throws them along dir_. An empty reference
// uses up one of the n_.
void MotoScript::ItemDown(int n_, const eng::Vec3& dir_) {
  const int count = std::min(n_, static_cast<int>(items.size()));
  if (count <= 0) return;
  eng::Transform* rider = transform()->parent();
  // Two levels above the bike, so that fallen pieces do not travel on with the rider.
  eng::Transform* away = rider ? rider->parent() : nullptr;
  std::vector<eng::Ref<eng::SceneObject>> fallen;
  for (int k = 0; k < count; ++k) {
    eng::Ref<Item> item = items.back();
    items.pop_back();
    if (!item) continue;
    ShowCargo(*item);
    item->transform()->SetParent(away, true);
    SetStackedPhysics(*item->gameObject(), true);
    if (auto* rb = item->GetComponent<eng::Rigidbody>()) {
      // A kinematic body does not answer to forces, so this comes before the impulse.
      rb->isKinematic = false;
      rb->AddForce(dir_ * 5.f, eng::ForceMode::Impulse);
    }
    fallen.emplace_back(item->gameObject());
  }
  // The callback holds references to the pieces and not the bike, so it still works if the bike is
  // destroyed within the two seconds; pieces that have gone by then are skipped.
  TimerEventMgr::Instance()->Add(
      2.f,
      [fallen] {
        eng::World* w = eng::World::Current();
        for (auto& o : fallen)
          if (o && w) eng::InstancePool::Of(*w).Give(o.get());
      },
      TimeType::Scaled);
}

// Turns the bike and all its cargo over to physics. Unlike in ItemDown, the pieces go under the
// rider and stay in `items`.
void MotoScript::Crash(const eng::Vec3& vel_) {
  if (_rigid) {
    _rigid->isKinematic = false;
    // The backward 500 is outweighed once the forward part of vel_ exceeds 5, since that is
    // multiplied by 100. Pushing above the bike's origin can turn it as well as shift it.
    _rigid->AddForceAtPosition(eng::Vector3::back * 500.f + vel_ * 100.f,
                               transform()->position() + eng::Vec3(0.f, 1.f, 0.5f), eng::ForceMode::Force);
  }
  if (charaObj) charaObj->Death(vel_);
  eng::Transform* rider = transform()->parent();
  // The scattered cargo stays listed; the next Reset destroys it.
  for (auto& item : items) {
    if (!item) continue;
    ShowCargo(*item);
    item->transform()->SetParent(rider, true);
    SetStackedPhysics(*item->gameObject(), true);
    if (auto* rb = item->GetComponent<eng::Rigidbody>()) {
      rb->isKinematic = false;
      rb->AddForce(eng::Vector3::forward * 5.f + vel_ * 2.f, eng::ForceMode::Impulse);
    }
  }
  for (auto& s : smokeParti)
    if (s) s->Stop();
}

// The current tilt and inertia are kept, so a quick press and release carries on from the present
// angle instead of jumping.
void MotoScript::StartAndStop(bool flag) {
  actionState = flag ? motoState::moving : motoState::stoping;
  itemPointMotion = motionState::start;
  timer = 0.f;
}

float MotoScript::LeanPitch() const {
  PlayerController* p = PlayerController::Current();
  return p && p->IsBooster() ? 25.f : 0.f;
}

// A turn in progress is not interrupted: further calls are ignored until its tween completes or
// CancelTurnConer ends it. Only roll and yaw come from the table; the pitch is the booster's.
void MotoScript::TurnCorner(bool flag) {
  if (isTurnCorner) return;
  isTurnCorner = true;
  const eng::Vec3& lean = turnCorner[flag ? 1 : 0];
  leanTarget_ = eng::Vec3(LeanPitch(), lean.y, lean.z);
  leanTween_.Kill();
  eng::Ref<MotoScript> self(this);
  leanTween_ = eng::Tweens::LocalRotate(transform(), leanTarget_, 0.5f).OnComplete([self] {
    if (self) self->isTurnCorner = false;
  });
}

// Straightens up only after a running turn has finished; CancelTurnConer does so at once.
void MotoScript::TurnConerToForward() {
  if (!isTurnCorner) CancelTurnConer();
}

void MotoScript::CancelTurnConer() {
  const eng::Vec3 target(LeanPitch(), 180.f, 0.f);
  // Asked every straight frame: keep a running tween to the same pose instead of making a new one.
  if (leanTween_.IsActive() && leanTarget_ == target && !isTurnCorner) return;
  leanTween_.Kill();
  // Cleared by hand because the killed tween will not reach its normal end, and a flag left set
  // would block every later turn.
  isTurnCorner = false;
  leanTarget_ = target;
  leanTween_ = eng::Tweens::LocalRotate(transform(), target, 0.5f);
}

Item* MotoScript::GetMoneyStack() const {
  for (auto& item : items)
    if (item && item->type == ItemType::Money_Stack) return item.get();
  return nullptr;
}

// The pointers are not owned; use them before the stack changes.
std::vector<Item*> MotoScript::GetMoneyItem() const {
  std::vector<Item*> out;
  for (auto& item : items)
    if (item && (item->type == ItemType::Money_Stack || item->type == ItemType::Money)) out.push_back(item.get());
  return out;
}

// Only Money pieces count here, not a Money_Stack, which GetMoneyItem does include.
bool MotoScript::HasMoney() const {
  for (auto& item : items)
    if (item && item->type == ItemType::Money) return true;
  return false;
}

// Sums every carried piece, hidden ones included, so it can exceed DrawnStackTop.
float MotoScript::GetItemsHeight() const {
  float h = 0.f;
  for (auto& item : items)
    if (item) h += item->height;
  return h;
}

void MotoScript::PlayMoneyExplosionEffect(bool flag_, int acount_, float dely_) {
  if (!flag_) return;
  RaceHooks::PlayEffect(Global::EFF_MONEY_EXPLOSION, itemPoint ? itemPoint->position() : transform()->position(),
                        acount_, dely_);
}

// Smokes pair up by index; a booster smoke without a partner is kept but not moved.
void MotoScript::SetSmoke(const std::vector<eng::Ref<eng::SceneObject>>& smokes) {
  boosterSmokes = smokes;
  for (size_t i = 0; i < boosterSmokes.size() && i < smokeParti.size(); ++i)
    if (boosterSmokes[i] && smokeParti[i]) boosterSmokes[i]->transform()->SetPosition(smokeParti[i]->transform()->position());
}

void MotoScript::BoosterSmoke(bool flag) {
  // Runs to the longer list, so unpaired smokes are switched too.
  for (size_t i = 0; i < smokeParti.size() || i < boosterSmokes.size(); ++i) {
    if (i < smokeParti.size() && smokeParti[i]) smokeParti[i]->gameObject()->SetActive(!flag);
    if (i < boosterSmokes.size() && boosterSmokes[i]) boosterSmokes[i]->SetActive(flag);
  }
}

// Hands over the new level's box at once, in step with the level - 1 boxes a normal stage starts
// with.
void MotoScript::OnFirstBoxLvUp() {
  LogUtils::Log("升级一次");
  if (RaceHooks::CurStageType() == StageType::Normal) AddItem(ItemType::Box, 1);
}

// Rocks the cargo mount. After a start the pitch swings to +maxTilt and back to 0, after a stop to
// the negative side and back; `loop` then means at rest until StartAndStop is called again.
void MotoScript::OnLateUpdate() {
  const float dt = eng::Time::deltaTime();
  const float maxTilt = VibrationAngle;
  if (actionState == motoState::moving) {
    inertia = std::min(inertia + dt, 1.f);
    if (itemPointMotion == motionState::start) {
      timer += dt;
      forwardVibration = eng::Mathf::Lerp(forwardVibration, maxTilt * inertia, timer);
      if (forwardVibration >= maxTilt) {
        itemPointMotion = motionState::end;
        timer = 0.f;
      }
    } else if (itemPointMotion == motionState::end && forwardVibration > 0.f) {
      timer += dt;
      forwardVibration = eng::Mathf::Lerp(forwardVibration, 0.f, timer);
      // The exact comparison relies on the lerp landing on 0 once timer reaches 1.
      if (forwardVibration == 0.f) {
        itemPointMotion = motionState::loop;
        timer = 0.f;
      }
    }
  } else {
    if (itemPointMotion == motionState::start) {
      timer += dt;
      // Inertia grows by one per second of riding up to 1, so a short ride brakes gently: after
      // 0.3 s the target is -3 degrees instead of -10.
      const float target = -maxTilt * inertia;
      forwardVibration = eng::Mathf::Lerp(forwardVibration, target, timer);
      if (forwardVibration <= target) {
        itemPointMotion = motionState::end;
        timer = 0.f;
      }
    } else if (itemPointMotion == motionState::end && forwardVibration < 0.f) {
      timer += dt;
      forwardVibration = eng::Mathf::Lerp(forwardVibration, 0.f, timer);
      if (forwardVibration == 0.f) {
        itemPointMotion = motionState::loop;
        timer = 0.f;
        inertia = 0.f;
      }
    }
  }
  lrTimer = eng::Mathf::PingPong(eng::Time::time(), 0.25f);
  const int count = static_cast<int>(items.size());
  // The division is in whole numbers, so this is a step: up to 14 pieces give 5, 15 or more give
  // 2.
  const float amplitude = static_cast<float>(std::max(2, std::max(0, 1 - count / 15) * 5));
  lrVibration = eng::Mathf::Lerp(-amplitude, amplitude, lrTimer);
  if (itemPoint) {
    // Only pitch and roll are driven; the mount keeps its yaw.
    const float yaw = itemPoint->localEulerAngles().y;
    itemPoint->SetLocalRotation(eng::Quaternion::Euler(forwardVibration, yaw, lrVibration));
  }
}

}  // namespace mc
