#pragma once
// A headless world for the screens: the game clock and timers, the game manager with the
// player's progress (first-start record in a temporary folder), the race flow, and a host that
// records calls and answers rewarded videos on request. Frames are exactly 1/60 s. Panels are
// built in code from the few widgets a test needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "app/GameSystems.h"
#include "engine/anim/AnimModule.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/core/TimeManager.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/BattleManager.h"
#include "game/race/ResultManager.h"
#include "game/save/CacheResource.h"
#include "game/save/PlayerManager.h"
#include "game/screens/HomePanelManager.h"
#include "game/ui/EffParticleMove.h"
#include "game/ui/OpenClosePanel.h"
#include "game/ui/UIManager.h"
#include "tests/game/host/HostFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace screens_test {

class ScreensFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  testing_support::TempDir dir;
  testing_support::LogCapture logs;
  eng::World world;
  host_test::RecordingHost* host = nullptr;
  mc::GameManager* gm = nullptr;
  mc::PlayerManager* pm = nullptr;
  mc::HomePanelManager* home = nullptr;
  mc::ResultManager* results = nullptr;
  mc::BattleManager* battle = nullptr;
  mc::UIManager* ui = nullptr;
  // What the race flow and the progress record raised, in order.
  std::vector<std::string> raised;

  ScreensFixture() {
    mc::RegisterGameSystems();
    // Screens that copy a row or a tile copy it by its registered component types.
    eng::RegisterUiModule();
    eng::RegisterAnimModule();
    mc::RegisterGameComponents();
    mc::Global::SetPersistentDataPath(dir.Str());
    // The save database keeps its own path: without it saves would land in the user's folder.
    mc::CacheResource::SetPersistentDataPath(dir.Str());
    // Per-key mode and an empty store: what an earlier test left in memory is not this one's.
    mc::CacheResource::CheckCacheDir(false);
    host = world.AddSystem<host_test::RecordingHost>(world);
    world.CreateObject("SDKManager")->AddComponent<mc::SDKManager>();
    mc::TimeManager::Instance();
    mc::TimerEventMgr::Instance();
    // A panel manager without configuration: opening a panel by type does nothing.
    eng::SceneObject* canvas = world.CreateObject("UIRoot");
    canvas->SetActive(false);
    ui = canvas->AddComponent<mc::UIManager>();
    ui->fullScreenRoot = world.CreateObject("FullScreen", canvas->transform())->transform();
    ui->halfScreenRoot = world.CreateObject("HalfScreen", canvas->transform())->transform();
    ui->dialogRoot = world.CreateObject("Dialog", canvas->transform())->transform();
    ui->popInfoRoot = world.CreateObject("PopInfo", canvas->transform())->transform();
    canvas->SetActive(true);
    gm = world.CreateObject("GameManager")->AddComponent<mc::GameManager>();
    gm->OnGameInit();
    pm = gm->GetManager<mc::PlayerManager>();
    home = gm->GetManager<mc::HomePanelManager>();
    results = gm->GetManager<mc::ResultManager>();
    battle = world.CreateObject("BattleManager")->AddComponent<mc::BattleManager>();
    battle->GameOverEvent.Subscribe(this,
                                    [this] { raised.push_back(battle->RePlay ? "over(replay)" : "over"); });
    pm->CoinChangeEvent.Subscribe(this, [this](int n) { raised.push_back("money " + std::to_string(n)); });
    pm->LevelChangeEvent.Subscribe(
        this, [this](int) { raised.push_back("level " + std::to_string(pm->cache.Level)); });
    pm->AdsReviveEvent.Subscribe(this, [this] { raised.push_back("revive"); });
  }

  ~ScreensFixture() override { mc::CacheResource::SetPersistentDataPath(""); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  // The rewarded video the last request started ends.
  void VideoWatched() { host->Answer("OnShowVideoSuccessed", "1"); }
  void VideoFailed() { host->Answer("OnShowVideoFailed", "1"); }
  int VideoRequests() const {
    int n = 0;
    for (auto& c : host->calls) n += c.method == "showRewardVideoAd";
    return n;
  }

  // ---- building panels ----
  // The coin flight a paying screen plays: an inactive "Coins" object, started by the screen,
  // flying its particles to a money counter.
  mc::EffParticleMove* CoinFlight() {
    eng::SceneObject* coins = world.CreateObject("Coins");
    coins->SetActive(false);
    auto* fly = coins->AddComponent<mc::EffParticleMove>();
    fly->pSystem = coins->AddComponent<eng::ParticleSystem>();
    fly->target = world.CreateObject("MoneyCounter")->transform();
    return fly;
  }
  // A panel root, inactive until Wake so that its fields are set before its creation hook.
  eng::SceneObject* PanelRoot(const char* name) {
    eng::SceneObject* o = world.CreateObject(name);
    o->SetActive(false);
    o->AddComponent<eng::RectTransform>();
    o->AddComponent<mc::OpenClosePanel>();
    return o;
  }
  eng::SceneObject* Node(const char* name, eng::SceneObject* parent) {
    eng::SceneObject* o = world.CreateObject(name, parent->transform());
    o->AddComponent<eng::RectTransform>();
    return o;
  }
  template <class T>
  T* Widget(const char* name, eng::SceneObject* parent) {
    return Node(name, parent)->AddComponent<T>();
  }
  static bool Shown(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }
  static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
};

}  // namespace screens_test
