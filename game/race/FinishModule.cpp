/*
 * Labels the finish staircase on the first frame, then plays the climb that turns carried money
 * objects into the race's base reward. FinishResultStart stacks the objects on the pile and starts
 * the FinishResultTimeLine coroutine, which moves the pile from step to step and takes one object
 * off at each. The coroutine works on the `steps`, `stepColor` and `gConfig` that OnFirstFrame
 * filled, so that must have run first. The number of steps reached goes through StepReward into
 * ResultManager before the win is reported.
 */
#include "game/race/FinishModule.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/GlobalConfigContainer.h"
#include "game/core/GameManager.h"
#include "game/core/LogUtils.h"
#include "game/race/BattleManager.h"
#include "game/race/FinishStepMoneyCanvas.h"
#include "game/race/MotoScript.h"
#include "game/race/HomeScreenHooks.h"
#include "game/race/Item.h"
#include "game/race/PickupSupport.h"
#include "game/race/RaceHooks.h"
#include "game/race/ResultManager.h"
#include "game/race/StageManager.h"

namespace mc {
namespace {

// The top step's label and reward carry this on top of the rest.
constexpr int kTopStepExtra = 250;

}  // namespace

void FinishModule::Reflect(eng::TypeBuilder<FinishModule>& b) {
  b.Field("endPoint", &FinishModule::endPoint)
      .Field("finishStepParent", &FinishModule::finishStepParent)
      .Field("lastStep", &FinishModule::lastStep)
      .Field("finishBoxesMoney", &FinishModule::finishBoxesMoney)
      .Field("FX_Trans", &FinishModule::FX_Trans)
      .Field("maxFinishAnims", &FinishModule::maxFinishAnims)
      .Field("particles", &FinishModule::particles)
      .Field("finishStepCanvasObj", &FinishModule::finishStepCanvasObj)
      .Field("m_Cam", &FinishModule::m_Cam);
}

void FinishModule::OnFirstFrame() {
  if (ConfigManager* cm = ConfigManager::Instance())
    gConfig = cm->GetContainer<GlobalConfigContainer>()->GetDataBean(1);
  StageManager* stage = PickupSupport::CurrentStage(this);
  // Contest stages leave here with `steps` empty and no labels made.
  if (stage && stage->CurType() == StageType::Contest) return;
  if (gConfig) stepColor = gConfig->FinishStepColor;
  else LogUtils::LogError("FinishModule: no global configuration row 1; steps keep their colour");
  steps.clear();
  if (finishStepParent)
    for (eng::Transform* s : finishStepParent->children()) steps.emplace_back(s);
  // Each step's renderer already draws with its own colour, so steps can be coloured one by one.
  const int first = gConfig ? gConfig->FirstStepMoney : firstStepMoney;
  const int plus = gConfig ? gConfig->StepPlusMoney : stepPlusMoney;
  for (size_t i = 0; i < steps.size(); ++i) {
    // Without a label template only the labels are missing; `steps` is already filled and the
    // climb still works.
    if (!finishStepCanvasObj || !steps[i]) break;
    eng::SceneObject* label = world()->Instantiate(finishStepCanvasObj.get(), steps[i].get());
    eng::Transform* t = label->transform();
    const eng::Vec3 e = t->localEulerAngles();
    // Keeps the template's pitch but clears its yaw and roll relative to the step.
    t->SetLocalEulerAngles(eng::Vec3(e.x, 0.f, 0.f));
    t->SetLocalPosition(eng::Vec3(0.f, 1.01f, 0.f));
    int money = first + plus * static_cast<int>(i);
    if (i + 1 == steps.size()) money += kTopStepExtra;
    if (FinishStepMoneyCanvas* c = label->GetComponent<FinishStepMoneyCanvas>()) c->SetMoney(money);
  }
}

void FinishModule::FinishCameraEnable() {
  if (m_Cam) m_Cam->SetEnabled(true);
}

// The first step pays firstStepMoney and each further one adds stepPlusMoney: with both at 50,
// step 3 of 10 gives 50 + 50 * 2 = 150. Reaching 0 steps gives 0, as the two cancel out. The top
// step adds both extras, so 10 of 10 with a stepMaxBonus of 500 gives 500 + 500 + 250 = 1250.
int FinishModule::StepReward(int reached, int stepCount, int stepMaxBonus) {
  int reward = firstStepMoney + stepPlusMoney * (reached - 1);
  if (reached == stepCount) reward += stepMaxBonus + kTopStepExtra;
  return reward;
}

void FinishModule::FinishResultStart(const std::vector<Item*>& items_) {
  if (items_.empty()) {
    // Nothing to carry up: the race is lost.
    if (BattleManager* bm = BattleManager::RawInstance()) bm->GameOver(true);
    RaceHooks::PlaySound("lose");
    HomeScreenHooks::StepStateChange(StepState::Finish, 0);
    return;
  }
  // Refills the list from the bottom up, dropping nulls; the last entry is the top of the pile,
  // which the climb relies on.
  items.clear();
  for (Item* it : items_)
    if (it) items.emplace_back(it);
  float h = 0.f;
  for (auto& it : items) {
    MotoScript::ShowCargo(*it);
    it->transform()->SetParent(finishBoxesMoney ? finishBoxesMoney.get() : transform(), true);
    it->transform()->SetLocalPosition(eng::Vec3(0.f, h, 0.f));
    h += it->height;
  }
  StartRoutine(FinishResultTimeLine());
}

// Items that are gone add no height, so those above close the gap: with heights of 0.5, the third
// drops from 1.0 to 0.5 when the second is missing.
void FinishModule::BoxHPosFLush() {
  float h = 0.f;
  for (auto& it : items) {
    if (!it) continue;
    it->transform()->SetLocalPosition(eng::Vec3(0.f, h, 0.f));
    h += it->height;
  }
}

eng::Routine FinishModule::FinishResultTimeLine() {
  const int stepCount = static_cast<int>(steps.size());
  // The smaller of the two counts keeps both the step index and items.back() valid. With 12
  // objects and 10 steps, 10 are placed and 2 stay on the pile.
  int count = std::min(static_cast<int>(items.size()), stepCount);
  int i = 0;
  eng::Transform* pile = finishBoxesMoney ? finishBoxesMoney.get() : transform();
  while (count > 0) {
    co_await eng::WaitPhysicsStep{};
    eng::Transform* step = steps[static_cast<size_t>(i)].get();
    if (!step) break;
    const bool top = i == stepCount - 1;
    // The pile aims one unit above the step's origin, and on the top step also 0.55 back along z.
    const eng::Vec3 target = step->position() + eng::Vec3(0.f, 1.f, top ? -0.55f : 0.f);
    const eng::Vec3 pos = pile->position();
    if (eng::Vector3::Distance(pos, target) <= 0.1f) {
      // The top object of the pile stays on this step.
      eng::Ref<Item> placed = items.back();
      // Taking from the end leaves the objects below at their heights, so the pile needs no new
      // layout.
      items.pop_back();
      if (placed) {
        placed->transform()->SetParent(step, true);
        placed->transform()->SetLocalPosition(eng::Vec3(0.f, 1.01f, 0.f));
        placed->placed = true;
      }
      // Samples the gradient by the share of steps reached: the first of 10 takes 0.1, the top one
      // 1.0.
      const eng::Vec4 colour = stepColor.Evaluate(static_cast<float>(i + 1) / static_cast<float>(stepCount));
      if (eng::MeshRenderer* r = step->gameObject()->GetComponent<eng::MeshRenderer>()) r->SetColor(colour);
      if (top && lastStep) lastStep->SetColor(colour);
      // A step counts as reached even when its object no longer exists.
      --count;
      ++i;
      RaceHooks::PlaySound("ChestOpen");
    } else {
      // Moves straight at the step at 8 units per second, one move per physics step waited for
      // above.
      pile->SetPosition(pos + eng::Vector3::Normalized(target - pos) * eng::Time::deltaTime() * 8.f);
    }
  }

  // `i` is now the number of steps reached, also when a missing step ended the climb early.
  const bool all = i == stepCount;
  if (GameManager* gm = GameManager::RawInstance())
    if (ResultManager* result = gm->GetManager<ResultManager>())
      result->normalBonus = StepReward(i, stepCount, gConfig ? gConfig->StepMaxBonus : 0);
  if (FX_Trans) {
    FX_Trans->gameObject()->SetActive(true);
    FX_Trans->SetPosition(pile->position());
  }
  for (auto& p : particles)
    if (p) p->Play();
  if (all) {
    for (auto& a : maxFinishAnims) {
      if (!a) continue;
      a->SetEnabled(true);
      a->Restart();
    }
    RaceHooks::PlaySound("openGoldBox");
  }
  // The effects play for two seconds before the win is reported; the reward is already stored by
  // then.
  co_await eng::WaitSeconds(2.f);

  HomeScreenHooks::StepStateChange(StepState::Finish, 1);
  if (BattleManager* bm = BattleManager::RawInstance()) bm->GameFinish();
  co_await eng::WaitFrame{};
}

}  // namespace mc
