#pragma once
// The computer riders of a contest: one per free lane of the stage on the first race, the riders
// left in the contest on the next ones (those the ranking eliminated are parked, hidden), driven
// every frame once the start countdown is over, and removed when the contest ends.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Reflection.h"
#include "game/contest/ContestCharaUI.h"
#include "game/contest/NameLabelLayout.h"
#include "game/core/ASingleton.h"
#include "game/race/CharaPointRegister.h"

namespace mc {

class AiBase;
class BattleManager;
class RandomNameConfigContainer;

class AiManager : public ASingletonOnly<AiManager> {
 public:
  // ---- set in the scene ----
  eng::Ref<eng::SceneObject> aiCharaObj;  // the computer rider template

  std::vector<std::shared_ptr<CharaPointRegister>> charaPointRegisters;
  std::vector<eng::Ref<AiBase>> ais;      // still in the contest, in creation order
  std::vector<eng::Ref<AiBase>> losedAi;  // eliminated, hidden
  BattleManager* btlMgr = nullptr;
  RandomNameConfigContainer* randomNameConfig = nullptr;
  bool isStart = false;  // the riders move while it is set

  static void Reflect(eng::TypeBuilder<AiManager>& b) { b.Field("aiCharaObj", &AiManager::aiCharaObj); }

  // The lanes of a contest stage just set up, for its computer riders.
  void SetAiPoints(const std::vector<std::shared_ptr<CharaPointRegister>>& charaPointDatas_);
  void UpdateAis();
  void CreateAis();
  void ResetInit();
  void ClearAis();
  // Every rider of the contest, eliminated ones included.
  std::vector<AiBase*> GetAiCharaDataList() const;
  std::string GetRandomName() const;
  // A name no other rider of the contest (nor the player) carries.
  std::string GetRandomName(const AiBase* for_) const;

  void OnCreate() override;
  void OnUpdate() override;
  // The riders' name labels, placed together: inside the screen and clear of each other.
  void OnLateUpdate() override;

 private:
  int CurRace() const;

  // The name labels laid out each frame, kept to reuse their storage.
  std::vector<ContestCharaUI*> labels_;
  std::vector<NameLabelLayout::Box> boxes_;
};

}  // namespace mc
