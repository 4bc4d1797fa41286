#pragma once
// A headless world with the real assets, physics, the configuration tables, the game manager
// (its object carries the finger input) and the player's progress; frames of exactly 1/60 s and a
// scripted finger fed through eng::Input.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameComponents.h"
#include "app/GameSystems.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/UiModule.h"
#include "engine/view/EngineModules.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/core/TimeManager.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/FingerTouchController.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceHooks.h"
#include "game/race/StageManager.h"
#include "game/save/PlayerManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace race_test {

class RaceFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  testing_support::TempDir dir;
  testing_support::LogCapture logs;
  eng::World world;
  eng::Assets* assets = nullptr;
  eng::PhysicsWorld* physics = nullptr;
  mc::GameManager* gm = nullptr;
  mc::PlayerManager* pm = nullptr;
  mc::FingerTouchController* finger = nullptr;
  int gameStarts = 0;

  RaceFixture() {
    eng::RegisterEngineModules();
    mc::RegisterGameComponents();
    mc::RegisterGameSystems();
    eng::Input::Reset();
    mc::Global::SetPersistentDataPath(dir.Str());
    assets = world.AddSystem<eng::Assets>(world);
    physics = world.AddSystem<eng::PhysicsWorld>(world);
    // Made up front: a system added while the world delivers async results invalidates its loop.
    eng::AudioSystem::Of(world);
    EXPECT_TRUE(assets->Initialize((testing_support::SourceDir() / "assets").string()));
    mc::TimeManager::Instance();
    mc::TimerEventMgr::Instance();
    mc::ConfigManager* cm = mc::ConfigManager::Instance();
    cm->LoadAllConfigs();
    FramesUntil([cm] { return cm->IsLoaded(); });
    eng::SceneObject* o = world.CreateObject("GameManager");
    finger = o->AddComponent<mc::FingerTouchController>();
    gm = o->AddComponent<mc::GameManager>();
    gm->OnGameInit();
    pm = gm->GetManager<mc::PlayerManager>();
    mc::RaceHooks::Get().gameStart = [this] { ++gameStarts; };
  }
  ~RaceFixture() override { eng::Input::Reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  // Ticks until cond holds; false after maxFrames.
  bool FramesUntil(const std::function<bool()>& cond, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (cond()) return true;
      world.Tick(kFrame);
    }
    return cond();
  }

  eng::SceneObject* Instance(const std::string& key) {
    eng::SceneObject* made = nullptr;
    assets->Instantiate(key, nullptr, [&made](eng::SceneObject* o) { made = o; }, nullptr);
    FramesUntil([&made] { return made != nullptr; }, 5);
    return made;
  }

  // The stage becomes the game manager's current stage, as the level start leaves it.
  mc::StageManager* LoadStage(const std::string& name) {
    eng::SceneObject* o = Instance(name);
    mc::StageManager* s = o ? o->GetComponent<mc::StageManager>() : nullptr;
    gm->curStageObj = o;
    gm->curStageData = s;
    return s;
  }

  // The rider with its bike and body built, placed at the stage start, input released.
  mc::PlayerController* LoadRider(mc::StageManager* stage) {
    eng::SceneObject* o = Instance("PlayerRider");
    auto* rider = o ? o->GetComponent<mc::PlayerController>() : nullptr;
    if (!rider) return nullptr;
    FramesUntil([rider] { return rider->m_moto && rider->m_moto->Character(); }, 10);
    if (stage) rider->SetData(stage->StartPoint->position(), stage->GetNavPoints());
    rider->isReading = false;
    return rider;
  }

  // ---- the scripted finger ----
  void FingerFrame(bool down, bool pressed, bool released, eng::Vec2 at = {200, 600}) {
    eng::FingerState f;
    f.down = down;
    f.pressed = pressed;
    f.released = released;
    f.position = at;
    eng::Input::SetFrame(f, false);
    world.Tick(kFrame);
  }
  void Press() { FingerFrame(true, true, false); }
  void Hold(int frames) {
    for (int i = 0; i < frames; ++i) FingerFrame(true, false, false);
  }
  void Release() { FingerFrame(false, false, true); }
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) FingerFrame(false, false, false);
  }
};

}  // namespace race_test
