#pragma once
// A computer rider of a contest. It rides its lane's nav points at the full speed of its random
// difficulty type, with the same speed ramp as the player's rider after every stop, halts half
// a second at an obstacle, dies on a deadly contact and comes back two seconds later fifteen
// points behind, and glides to its podium place once it crosses the finish. It carries a random
// motorbike skin and driver and a name label. It never brakes for a hazard.
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "game/contest/AIType.h"
#include "game/race/CharaPointRegister.h"
#include "game/race/Chara.h"
#include "game/race/MotoScript.h"
#include "game/race/TimerHandle.h"

namespace mc {

class AiManager;
class BattleManager;
class ContestCharaUI;
class SkinConfigContainer;

class AiBase : public eng::Component {
 public:
  // The `normal` type's full speed; the others ride a share of it (GetSpeed).
  static constexpr float DefaultSpeed = 20.f;
  // Seconds of an obstacle halt, of a death before the revive, of the podium glide.
  static constexpr float StopTime = 0.5f;
  static constexpr float ReviveTime = 2.f;
  static constexpr float FinishGlideTime = 2.f;
  // Within this distance of its target the rider takes the point two further on.
  static constexpr float ReachDistance = 2.f;
  static constexpr int TargetJump = 2;
  // A revive starts this many nav points behind the point the rider was heading for.
  static constexpr int PointsBack = 15;

  // ---- set in the rider template ----
  eng::Ref<ContestCharaUI> charaUI;
  float m_plusSpeedTime = 1.f;  // standstill to full speed, seconds
  // The type table is in the game's speed units; the content scales it to its stages' size
  // (the player's rider rides 10 units a second on them).
  float speedScale = 1.f;

  // ---- found at creation ----
  eng::Ref<MotoScript> moto;
  eng::Ref<Chara> chara;
  AiManager* aiMgr = nullptr;
  BattleManager* btlMgr = nullptr;
  SkinConfigContainer* skinConfig = nullptr;

  // ---- per race: SetAiData, Reset ----
  std::shared_ptr<CharaPointRegister> pointData;
  std::vector<eng::Vec3> navPoints;
  AIType aiType = AIType::normal;
  float moveSpeed = DefaultSpeed;
  bool isFinish = false;
  bool losed = false;  // eliminated by the race's ranking

  // ---- per life ----
  bool life = true;
  eng::Vec3 savePoint{0.f};
  int saveIndex = 0;
  TimerHandle _reviveTimer;

  // ---- moment to moment ----
  int moveIndex = 0;
  float plusSpeedTimer = 0.f;
  bool stop = false;
  eng::Vec3 moveVel{0.f};  // heading times the ramp; what a crash is thrown along

  static void Reflect(eng::TypeBuilder<AiBase>& b);

  // The share of DefaultSpeed a type rides at; an unknown type rides as `normal`.
  static float GetSpeed(int index_);

  virtual void SetAiData(std::shared_ptr<CharaPointRegister> pointData_);
  // One frame of the rider, called by the manager while the race runs.
  virtual void AiLogic();
  void Move();
  void OnCollider(eng::Collider* other);
  void SetSavePoint();
  void Death();
  void ColObstacleStop();
  void AutoMoveToFinish();
  void ReInit();
  // Back on its lane's spawn point for a new race.
  void Reset();
  void ClearTimeEvent();

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void MakeMoto();
  void LoadDriver();
  void AfterDelay(float seconds, TimerHandle& handle, std::function<void()> fn);
  eng::Routine MoveToEndPoint();

  TimerHandle stopTimer_;
};

}  // namespace mc
