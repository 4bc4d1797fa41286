/*
 * Prepares a stage for riding: it builds the route, hands out contest lanes and sets the counts on
 * the stage's points. OnCreate looks up the configuration and collects the route, so both steps
 * are done when OnFirstFrame starts the work of the stage type. In a contest the nav points also
 * become four lanes with one record each, and a lane counts as taken once its record's register_
 * is set. The contest intro waits for gameStart, which the restart event sets.
 */
#include "game/race/StageManager.h"

#include "engine/camera/CameraBrain.h"
#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/StageConfigContainer.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"
#include "game/race/RaceHooks.h"

namespace mc {

void StageManager::Reflect(eng::TypeBuilder<StageManager>& b) {
  b.Field("mapNavPoint", &StageManager::mapNavPoint)
      .Field("curType", &StageManager::curType)
      .Field("StartPoint", &StageManager::StartPoint)
      .Field("finish", &StageManager::finish)
      .Field("pointsObjParent", &StageManager::pointsObjParent)
      .Field("ItemToMoneyPoints", &StageManager::ItemToMoneyPoints)
      .Field("GetBoxPoints", &StageManager::GetBoxPoints)
      .Field("contestPoints", &StageManager::contestPoints)
      .Field("testStartCam", &StageManager::testStartCam);
}

void StageManager::OnCreate() {
  std::string stageName = gameObject()->name;
  const std::string clone = Global::Clone_Str;
  // The configuration is looked up by the plain stage name, so the suffix of an instanced copy has
  // to go first.
  if (stageName.size() >= clone.size() && stageName.compare(stageName.size() - clone.size(), clone.size(), clone) == 0)
    stageName.erase(stageName.size() - clone.size());
  if (ConfigManager* cm = ConfigManager::Instance())
    stageConfig = cm->GetContainer<StageConfigContainer>()->GetDataByName(stageName);
  if (curType == StageType::Contest) {
    // Subscribed under this, the same key OnDestroyed uses to unsubscribe; otherwise the event
    // would keep a callback into a destroyed stage.
    if (eng::Event<>* restart = RaceHooks::RestartGameEvent()) restart->Subscribe(this, [this] { OnGameStart(); });
  }
  CreateMapNavLine();
}

void StageManager::OnFirstFrame() {
  switch (curType) {
    case StageType::Normal: FlushPointNum(); break;
    case StageType::Contest: FadeInContest(); break;
    case StageType::Bonus: break;
  }
}

void StageManager::OnDestroyed() {
  // Asked again rather than kept: the race flow may have gone first.
  if (curType != StageType::Contest) return;
  if (eng::Event<>* restart = RaceHooks::RestartGameEvent()) restart->Unsubscribe(this);
}

// Walks the sections in list order and their lane points in child order, so that order is the
// riding direction. A missing section or laneData is skipped and the remaining sections still join
// up.
void StageManager::CreateMapNavLine() {
  std::vector<eng::Vec3> collected;
  for (const auto& section : pointsObjParent) {
    if (!section) continue;
    eng::Transform* lane = section->Find("laneData");
    if (!lane) {
      LogUtils::LogErrorFormat("StageManager: route section {0} has no laneData", section->gameObject()->name);
      continue;
    }
    for (eng::Transform* p : lane->children()) {
      const eng::Vec3 point = p->position() + eng::Vec3(0.f, 0.1f, 0.f);
      // Only an exact repeat is dropped, such as an end point shared by two sections; points that
      // differ slightly are both kept.
      bool seen = false;
      for (const auto& q : collected)
        if (q == point) {
          seen = true;
          break;
        }
      if (!seen) collected.push_back(point);
    }
  }
  // Points before the start line (negative z) are drawn but not ridden; only the leading ones.
  size_t first = 0;
  while (first < collected.size() && collected[first].z < 0.f) ++first;
  // With z values of -4, -1, 3, -2 the ridden route starts at 3 and keeps the later -2.
  navPoints.assign(collected.begin() + static_cast<std::ptrdiff_t>(first), collected.end());
  if (mapNavPoint) {
    mapNavPoint->SetPositions(collected);
    mapNavPoint->gameObject()->SetActive(curType != StageType::Contest);
  }
  if (curType == StageType::Contest) SetContestLinePoint(navPoints);
}

void StageManager::SetContestLinePoint(const std::vector<eng::Vec3>& points) {
  const eng::Vec3 right = eng::Vector3::right, forward = eng::Vector3::forward;
  const auto& o = offests;
  auto lane = [this](int id) -> std::vector<eng::Vec3>& {
    auto& slot = LinePointsDic[id];
    if (!slot) slot = std::make_shared<std::vector<eng::Vec3>>();
    return *slot;
  };
  for (size_t i = 0; i < points.size(); ++i) {
    // Adding the step to the next point puts lane point i beside nav point i + 1.
    const eng::Vec3 d = i + 1 < points.size() ? points[i + 1] - points[i] : eng::Vec3(0.f);
    // For points at the origin and at z = 5 with o[0] = 2, lane 0 gets (2, 0, 5) twice: the last
    // point has no step to add, so it lands beside the final nav point again.
    const eng::Vec3& p = points[i];
    lane(0).push_back(p + right * o[0] + d);
    // Lanes 1 and 2 also shift along z by their own offset, unlike lanes 0 and 3.
    lane(1).push_back(p + right * o[1] + forward * o[1] + d);
    lane(2).push_back(p + right * o[2] + forward * o[2] + d);
    lane(3).push_back(p + right * o[3] + d);
  }
  // Record i belongs to lane i; the lookups below index charaRegister by lane id and depend on
  // this.
  for (int id = 0; id < static_cast<int>(LinePointsDic.size()); ++id)
    charaRegister.push_back(std::make_shared<CharaPointRegister>(id, false));
}

// Marks the lane as taken, so callers check register_ first. Without a spawn point the lane is
// still handed out, with spawnPoint left as it was.
void StageManager::Register(CharaPointRegister& record, int index) {
  record.id = index;
  const size_t i = static_cast<size_t>(index);
  if (i < contestPoints.size() && contestPoints[i]) record.spawnPoint = contestPoints[i]->position();
  else LogUtils::LogErrorFormat("StageManager: lane {0} has no spawn point", index);
  record.register_ = true;
  record.points = LinePointsDic[index];
}

// Null means an unknown lane or one already taken, so callers have to check. The returned record
// is shared with charaRegister, not a copy.
std::shared_ptr<CharaPointRegister> StageManager::GetPointsById(int index_) {
  auto lane = LinePointsDic.find(index_);
  const bool hasRecord = index_ >= 0 && static_cast<size_t>(index_) < charaRegister.size();
  if (lane != LinePointsDic.end() && lane->second && hasRecord) {
    auto& record = charaRegister[static_cast<size_t>(index_)];
    if (record && !record->register_) {
      Register(*record, index_);
      return record;
    }
  }
  LogUtils::LogErrorFormat("StageManger:没有找到名为{0} 的路线列表! 或者路线已经被占用！", index_);
  return nullptr;
}

std::shared_ptr<std::vector<eng::Vec3>> StageManager::GetRandomPoints() {
  for (size_t i = 0; i < charaRegister.size(); ++i) {
    auto& record = charaRegister[i];
    if (record->register_) continue;
    Register(*record, static_cast<int>(i));
    return record->points;
  }
  LogUtils::LogWarning("StageManager:路线已经全部被占用");
  return nullptr;
}

// Takes every lane still free, so a rider that needs a given lane must claim it before this call.
std::vector<std::shared_ptr<CharaPointRegister>> StageManager::GetPointsForAi() {
  std::vector<std::shared_ptr<CharaPointRegister>> out;
  for (size_t i = 0; i < charaRegister.size(); ++i) {
    auto& record = charaRegister[i];
    if (record->register_) continue;
    Register(*record, static_cast<int>(i));
    out.push_back(record);
  }
  return out;
}

int StageManager::GetNumber(bool isPlayer) const {
  (void)isPlayer;
  return 0;
}

void StageManager::OnGameStart() { gameStart = true; }

void StageManager::FadeInContest() { StartRoutine(StartCameraAnim()); }

void StageManager::FlushPointNum() {
  if (!stageConfig) return;
  const auto& targets = stageConfig->TargetPoints;
  const auto& gets = stageConfig->GetPoints;
  // A table shorter than the stage would read past its end: those points keep their template counts.
  if (ItemToMoneyPoints.size() > targets.size() || GetBoxPoints.size() > gets.size())
    LogUtils::LogErrorFormat("StageManager: {0} has more points than its configuration row has counts",
                             stageConfig->StageName);
  for (size_t i = 0; i < ItemToMoneyPoints.size() && i < targets.size(); ++i) {
    auto& point = ItemToMoneyPoints[i];
    if (!point) continue;
    point->SetData(targets[i]);
    // The point on the table's last row is marked: with 3 counts that is index 2.
    if (static_cast<int>(i) >= static_cast<int>(targets.size()) - 1) point->isLast = true;
  }
  for (size_t i = 0; i < GetBoxPoints.size() && i < gets.size(); ++i)
    if (GetBoxPoints[i]) GetBoxPoints[i]->BoxNum = gets[i];
}

eng::Routine StageManager::StartCameraAnim() {
  while (!(gameStart && RaceHooks::MainPanelExists())) co_await eng::WaitFrame{};
  // The main panel stays closed during the camera move and is opened again before the contest is
  // reported through ContestIsReaded.
  RaceHooks::SetMainPanelOpen(false);
  eng::CameraBrain* brain = world()->FindObjectOfType<eng::CameraBrain>();
  eng::Ref<eng::CameraBrain> brainRef(brain);
  if (brain) brain->updateMethod = eng::BrainUpdateMethod::FixedUpdate;
  if (testStartCam) {
    eng::Transform* cam = testStartCam->transform();
    const eng::Vec3 start = cam->localPosition();
    const eng::Vec3 end(5.f, start.y, start.z);
    float timer = 0.f;
    for (;;) {
      co_await eng::WaitPhysicsStep{};
      // The camera may have been destroyed during the wait, so it is checked again after each
      // physics step.
      if (!testStartCam) break;
      timer += eng::Time::deltaTime();
      // The move lasts 3 s: at 1.5 s the camera is halfway from its own x to 5.
      const float t = timer / 3.f;
      testStartCam->transform()->SetLocalPosition(eng::Vector3::Lerp(start, end, t));
      if (t >= 1.f) break;
    }
    if (testStartCam) testStartCam->SetEnabled(false);
  }
  RaceHooks::SetMainPanelOpen(true);
  // Checked through the Ref, since the plain pointer could be stale after the waits.
  if (brainRef) brainRef->updateMethod = eng::BrainUpdateMethod::LateUpdate;
  co_await eng::WaitSeconds(1.f);
  RaceHooks::ContestIsReaded();
}

}  // namespace mc
