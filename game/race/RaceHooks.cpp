/*
 * Routes each request from the race pieces to a callback that another system has set, or to a
 * fallback when none is set. Every call goes through Get, which keeps one static set and empties
 * it when the current world changes. Some fallbacks do real work: they load authored templates,
 * build a motorbike or ask the game manager for its stage.
 */
#include "game/race/RaceHooks.h"

#include <cstdint>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/MotoSkinConfigContainer.h"
#include "game/core/GameManager.h"
#include "game/core/LogUtils.h"
#include "game/race/HomeScreenHooks.h"
#include "game/race/StageManager.h"

namespace mc {
namespace {

// The authored cargo templates used until the race flow hands out its own arrays.
constexpr const char* kBoxItems[] = {"CargoBox_01", "CargoBox_02", "CargoBox_03"};
constexpr const char* kMoneyItems[] = {"CargoMoney_01"};

template <size_t N>
const eng::SceneObject* RandomTemplate(const char* const (&keys)[N]) {
  // Without assets this returns before w is dereferenced. The array length N is deduced from the
  // argument, so a key added to either list above joins the draw with no other change.
  eng::World* w = eng::World::Current();
  eng::Assets* a = eng::Assets::Of(w);
  if (!a) return nullptr;
  const char* key = keys[w->random().Range(0, static_cast<int>(N))];
  std::string err;
  const eng::SceneObject* proto = a->TemplateNow(key, err);
  if (!proto) LogUtils::LogErrorFormat("Cargo template {0} is missing: {1}", key, err);
  return proto;
}

}  // namespace

RaceHooks& RaceHooks::Get() {
  static RaceHooks hooks;
  static std::uint64_t run = 0;
  eng::World* w = eng::World::Current();
  const std::uint64_t id = w ? w->Id() : 0;
  // Hooks last only while their world stays current. If they are set in world 7 and Get is then
  // called with no world, the id becomes 0 and they are cleared; back in world 7 they are still
  // empty and must be set again.
  if (id != run) {
    run = id;
    hooks = RaceHooks{};
  }
  return hooks;
}

void RaceHooks::GameStart() {
  if (auto& h = Get().gameStart) h();
}

bool RaceHooks::ContestReading() {
  auto& h = Get().contestReading;
  return h ? h() : false;
}

void RaceHooks::ContestIsReaded() {
  if (auto& h = Get().contestIsReaded) h();
}

void RaceHooks::ContestStartTicking(std::function<void()> cb_) {
  // The callback is moved in just one of the two paths, as the return keeps the fallback from
  // running after the hook.
  if (auto& h = Get().contestStartTicking) return h(std::move(cb_));
  HomeScreenHooks::StartContestTick(std::move(cb_));
}

eng::Event<>* RaceHooks::RestartGameEvent() {
  auto& h = Get().restartGameEvent;
  return h ? h() : nullptr;
}

StageManager* RaceHooks::CurStage() {
  if (auto& h = Get().curStage) return h();
  GameManager* gm = GameManager::RawInstance();
  return gm ? gm->curStageData.get() : nullptr;
}

StageType RaceHooks::CurStageType() {
  if (auto& h = Get().curStageType) return h();
  // Asking CurStage rather than the game manager means a curStage hook also decides the type when
  // curStageType is unset.
  StageManager* s = CurStage();
  return s ? s->curType : StageType::Normal;
}

// Unlike the cargo pickers, the fallback returns a new instance, not a template. An unknown id
// gives null silently; a template that fails to load gives null with an error logged.
eng::SceneObject* RaceHooks::GetMotoSkinObj(int id_) {
  if (auto& h = Get().getMotoSkinObj) return h(id_);
  eng::World* w = eng::World::Current();
  eng::Assets* a = eng::Assets::Of(w);
  ConfigManager* cm = ConfigManager::Instance();
  const MotoSkinConfigBean* row = cm ? cm->GetContainer<MotoSkinConfigContainer>()->GetById(id_) : nullptr;
  if (!a || !row) return nullptr;
  std::string err;
  const eng::SceneObject* proto = a->TemplateNow(row->prefabName, err);
  if (!proto) {
    LogUtils::LogErrorFormat("Motorbike template {0} is missing: {1}", row->prefabName, err);
    return nullptr;
  }
  return w->Instantiate(proto);
}

const eng::SceneObject* RaceHooks::RandomBoxItem() {
  auto& h = Get().randomBoxItem;
  // The default applies only when no hook is set: a null returned by the hook is passed on as it
  // is.
  return h ? h() : DefaultRandomBoxItem();
}

const eng::SceneObject* RaceHooks::RandomMoneyItem() {
  auto& h = Get().randomMoneyItem;
  return h ? h() : DefaultRandomMoneyItem();
}

const eng::SceneObject* RaceHooks::DefaultRandomBoxItem() { return RandomTemplate(kBoxItems); }
const eng::SceneObject* RaceHooks::DefaultRandomMoneyItem() { return RandomTemplate(kMoneyItems); }

void RaceHooks::PlayEffect(const std::string& name_, const eng::Vec3& point_, int count_, float dely_) {
  if (auto& h = Get().playEffect) h(name_, point_, count_, dely_);
}

void RaceHooks::PlaySound(std::string_view name_) {
  if (auto& h = Get().playSound) h(name_);
}

void RaceHooks::Vibrate() {
  if (auto& h = Get().vibrate) h();
}

bool RaceHooks::MainPanelExists() {
  auto& h = Get().mainPanelExists;
  // Answering true when unset lets code that waits for the panel go on in a run that has none.
  return h ? h() : true;
}

bool RaceHooks::MainPanelIsOpen() {
  auto& h = Get().mainPanelIsOpen;
  return h ? h() : true;
}

void RaceHooks::SetMainPanelOpen(bool open) {
  if (auto& h = Get().setMainPanelOpen) h(open);
}

}  // namespace mc
