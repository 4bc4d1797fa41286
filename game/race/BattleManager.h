#pragma once
// Runs the races of the main scene: places the current stage under its anchor, hands the route to the
// player's rider, starts a race on the first touch (or at the end of the contest countdown), raises the four
// race events the screens follow, loads the next stage on a restart or a change of mode, counts the three
// races of a contest and keeps its finishing order. It also owns the race's named effect pools and the
// motorbike skin templates.
//
// The named fields and operations below are what templates, screens and the rider use; the work behind
// them is done by the small classes it owns: StageLoader (choosing and loading stages), RaceFlow (from one
// race to the next and a stage's set-up), ContestRanking, RaceEffectPools and MotoSkinTemplates;
// BattleHooks points the race pieces' hooks at it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/config/StageData.h"
#include "game/core/ASingleton.h"
#include "game/core/StageType.h"
#include "game/race/CharaPointRegister.h"
#include "game/race/ContestRanking.h"
#include "game/race/MotoSkinTemplates.h"
#include "game/race/RaceEffectPools.h"
#include "game/race/RaceFlow.h"
#include "game/race/StageLoader.h"

namespace mc {

class PlayerController;
class PlayerManager;
class SkinConfigContainer;
class MotoSkinConfigContainer;
class StageLevelConfig;
class StageManager;
class EffectPool;
class EffectPs;

class BattleManager : public ASingletonOnly<BattleManager> {
 public:
  // ---- set in the scene ----
  eng::Ref<eng::SceneObject> playerPrefab;  // carries the player's rider
  eng::Ref<eng::Transform> spawnPoint;
  eng::Ref<eng::Transform> stagePoint;                  // stages are instanced here, as its children
  std::vector<eng::Ref<eng::SceneObject>> motoPrefabs;  // one template per motorbike skin

  // ---- events ----
  eng::Event<> GameOverEvent;
  eng::Event<> GameFinishEvent;
  eng::Event<> RestartGameEvent;
  eng::Event<StageType> GameStartEvent;

  // ---- found at creation ----
  eng::Ref<PlayerController> playerControl;
  PlayerManager* playerMgr = nullptr;
  SkinConfigContainer* skinConfig = nullptr;
  MotoSkinConfigContainer* motoSkinConfig = nullptr;
  std::shared_ptr<StageLevelConfig> stageConfig;

  // ---- race state ----
  bool gameReading = false;
  bool RePlay = false;
  int curRace = 1;
  bool contestReading = false;
  eng::Ref<eng::SceneObject> curStage;
  StageType stageType = StageType::Normal;
  bool isWin = false;

  // ---- effects and templates ----
  std::vector<eng::Ref<eng::SceneObject>> effectPrefabs;  // set in the scene; one pool each
  std::map<std::string, eng::Ref<eng::SceneObject>> effectPrefabDic;
  std::map<std::string, eng::Ref<EffectPool>> effectPoolDic;  // by template name + "Pool"
  std::map<int, eng::Ref<eng::SceneObject>> motoSkinItemsDic;
  std::map<std::string, eng::Ref<eng::SceneObject>> CarDriverDic;
  std::vector<std::shared_ptr<CharaPointRegister>> rankingDatas;
  float itemRandomPlus = 0.f;

  static void Reflect(eng::TypeBuilder<BattleManager>& b);

  // ---- properties ----
  bool GameReading() const { return gameReading; }
  int CurRace() const { return curRace; }
  bool ContestReading() const { return contestReading; }
  StageManager* CurStage() const;
  StageType CurStageType() const { return stageType; }
  // The player's rider: playerControl, taken from playerPrefab on first use.
  PlayerController* Rider();

  // ---- race flow ----
  void GameStart();
  void GameOver(bool replay);
  void GameFinish();
  void GameLvUp();
  void CountWin();
  void ReStartGame();
  void ChangeGameMode(StageType type_);
  void LoadStageData(StageData stageData);
  void InitStageData(eng::SceneObject* obj_);
  void ContestIsReaded();
  void ContestStartTicking(std::function<void()> cb_);
  void RaceUp();
  void RaceReset();

  // ---- contest ranking ----
  // Appends data_ on its first call and gives it the new count as rank; answers the count.
  int GetRanking(const std::shared_ptr<CharaPointRegister>& data_);
  // The finishing order, completed with the AI riders still racing.
  const std::vector<std::shared_ptr<CharaPointRegister>>& GetRankingData();

  // ---- motorbikes ----
  // A new instance of the template of skin id_, or null when there is none.
  eng::SceneObject* GetMotoSkinObj(int id_);
  eng::SceneObject* GetRandomMotoObj();

  // ---- effects ----
  void PlayEffect(const std::string& name_, const eng::Vec3& point_, int count_, float dely_);
  void PutEffect(const std::string& name_, EffectPs* effect_);
  void FirstBoxUpGradeEff();
  void SpeedUpGradeEff();
  void MoneyUpGradeEff();

  // ---- misc ----
  void GamePuse();
  void GamePlay();
  void BackToPlay();
  void SetReplay(bool falg) { RePlay = falg; }
  // 30 % chance, growing by 15 % after every miss and back to 30 % after a hit.
  bool ItemRandom();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  StageLoader stages_{*this, [this](eng::SceneObject* stage) { flow_.SetUpStage(stage); }};
  RaceFlow flow_{*this, stages_};
  ContestRanking ranking_{rankingDatas};
  RaceEffectPools effects_{effectPrefabDic, effectPoolDic};
  MotoSkinTemplates motos_{motoSkinItemsDic};
};

}  // namespace mc
