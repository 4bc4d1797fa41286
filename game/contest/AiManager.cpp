/*
 * Keeps the computer riders of a contest from race to race. SetAiPoints receives the lanes and
 * either creates riders or hands the remaining ones new lanes and resets them, moving eliminated
 * riders to a second list. Both paths clear `isStart`, and OnUpdate drives nobody until it is set
 * again. After the updates, the late update lays out the name labels of the active riders as one
 * group.
 */
#include "game/contest/AiManager.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/RandomNameConfigContainer.h"
#include "game/contest/AiBase.h"
#include "game/contest/ContestCharaUI.h"
#include "game/ui/TopBars.h"
#include "game/core/GameManager.h"
#include "game/core/LogUtils.h"
#include "game/race/BattleManager.h"
#include "game/save/PlayerManager.h"

namespace mc {

void AiManager::OnCreate() {
  ASingletonOnly<AiManager>::OnCreate();
  btlMgr = BattleManager::RawInstance();
  if (ConfigManager* cm = ConfigManager::Instance()) randomNameConfig = cm->GetContainer<RandomNameConfigContainer>();
}

int AiManager::CurRace() const {
  // Asked every time: the race flow may have been made after this manager.
  BattleManager* b = BattleManager::RawInstance();
  return b ? b->CurRace() : 1;
}

void AiManager::SetAiPoints(const std::vector<std::shared_ptr<CharaPointRegister>>& charaPointDatas_) {
  charaPointRegisters = charaPointDatas_;
  if (CurRace() != 1) {
    // Lanes are handed out before the reset, because AiBase::Reset puts a rider on the spawn point
    // of the lane it holds.
    UpdateAis();
    ResetInit();
    // With no rider left after the eliminations, new ones are created as in a first race.
    if (!ais.empty()) return;
  }
  CreateAis();
}

void AiManager::CreateAis() {
  // A first race starts with fresh riders: those of a contest left half-way go first, and the
  // new ones wait for the countdown.
  ClearAis();
  isStart = false;
  if (!aiCharaObj) {
    LogUtils::LogError("AiManager: no computer rider template");
    return;
  }
  const int race = CurRace();
  // Race 1 creates up to three riders, race 2 two and race 3 one, and never more than there are
  // lanes.
  for (int a = 0; a <= 3 - race && a < static_cast<int>(charaPointRegisters.size()); ++a) {
    const auto& lane = charaPointRegisters[static_cast<size_t>(a)];
    eng::SceneObject* obj = world()->Instantiate(aiCharaObj.get(), transform());
    AiBase* ai = obj ? obj->GetComponent<AiBase>() : nullptr;
    if (!ai) {
      LogUtils::LogError("AiManager: the computer rider template has no AiBase");
      if (obj) world()->Destroy(obj);
      return;
    }
    if (lane) obj->transform()->SetPosition(lane->spawnPoint);
    // The rider draws its name in here. Those created before it are already in `ais`, so their
    // names count as taken.
    ai->SetAiData(lane);
    ais.emplace_back(ai);
  }
}

void AiManager::UpdateAis() {
  // Stops at the shorter list; a rider beyond the last lane keeps its earlier lane data.
  for (size_t a = 0; a < ais.size() && a < charaPointRegisters.size(); ++a)
    if (ais[a]) ais[a]->SetAiData(charaPointRegisters[a]);
}

void AiManager::ResetInit() {
  isStart = false;
  for (auto it = ais.begin(); it != ais.end();) {
    AiBase* ai = it->get();
    if (ai && ai->losed) {
      // Hidden rather than destroyed, so that GetAiCharaDataList still returns it and its name
      // stays taken.
      ai->gameObject()->SetActive(false);
      losedAi.push_back(*it);
      // erase returns the following entry, so the loop goes on without stepping the iterator.
      it = ais.erase(it);
      continue;
    }
    if (ai) ai->Reset();
    ++it;
  }
}

void AiManager::ClearAis() {
  for (auto* list : {&ais, &losedAi})
    for (auto& ai : *list) {
      if (!ai) continue;
      // Cancels a pending revive before the rider is destroyed.
      ai->ClearTimeEvent();
      world()->Destroy(ai->gameObject());
    }
  ais.clear();
  losedAi.clear();
}

std::vector<AiBase*> AiManager::GetAiCharaDataList() const {
  std::vector<AiBase*> out;
  for (auto* list : {&ais, &losedAi})
    for (const auto& ai : *list)
      if (ai && std::find(out.begin(), out.end(), ai.get()) == out.end()) out.push_back(ai.get());
  return out;
}

void AiManager::OnLateUpdate() {
  labels_.clear();
  boxes_.clear();
  for (const auto& ai : ais) {
    ContestCharaUI* label = ai ? ai->charaUI.get() : nullptr;
    if (!label || !ai->gameObject()->activeInHierarchy()) continue;
    // Tells the label to skip its own placement, which would compete with the one made here.
    label->placedByManager = true;
    labels_.push_back(label);
    // Boxes and labels are filled in step: the same index means the same rider in the final loop.
    boxes_.push_back(label->Wanted());
  }
  if (labels_.empty()) return;
  // The first label's canvas size serves for the whole group.
  const eng::Vec2 canvas = labels_.front()->CanvasSize();
  NameLabelLayout::Arrange(boxes_, canvas.x, TopBars::MaxY(canvas.y, 0.f));
  for (std::size_t i = 0; i < labels_.size(); ++i) labels_[i]->Place(boxes_[i]);
}

std::string AiManager::GetRandomName() const {
  return randomNameConfig ? randomNameConfig->GetRandomNickName() : std::string();
}

std::string AiManager::GetRandomName(const AiBase* for_) const {
  if (!randomNameConfig) return {};
  std::vector<std::string> taken;
  // Eliminated riders count too. The asking rider is left out, so its own current name does not
  // block the draw.
  for (const auto* list : {&ais, &losedAi})
    for (const auto& ai : *list)
      if (ai && ai.get() != for_ && ai->pointData) taken.push_back(ai->pointData->name);
  GameManager* gm = GameManager::RawInstance();
  if (auto* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) taken.push_back(pm->cache.PlayerName);
  return randomNameConfig->GetRandomNickName(taken);
}

void AiManager::OnUpdate() {
  if (!isStart) return;
  for (auto& ai : ais)
    if (ai) ai->AiLogic();
}

}  // namespace mc
