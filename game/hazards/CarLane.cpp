/*
 * Owns a row of cars and drives them from one place: the first frame creates them, and each late
 * update moves them, handles arrivals and then looks for close pairs. The loop flag decides
 * whether an arriving car restarts or is parked. The look-ahead queries read the same cars without
 * changing them: Covers tests the whole strip, Dangerous the predicted positions within a time
 * window.
 */
#include "game/hazards/CarLane.h"

#include "engine/scene/World.h"
#include "game/core/LogUtils.h"
#include "game/race/HazardProbes.h"

namespace mc {
namespace {

constexpr float kArriveDistance = 1.f;
constexpr float kSampleStep = 0.1f;
// Up to this many cars the close-car check compares every pair of three; beyond, neighbours.
constexpr size_t kAllPairsUpTo = 3;

}  // namespace

void CarLane::OnCreate() {
  OnMessage("StopLoop", [this](const std::any&) { StopLoop(); });
  HazardProbes::Add(world(), this);
}

// Pairs with the Add in OnCreate, which passed a raw pointer to this lane.
void CarLane::OnDestroyed() { HazardProbes::Remove(world(), this); }

void CarLane::OnFirstFrame() {
  // A lane without cars is a valid set-up and ends quietly, whereas missing references are logged.
  if (maxCar <= 0) return;
  if (!carPrefab || !startPoint || !endPoint) {
    LogUtils::LogErrorFormat("CarLane {0}: carPrefab, startPoint or endPoint is not set", gameObject()->name);
    return;
  }
  const eng::Vec3 s = startPoint->localPosition(), e = endPoint->localPosition();
  const eng::Vec3 d = eng::Vector3::Normalized(e - s);
  const float length = eng::Vector3::Distance(s, e);
  carList.reserve(static_cast<size_t>(maxCar));
  for (int i = 0; i < maxCar; ++i) {
    eng::SceneObject* o = world()->Instantiate(carPrefab.get(), transform());
    o->SetActive(true);
    CarEnemy* car = o->GetComponent<CarEnemy>();
    if (!car) {
      LogUtils::LogErrorFormat("CarLane {0}: the car template has no CarEnemy", gameObject()->name);
      world()->Destroy(o);
      // Every car comes from the same template, so the rest would fail the same way.
      return;
    }
    // Four cars on a lane 40 long start at 0, 10, 20 and 30, so none begins at the end point. The
    // position must be set before SetData, which measures vel from it.
    o->transform()->SetLocalPosition(s + d * (length / static_cast<float>(maxCar) * static_cast<float>(i)));
    car->SetData(CarsData{startPoint, endPoint, speed});
    car->DriverAnimPlay();
    carList.emplace_back(car);
  }
}

void CarLane::OnLateUpdate() {
  if (!endPoint || !startPoint) return;
  const eng::Vec3 end = endPoint->localPosition();
  for (const eng::Ref<CarEnemy>& ref : carList) {
    CarEnemy* car = ref.get();
    if (!car) continue;
    if (loop) {
      car->CarMove();
      if (eng::Vector3::Distance(car->transform()->localPosition(), end) <= kArriveDistance) {
        car->transform()->SetLocalPosition(startPoint->localPosition());
        if (car->smokePS) {
          car->smokePS->Stop();
          car->smokePS->Play();
        }
      }
    } else if (car->gameObject()->activeSelf()) {
      car->CarMove();
      if (eng::Vector3::Distance(car->transform()->localPosition(), end) <= kArriveDistance)
        car->gameObject()->SetActive(false);
    }
  }
  // Runs after every car has moved, so the distances belong to the same frame. A slowdown takes
  // effect at the next CarMove.
  CloseCarCheck();
}

void CarLane::SlowIfClose(CarEnemy& behind, CarEnemy& ahead) {
  if (eng::Vector3::Distance(behind.transform()->localPosition(), ahead.transform()->localPosition()) <
      CloseDistance)
    behind.Slow(ahead.transform());
}

// The pairs the lane has always compared: all three pairs of a short lane, in list order with the
// first of each pair slowing; on a longer lane each car with the one listed before it, the later
// one slowing.
void CarLane::CloseCarCheck() {
  const size_t n = carList.size();
  if (n < 2) return;
  auto car = [this](size_t i) { return carList[i].get(); };
  if (n <= kAllPairsUpTo) {
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j)
        if (car(i) && car(j)) SlowIfClose(*car(i), *car(j));
    return;
  }
  for (size_t i = 1; i < n; ++i)
    if (car(i) && car(i - 1)) SlowIfClose(*car(i), *car(i - 1));
}

eng::Vec3 CarLane::ProbeCenter() const {
  if (!startPoint || !endPoint) return transform()->position();
  return (startPoint->position() + endPoint->position()) * 0.5f;
}

float CarLane::ProbeReach() const {
  if (!startPoint || !endPoint) return hitRadius;
  // Half the lane plus a car's reach makes a circle around the midpoint that holds the whole
  // strip: points 40 apart with hitRadius 2.8 give 22.8.
  return 0.5f * eng::Vector3::Distance(startPoint->position(), endPoint->position()) + hitRadius;
}

// The strip of road the cars sweep: within a car's reach of the line they drive along.
bool CarLane::Covers(const eng::Vec3& point) const {
  if (!startPoint || !endPoint) return HazardProbe::Covers(point);
  return FlatDistanceToSegment(point, startPoint->position(), endPoint->position()) < hitRadius;
}

bool CarLane::Dangerous(const eng::Vec3& point, float from, float to) const {
  const eng::Transform* lane = transform();
  const eng::Vec2 p(point.x, point.z);
  for (const eng::Ref<CarEnemy>& ref : carList) {
    const CarEnemy* car = ref.get();
    if (!car || !car->gameObject()->activeInHierarchy()) continue;
    // Samples the window every 0.1 s, starting no earlier than now. The small margin keeps the
    // last sample when repeated float additions creep just past to. A car at speed 20 moves 2
    // units between samples, less than the default hitRadius.
    for (float t = std::max(0.f, from); t <= to + 1e-4f; t += kSampleStep) {
      // The prediction is in lane space and the point in world space, so it is converted first;
      // height is then ignored.
      const eng::Vec3 q = lane->TransformPoint(car->PredictLocal(t, loop));
      if (glm::length(eng::Vec2(q.x, q.z) - p) < hitRadius) return true;
    }
  }
  return false;
}

}  // namespace mc
