/*
 * Runs the real game frame by frame with a scripted finger and records how a ride went. Boot comes
 * first, BringIn may then swap in a named stage, and Ride plays whichever stage is in. All three
 * move simulated time through Frame, while load times are measured on the wall clock. Ride takes
 * the outcome from the battle manager's events, and crashes and knocks from changes in the rider's
 * flags between frames. RideOnce does the whole sequence in a game of its own.
 */
#include "app/StageRide.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/config/StageLevelConfig.h"
#include "game/config/StageLevelPrefab.h"
#include "game/core/GameManager.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/race/ResultManager.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

constexpr int kSecond = 60;

// The stage's hazards in road order (the stage generator lays them so).
const eng::Transform* HazardsOf(const eng::SceneObject* stage) {
  return stage ? stage->transform()->Find("Hazards") : nullptr;
}

// Distance is measured on the ground plane, ignoring height. On a tie the earlier hazard stays,
// since only a strictly smaller distance replaces it. A stage without hazards gives -1.
int NearestHazard(const eng::SceneObject* stage, const eng::Vec3& at) {
  const eng::Transform* hazards = HazardsOf(stage);
  if (!hazards) return -1;
  int best = -1;
  float bestDistance = 0.f;
  for (int i = 0; i < hazards->childCount(); ++i) {
    const eng::Vec3 p = hazards->GetChild(i)->position();
    const float d = glm::length(eng::Vec2(p.x - at.x, p.z - at.z));
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

StageRide::StageRide(std::uint64_t seed) : seed_(seed) {
  // The process id and this counter together give each ride its own folder, so rides in parallel
  // processes or in one process do not share saves. Anything left there under the same name is
  // removed before the game starts.
  static std::atomic<int> serial{0};
  dataDir_ = std::filesystem::temp_directory_path() /
             ("stage_ride_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
  std::filesystem::remove_all(dataDir_);
  eng::HeadlessPlatformConfig cfg;
  cfg.screenSize = {540, 960};
  cfg.dataDirectory = dataDir_;
  headless_ = std::make_unique<eng::HeadlessPlatform>(cfg);
  platform_ = headless_.get();
  // Nothing is drawn: the scene view skips building frames.
  game_.drawScene = false;
}

// dataDir_ stays empty here, which tells the destructor that there is no folder of ours to delete.
StageRide::StageRide(eng::Platform& platform, eng::Renderer& renderer, std::uint64_t seed)
    : platform_(&platform), renderer_(&renderer), seed_(seed) {}

StageRide::~StageRide() {
  game_.Quit();
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

mc::BattleManager* StageRide::battle() const { return mc::BattleManager::RawInstance(); }

mc::PlayerController* StageRide::rider() const {
  mc::BattleManager* b = battle();
  return b ? b->playerControl.get() : nullptr;
}

void StageRide::Frame(const eng::FingerState* finger) {
  if (finger) {
    game_.fingerOverride = *finger;
  } else {
    game_.fingerOverride.reset();
  }
  // The game gets the time before the step is added, so the first frame runs at 0. The step is
  // fixed, so a ride's length in seconds does not depend on how fast the machine runs it.
  game_.Frame(*platform_, time_, kFrame);
  time_ += kFrame;
}

bool StageRide::WaitForTouch(int maxFrames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < maxFrames; ++i) {
    Frame(nullptr);
    mc::BattleManager* b = battle();
    mc::PlayerController* r = rider();
    mc::UIManager* ui = mc::UIManager::RawInstance();
    // Before any BringIn stage_ is empty and whichever stage comes up is accepted. Afterwards the
    // name has to begin with the wanted one, which allows for a suffix on the instance.
    const bool stageIn = b && b->curStage && (stage_.empty() || b->curStage->name.starts_with(stage_));
    if (stageIn && r && !r->isReading && ui && !ui->IsPanelOpend(mc::PanelType::LoadingPanel) &&
        !ui->IsPanelOpend(mc::PanelType::MapChangePanel)) {
      loadSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // A stage ready on the first pass counts as 1 frame; the 30 settling frames below are in
      // neither figure.
      loadFrames_ = i + 1;
      // A moment for the stage's first frames, as a player takes before touching.
      for (int k = 0; k < 30; ++k) Frame(nullptr);
      return true;
    }
  }
  return false;
}

bool StageRide::Boot() {
  if (!game_.Boot(DefaultContentDir(), "Boot", seed_, *platform_, *renderer_, nullptr)) return false;
  return WaitForTouch(20 * kSecond);
}

bool StageRide::BringIn(const std::string& stage) {
  mc::StageLevelPrefab* prefab = mc::StageLevelPrefab::Instance();
  mc::BattleManager* b = battle();
  if (!prefab || !prefab->stageConfig || !b) return false;
  // The loop does not stop at a match, so if a name appears twice the last row wins.
  const mc::StageData* entry = nullptr;
  for (const mc::StageData& d : prefab->stageConfig->dataList)
    if (d.stageName == stage) entry = &d;
  if (!entry) return false;
  // What the race flow's stage swap does, without its second under the cover.
  const auto start = std::chrono::steady_clock::now();
  if (b->curStage) {
    game_.world.Destroy(b->curStage.get());
    b->curStage = nullptr;
  }
  stage_ = stage;
  b->LoadStageData(*entry);
  if (mc::PlayerController* r = rider()) r->ReInit(true);
  const double swap = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const bool ready = WaitForTouch(10 * kSecond);
  // WaitForTouch has just stored its own wait in loadSeconds_, so the swap is added on top: a 0.2
  // s swap and a 0.5 s wait make 0.7 s.
  loadSeconds_ += swap;
  return ready;
}

RideResult StageRide::Ride(RideFinger finger, double maxSeconds) {
  RideResult r;
  r.stage = stage_;
  mc::BattleManager* b = battle();
  mc::PlayerController* rider = this->rider();
  r.ready = b && rider && b->curStage;
  if (!r.ready) return r;
  r.hazards = HazardsOf(b->curStage.get()) ? HazardsOf(b->curStage.get())->childCount() : 0;
  int finishes = 0, overs = 0;
  // Both handlers write to locals of this call, so they must be unsubscribed before it returns.
  b->GameFinishEvent.Subscribe(this, [&finishes] { ++finishes; });
  b->GameOverEvent.Subscribe(this, [&overs] { ++overs; });
  auto* results = mc::GameManager::Instance()->GetManager<mc::ResultManager>();
  // Cleared so that the money read at the end comes from this race and not an earlier one.
  if (results) results->normalBonus = 0;

  bool alive = true, halted = false, held = false, crossed = false;
  // The reacting rider's decisions on their way to the finger, oldest first.
  std::deque<bool> decided(kReactionFrames, false);
  const int maxFrames = static_cast<int>(maxSeconds * kSecond);
  for (int f = 0; f < maxFrames && finishes + overs == 0; ++f) {
    eng::FingerState touch;
    if (finger == RideFinger::Autoplay) {
      touch = AutoplayFrame();
    } else if (finger == RideFinger::Reacting) {
      // Lifts as the autoplay rider does (the danger is seen coming), but holds again only once
      // the autoplay rider has wanted to ride for a reaction time (the road is seen to be clear).
      decided.push_back(autoplay_.Wants(game_.world));
      decided.pop_front();
      const bool want = std::all_of(decided.begin(), decided.end(), [](bool d) { return d; });
      touch.down = want;
      touch.pressed = want && !held;
      touch.released = !want && held;
      touch.position = autoplay_.touchPoint;
      held = want;
    } else {
      // Down whenever the rider can ride; lifted while it is down, pressed again once it is back.
      const bool want = rider->life;
      touch.down = want;
      touch.pressed = want && !held;
      touch.released = !want && held;
      touch.position = autoplay_.touchPoint;
      held = want;
    }
    Frame(&touch);
    // The frame on which autoMove first shows is still counted, as crossed is updated after this:
    // a crossing on the 600th frame gives 10 seconds.
    if (!crossed) r.seconds += kFrame;
    crossed = crossed || rider->autoMove;
    // Only changes count: a halt lasting 40 frames is one knock, and a rider who stays dead is one
    // crash. The flags from the previous frame are therefore updated last.
    const bool hit = (alive && !rider->life) || (rider->life && rider->stop && !halted);
    if (alive && !rider->life) ++r.crashes;
    if (rider->life && rider->stop && !halted) ++r.knocks;
    if (hit && r.firstHitHazard < 0) r.firstHitHazard = NearestHazard(b->curStage.get(), rider->transform()->position());
    alive = rider->life;
    halted = rider->stop;
  }
  b->GameFinishEvent.Unsubscribe(this);
  b->GameOverEvent.Unsubscribe(this);
  // If the time ran out, both finished and lost stay false.
  r.finished = finishes > 0;
  r.lost = overs > 0;
  if (r.finished && results) r.money = results->normalBonus;
  return r;
}

RideResult StageRide::RideOnce(const std::string& stage, RideFinger finger, std::uint64_t seed) {
  StageRide ride(seed);
  RideResult r;
  r.stage = stage;
  // A failed start returns with ready false and the counts at zero.
  if (!ride.Boot() || !ride.BringIn(stage)) return r;
  return ride.Ride(finger);
}

std::vector<std::string> StageRide::CatalogueStages() {
  std::vector<std::string> names;
  std::ifstream in(DefaultContentDir() + "/config/StageLevelConfig.json");
  // Parsing without exceptions turns a missing or broken file into a value that is not an array,
  // hence the empty list.
  const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
  if (!rows.is_array()) return names;
  for (const auto& row : rows) {
    const std::string kind = row.value("stageType", "");
    if (kind == "Normal" || kind == "Bonus") names.push_back(row.value("stageName", ""));
  }
  return names;
}

}  // namespace app
