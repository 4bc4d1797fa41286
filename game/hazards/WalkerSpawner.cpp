/*
 * Builds a pool of sleeping crossers on the first frame, then wakes them in waves and sends them
 * between two scattered end points. OnFirstFrame fills spare_ and starts CreateWaves, which
 * launches each crosser and adds it to Crossers(). From that list OnUpdate relaunches those that
 * have stopped, while Dangerous predicts where the moving ones will be. Subclasses supply the end
 * points, templates, speeds and wave sizes.
 */
#include "game/hazards/WalkerSpawner.h"

#include "engine/scene/World.h"
#include "game/core/LogUtils.h"
#include "game/core/TimeManager.h"
#include "game/race/HazardProbes.h"

namespace mc {
namespace {

// The look-ahead samples a crossing this often.
constexpr float kSampleStep = 0.1f;

}  // namespace

void WalkerSpawner::OnCreate() {
  // Only clears loop: crossers under way finish their walk, but OnUpdate launches none of them
  // again.
  OnMessage("StopLoop", [this](const std::any&) { StopLoop(); });
  HazardProbes::Add(world(), this);
}

void WalkerSpawner::OnDestroyed() { HazardProbes::Remove(world(), this); }

eng::Vec3 WalkerSpawner::GetPoint(const eng::Vec3& pos) {
  const eng::Vec2 u = world()->random().InsideUnitCircle();
  return pos + eng::Vec3(u.x * rage, 0.f, u.y * rage);
}

void WalkerSpawner::OnFirstFrame() {
  const int total = TotalCount();
  if (total <= 0) return;
  if (!FromPoint() || !ToPoint()) {
    LogUtils::LogErrorFormat("{0}: a crossing end point is not set", gameObject()->name);
    return;
  }
  spare_.reserve(static_cast<size_t>(total));
  Crossers().reserve(static_cast<size_t>(total));
  for (int i = 0; i < total; ++i) {
    const eng::SceneObject* proto = PickTemplate();
    if (!proto) {
      LogUtils::LogErrorFormat("{0}: no crosser template", gameObject()->name);
      break;
    }
    eng::SceneObject* o = MadeUnderSpawner() ? world()->Instantiate(proto, transform())
                                             : world()->Instantiate(proto);
    o->SetActive(false);
    if (!MadeUnderSpawner()) o->transform()->SetParent(transform());
    Crosser* c = o->GetComponent<Crosser>();
    if (!c) {
      LogUtils::LogErrorFormat("{0}: template '{1}' has no crosser component", gameObject()->name, proto->name);
      world()->Destroy(o);
      // A skipped crosser leaves the pool smaller than total, which is why CreateWaves counts
      // spare_ and not TotalCount().
      continue;
    }
    spare_.emplace_back(c);
  }
  // Started last, since the routine takes its count from the finished pool.
  StartRoutine(CreateWaves());
}

void WalkerSpawner::Launch(Crosser& c) {
  // Non-zero: from the far point back to the near one.
  const bool back = world()->random().Range(0, 2) != 0;
  // Both end points are dereferenced unchecked; OnFirstFrame starts no waves unless they are set.
  const eng::Vec3 a = FromPoint()->position(), b = ToPoint()->position();
  const eng::Vec3 from = GetPoint(back ? b : a);
  const eng::Vec3 to = GetPoint(back ? a : b);
  c.SetData(from, to, PickSpeed());
}

// Waves until the total exists; "StopLoop" does not cut it short.
eng::Routine WalkerSpawner::CreateWaves() {
  int remaining = static_cast<int>(spare_.size());
  size_t next = 0;
  while (remaining > 0) {
    // Capped so that the last wave takes what is left: 7 crossers in waves of 3 go out as 3, 3 and
    // 1. The first wave leaves without waiting.
    const int n = std::min(WaveSize(remaining), remaining);
    for (int i = 0; i < n && next < spare_.size(); ++i) {
      Crosser* c = spare_[next++].get();
      if (!c) continue;
      c->gameObject()->SetActive(true);
      Launch(*c);
      Crossers().emplace_back(c);
    }
    remaining -= n;
    co_await TimeManager::WaitScaled(createInterval);
  }
}

void WalkerSpawner::OnUpdate() {
  if (!loop) return;
  for (const eng::Ref<Crosser>& ref : Crossers()) {
    Crosser* c = ref.get();
    // A crosser that is no longer alive stays out for good; one still moving keeps its present
    // course.
    if (!c || !c->isLife || c->IsMoving) continue;
    c->gameObject()->SetActive(true);
    Launch(*c);
  }
}

eng::Vec3 WalkerSpawner::ProbeCenter() const {
  if (!FromPoint() || !ToPoint()) return transform()->position();
  return (FromPoint()->position() + ToPoint()->position()) * 0.5f;
}

// The crossers' scatter reaches along the road as far as the disc around each end point.
float WalkerSpawner::ProbeReach() const {
  if (!FromPoint() || !ToPoint()) return rage + hitRadius;
  // Measured from the midpoint: ends 20 apart with rage 5 and hitRadius 1.6 give 10 + 5 + 1.6 =
  // 16.6.
  return 0.5f * eng::Vector3::Distance(FromPoint()->position(), ToPoint()->position()) + rage + hitRadius;
}

// The band the crossers walk: their line between the end points, widened by the scatter.
bool WalkerSpawner::Covers(const eng::Vec3& point) const {
  if (!FromPoint() || !ToPoint()) return HazardProbe::Covers(point);
  return FlatDistanceToSegment(point, FromPoint()->position(), ToPoint()->position()) < rage + hitRadius;
}

bool WalkerSpawner::Dangerous(const eng::Vec3& point, float from, float to) const {
  // Crossers() is not const, so the cast is needed to reach the list, which is only read here.
  auto& crossers = const_cast<WalkerSpawner*>(this)->Crossers();
  const eng::Vec2 p(point.x, point.z);
  for (const eng::Ref<Crosser>& ref : crossers) {
    const Crosser* c = ref.get();
    // A crosser at rest is left out because its next end points are not drawn until Launch.
    if (!c || !c->isLife || !c->IsMoving || !c->gameObject()->activeInHierarchy()) continue;
    for (float t = std::max(0.f, from); t <= to + 1e-4f; t += kSampleStep) {
      const eng::Vec3 q = c->PredictPosition(t);
      // Distance is taken on the ground plane, so height plays no part.
      if (glm::length(eng::Vec2(q.x, q.z) - p) < hitRadius) return true;
    }
  }
  return false;
}

}  // namespace mc
