#pragma once
// The race flow over the race fixture: the stage catalogue, the first stage as the level start leaves it, the
// rider, and a BattleManager with a stage anchor and the money burst pool. The four race events are counted;
// sounds and vibrations are recorded.
#include <string>
#include <vector>

#include "game/config/StageLevelConfig.h"
#include "game/config/StageLevelPrefab.h"
#include "game/race/BattleManager.h"
#include "tests/game/race/RaceFixture.h"

namespace race_test {

class FlowFixture : public RaceFixture {
 protected:
  mc::StageManager* stage = nullptr;
  mc::PlayerController* rider = nullptr;
  mc::BattleManager* bm = nullptr;
  eng::Transform* stagePoint = nullptr;
  int starts = 0, overs = 0, finishes = 0, restarts = 0, vibrations = 0;
  std::vector<mc::StageType> startTypes;
  std::vector<std::string> sounds;

  void SetUp() override {
    world.CreateObject("StageLevelPrefab")->AddComponent<mc::StageLevelPrefab>();
    stage = LoadStage("1_City");
    ASSERT_NE(nullptr, stage);
    rider = LoadRider(stage);
    ASSERT_NE(nullptr, rider);

    eng::SceneObject* o = world.CreateObject("BattleManager");
    o->SetActive(false);
    bm = o->AddComponent<mc::BattleManager>();
    stagePoint = world.CreateObject("StagePoint")->transform();
    bm->stagePoint = stagePoint;
    bm->playerPrefab = rider->gameObject();
    std::string err;
    const eng::SceneObject* burst = assets->TemplateNow("MoneyExplosion", err);
    ASSERT_NE(nullptr, burst) << err;
    bm->effectPrefabs = {const_cast<eng::SceneObject*>(burst)};
    o->SetActive(true);
    bm->GameStartEvent.Subscribe(this, [this](mc::StageType t) {
      ++starts;
      startTypes.push_back(t);
    });
    bm->GameOverEvent.Subscribe(this, [this] { ++overs; });
    bm->GameFinishEvent.Subscribe(this, [this] { ++finishes; });
    bm->RestartGameEvent.Subscribe(this, [this] { ++restarts; });
    auto& h = mc::RaceHooks::Get();
    h.playSound = [this](std::string_view name) { sounds.emplace_back(name); };
    h.vibrate = [this] { ++vibrations; };
    Frames(2);
    rider->isReading = false;
  }
  void TearDown() override { mc::RaceHooks::Get() = {}; }

  // Frames until the next stage swap has put a new stage in place (after the 1 s cover). The old
  // stage is held as a Ref, which reads null once it is gone: the new one may be made where it was.
  mc::StageManager* AwaitNewStage(const eng::Ref<eng::SceneObject>& old) {
    FramesUntil([&] { return bm->curStage && bm->curStage.get() != old.get() && bm->CurStage(); }, 180);
    return bm->curStage.get() != old.get() ? bm->CurStage() : nullptr;
  }
  int SoundCount(const std::string& name) const {
    int n = 0;
    for (auto& s : sounds) n += s == name ? 1 : 0;
    return n;
  }
  eng::Vec3 Pos() const { return rider->transform()->position(); }
};

}  // namespace race_test
