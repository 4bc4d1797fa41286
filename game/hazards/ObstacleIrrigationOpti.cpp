/*
 * Turns an irrigation arm by a fixed angle each physics step, breaks off pieces that report a hit,
 * and predicts where the remaining ones will be. The first frame indexes the whole pieces by
 * object name and subscribes to their hit events; a hit looks the piece up, swaps in its broken
 * version and sets a timer to hide it. The look-ahead repeats the turning from rotationMain,
 * direction and rotateSpeed, so the two must change together. Teardown cancels timers and
 * subscriptions because their callbacks hold `this`.
 */
#include "game/hazards/ObstacleIrrigationOpti.h"

#include "engine/scene/World.h"
#include "game/core/LogUtils.h"
#include "game/hazards/ObstacleIntactCollider.h"
#include "game/race/BattleManager.h"
#include "game/race/HazardProbes.h"

namespace mc {
namespace {

constexpr float kSampleStep = 0.05f;

}  // namespace

void ObstacleIrrigationOpti::OnCreate() { HazardProbes::Add(world(), this); }

void ObstacleIrrigationOpti::OnFirstFrame() {
  btlMgr = BattleManager::RawInstance();
  timeEvents.reserve(intacts.size());
  for (size_t i = 0; i < intacts.size(); ++i) {
    eng::SceneObject* intact = intacts[i].get();
    if (!intact) continue;
    // Hits arrive by name alone, so a second piece of the same name could not be told apart: the
    // first keeps the entry, the second is never subscribed.
    if (list.count(intact->name)) {
      LogUtils::LogErrorFormat("ObstacleIrrigationOpti {0}: two pieces are named '{1}'", gameObject()->name,
                               intact->name);
      continue;
    }
    list[intact->name] = OIData{intact->name, static_cast<int>(i), intacts[i],
                                i < brokens.size() ? brokens[i] : eng::Ref<eng::SceneObject>()};
    if (auto* c = intact->GetComponent<ObstacleIntactCollider>())
      c->OnCollisionEnterEvent.Subscribe(this, [this](std::string_view n) { OnOptiCollider(n); });
  }
  // Left flips the axis, not the speed, so one positive rotateSpeed serves both ways.
  direction = rotateDire == RotateDirection::right ? eng::Vector3::up : -eng::Vector3::up;
}

void ObstacleIrrigationOpti::OnPhysicsStep() {
  if (rotationMain)
    rotationMain->SetLocalRotation(rotationMain->localRotation() *
                                   eng::Quaternion::AngleAxis(rotateSpeed, direction));
}

void ObstacleIrrigationOpti::OnOptiCollider(std::string_view name_) {
  auto it = list.find(name_);
  if (it == list.end()) return;
  OIData& d = it->second;
  if (d.intact) d.intact->SetActive(false);
  eng::SceneObject* broken = d.broken.get();
  if (!broken) return;
  broken->SetActive(true);
  // It stops turning with the arm and drops where it broke off.
  broken->transform()->SetParent(transform()->root());
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) return;
  const int id = d.id;
  timeEvents.emplace_back(timers->Add(
      BrokenShownFor,
      [this, id] {
        if (static_cast<size_t>(id) < brokens.size() && brokens[static_cast<size_t>(id)])
          brokens[static_cast<size_t>(id)]->SetActive(false);
      },
      TimeType::Scaled));
}

void ObstacleIrrigationOpti::OnDestroyed() {
  for (TimerHandle& h : timeEvents) h.Cancel();
  timeEvents.clear();
  for (auto& [name, d] : list)
    if (d.intact)
      if (auto* c = d.intact->GetComponent<ObstacleIntactCollider>()) c->OnCollisionEnterEvent.Unsubscribe(this);
  HazardProbes::Remove(world(), this);
}

eng::Vec3 ObstacleIrrigationOpti::ProbeCenter() const {
  return rotationMain ? rotationMain->position() : transform()->position();
}

// The farthest piece sets the reach: pieces 4 and 7 away with a hitRadius of 1.5 give 8.5.
float ObstacleIrrigationOpti::ProbeReach() const {
  float reach = 0.f;
  const eng::Vec3 c = ProbeCenter();
  for (const auto& piece : intacts)
    if (piece) reach = std::max(reach, glm::length(piece->transform()->position() - c));
  return reach + hitRadius;
}

// The whole pieces turn with the arm about its axis; the look-ahead turns them forward.
bool ObstacleIrrigationOpti::Dangerous(const eng::Vec3& point, float from, float to) const {
  if (!rotationMain) return false;
  const eng::Vec3 c = rotationMain->position();
  const eng::Vec3 axis = eng::Vector3::Normalized(rotationMain->TransformDirection(direction));
  const eng::Vec2 p(point.x, point.z);
  for (const auto& piece : intacts) {
    const eng::SceneObject* o = piece.get();
    // A piece that broke off was made inactive and no longer counts.
    if (!o || !o->activeInHierarchy()) continue;
    const eng::Vec3 arm = o->transform()->position() - c;
    // The slack keeps rounding in the summed t from dropping the sample at `to`.
    for (float t = std::max(0.f, from); t <= to + 1e-4f; t += kSampleStep) {
      // Seconds become physics steps first: at 1 degree per step, t = 0.5 turns the piece 1 * 50 *
      // 0.5 = 25 degrees on from its present place.
      const eng::Vec3 q = c + eng::Quaternion::AngleAxis(rotateSpeed * StepsPerSecond * t, axis) * arm;
      if (glm::length(eng::Vec2(q.x, q.z) - p) < hitRadius) return true;
    }
  }
  return false;
}

}  // namespace mc
