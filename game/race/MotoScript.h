#pragma once
// The motorbike: a physics body carrying the rider's body and the cargo stack. It relays its
// trigger contacts to its owner, stacks, removes and scatters cargo, leans into corners, rocks
// the cargo as it speeds up and brakes, and throws everything apart in a crash.
#include <array>
#include <memory>
#include <vector>

#include "engine/anim/TweenHandle.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Reflection.h"
#include "game/race/CargoStackLayout.h"
#include "game/race/CharaPointRegister.h"
#include "game/race/Chara.h"
#include "game/race/Item.h"
#include "game/race/ItemType.h"

namespace eng {
class InstancePool;
}

namespace mc {

class PlayerManager;
class PlayerController;

enum class motoState : int { moving = 0, stoping = 1 };
enum class motionState : int { start = 0, end = 1, loop = 2 };

class MotoScript : public eng::Component {
 public:
  // ---- set in the motorbike template ----
  eng::Ref<eng::Transform> itemPoint;
  eng::Ref<eng::Transform> driverPoint;
  std::vector<eng::Ref<eng::ParticleSystem>> smokeParti;
  eng::Ref<eng::Transform> brakePoint;
  eng::Ref<eng::Transform> leftArm, rightArm;

  PlayerManager* pMgr = nullptr;
  eng::Event<eng::Collider*> ColliderEvent;
  eng::Event<eng::Collider*> ColliderExitEvent;
  std::vector<eng::Ref<Item>> items;  // bottom first
  eng::Ref<eng::Rigidbody> _rigid;
  eng::Ref<Chara> charaObj;
  eng::Ref<PlayerController> _player;
  float forwardVibration = 0.f;
  float lrVibration = 0.f;
  std::shared_ptr<CharaPointRegister> charaData;
  motoState actionState = motoState::moving;
  motionState itemPointMotion = motionState::start;
  std::vector<eng::Ref<eng::SceneObject>> boosterSmokes;
  std::array<eng::Vec3, 2> turnCorner{eng::Vec3(0.f, 180.f, -10.f), eng::Vec3(0.f, 180.f, 10.f)};
  float timer = 0.f;
  float inertia = 0.f;
  static inline float VibrationAngle = 10.f;
  float lrTimer = 0.f;
  bool isTurnCorner = false;

  static void Reflect(eng::TypeBuilder<MotoScript>& b);

  Chara* Character() const { return charaObj.get(); }

  void Reset();
  void SetDriver(eng::SceneObject* obj_);
  void AddItem(ItemType type_, int num_);
  Item* CreateItem(ItemType type_);
  int RemoveBoxItem(int n_, bool last_);
  void ItemDown(int n_, const eng::Vec3& dir_);
  void Crash(const eng::Vec3& vel_);
  void StartAndStop(bool flag);
  void TurnCorner(bool flag);
  void TurnConerToForward();
  void CancelTurnConer();
  Item* GetMoneyStack() const;
  std::vector<Item*> GetMoneyItem() const;
  bool HasMoney() const;
  float GetItemsHeight() const;
  // Height of the drawn stack's top above the cargo mount, and the pieces carried but not drawn
  // (CargoStackLayout).
  float DrawnStackTop() const { return layout_.drawnTop(); }
  int HiddenCargo() const { return layout_.hidden(); }
  // Cargo leaving the stack is drawn again wherever it goes.
  static void ShowCargo(Item& item);
  void PlayMoneyExplosionEffect(bool flag_, int acount_, float dely_);
  void SetCharaData(std::shared_ptr<CharaPointRegister> data_) { charaData = std::move(data_); }
  void SetSmoke(const std::vector<eng::Ref<eng::SceneObject>>& smokes);
  void BoosterSmoke(bool flag);
  void OnFirstBoxLvUp();

  void OnCreate() override;
  void OnDestroyed() override;
  void OnTriggerEnter(eng::Collider* other) override { ColliderEvent.Raise(other); }
  void OnTriggerExit(eng::Collider* other) override { ColliderExitEvent.Raise(other); }
  void OnLateUpdate() override;

 private:
  // Cargo comes from, and goes back to, the world's pool of copies: boxes are picked up and
  // delivered all race long.
  eng::InstancePool& CargoPool() const;
  // Stacked cargo rides with the bike outside physics: a tall stack of kinematic boxes, all
  // moved every step, was most of a physics step. It joins again when it falls off.
  static void SetStackedPhysics(eng::SceneObject& cargo, bool on);
  void LayOut();
  CargoStackLayout layout_;
  float LeanPitch() const;
  eng::TweenHandle leanTween_;
  eng::Vec3 leanTarget_{0.f};
};

}  // namespace mc
