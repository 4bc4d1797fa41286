/*
 * Scatters trees, lamps and fences along both sides of a stage's route and shows those near the
 * rider. Build gathers the route and the spots to keep free, Plan turns them into placements
 * without touching the world, and Build then creates one object for each placement. From then on
 * OnLateUpdate only switches objects on and off by their distance to the rider. Plan draws its
 * random numbers in a fixed order from one seed, so equal input gives equal placements.
 */
#include "game/race/RoadsideProps.h"

#include <cmath>
#include <random>
#include <string_view>

#include "engine/scene/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/view/ModelRenderer.h"
#include "game/config/StageLevelPrefab.h"
#include "game/core/Global.h"
#include "game/race/PlayerController.h"
#include "game/race/StageManager.h"

namespace mc {
namespace {

// In MapType order: the enum value minus one is the index here, so both have to change together.
constexpr const char* kZones[] = {"City", "Farm", "Harbor", "Canyon", "Snow"};

float FlatDistance2(const eng::Vec3& a, const eng::Vec3& b) {
  const float x = a.x - b.x, z = a.z - b.z;
  return x * x + z * z;
}
float FlatDistance(const eng::Vec3& a, const eng::Vec3& b) { return std::sqrt(FlatDistance2(a, b)); }

// An instanced stage carries the clone suffix in its name; with the suffix removed it matches the
// catalogue and gives the same seed as the plain name.
std::string StageName(const eng::SceneObject& o) {
  std::string name = o.name;
  const std::string clone = Global::Clone_Str;
  if (name.size() >= clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
    name.erase(name.size() - clone.size());
  return name;
}

}  // namespace

const char* RoadsideProps::ZoneName(MapType zone) {
  const int i = static_cast<int>(zone) - 1;
  return i >= 0 && i < 5 ? kZones[i] : kZones[0];
}

MapType RoadsideProps::ZoneOf(const std::string& stageName) {
  if (StageLevelPrefab* p = StageLevelPrefab::Instance(); p && p->stageConfig)
    for (const StageData& d : p->stageConfig->dataList)
      if (d.stageName == stageName && d.mapType != MapType::none) return d.mapType;
  // The name must be longer than the zone it ends with, so Stage3Farm gives the second zone while
  // a bare Farm does not match.
  for (int i = 0; i < 5; ++i) {
    const std::string_view z = kZones[i];
    if (stageName.size() > z.size() && stageName.compare(stageName.size() - z.size(), z.size(), z) == 0)
      return static_cast<MapType>(i + 1);
  }
  return MapType::Zone1;
}

std::vector<RoadsideProps::Placement> RoadsideProps::Plan(const std::vector<eng::Vec3>& route,
                                                          const std::vector<eng::Vec3>& clear, MapType zone,
                                                          unsigned seed) const {
  std::vector<Placement> out;
  if (route.size() < 2 || spacing <= 0.f) return out;
  const std::string family = ZoneName(zone);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  // Too close to any route point (a bend folding back) is on the road.
  auto onRoad = [&](const eng::Vec3& p, float margin) {
    for (const eng::Vec3& q : route)
      if (FlatDistance2(p, q) < margin * margin) return true;
    return false;
  };
  auto nearSpot = [&](const eng::Vec3& p) {
    for (const eng::Vec3& q : clear)
      if (FlatDistance2(p, q) < keepClear * keepClear) return true;
    return false;
  };
  // Route length behind the current segment, and the length at which the next pair of props is
  // due. Starting half a spacing in, a spacing of 8 puts pairs at 4, 12, 20 and so on, whatever
  // the gaps between route points.
  float walked = 0.f, next = spacing * 0.5f;
  for (std::size_t i = 1; i < route.size(); ++i) {
    const eng::Vec3 a = route[i - 1], b = route[i];
    const float step = FlatDistance(a, b);
    if (step <= 0.f) continue;
    while (walked + step >= next) {
      // With 10 walked, a step of 6 and next at 12, t is 2 / 6, a third of the way along this
      // segment.
      const float t = (next - walked) / step;
      const eng::Vec3 at = a + (b - a) * t;
      const eng::Vec3 dir = eng::Vec3((b.x - a.x) / step, 0.f, (b.z - a.z) / step);
      const eng::Vec3 right(dir.z, 0.f, -dir.x);
      const float heading = glm::degrees(std::atan2(dir.x, dir.z));
      for (float side : {-1.f, 1.f}) {
        // Trees draw two more numbers after this one, lamps and fences none, so changing a share
        // or the order of draws reshuffles what follows for the same seed.
        const float roll = unit(rng);
        Placement p;
        float across = roadside;
        // The shares are 60% trees, 15% lamps and 25% fences.
        if (roll < 0.6f) {
          p.model = "Tree_" + family;
          across = treeline + 3.f * unit(rng);
          p.yaw = 360.f * unit(rng);
        } else if (roll < 0.75f) {  // lamps are the rarest: they stand tall in the view
          p.model = "Lamp_" + family;
          const eng::Vec3 toRoad = right * -side;  // the arm (+z) reaches over the road
          p.yaw = glm::degrees(std::atan2(toRoad.x, toRoad.z));
        } else {
          p.model = "Fence_" + family;
          p.yaw = heading;  // the fence runs along its local z, i.e. along the road
        }
        p.position = at + right * (side * across);
        p.position.y = at.y - 0.1f;  // the route points ride a little above the ground
        // A rejected prop is dropped, not moved. The road margin is below the prop's own offset,
        // e.g. 3.68 for a fence at 4.6, so a straight stretch does not reject its own props.
        if (nearSpot(p.position) || onRoad(p.position, across * 0.8f)) continue;
        out.push_back(std::move(p));
      }
      next += spacing;
    }
    walked += step;
  }
  return out;
}

// StageManager collects the route in OnCreate, so it is there by the first frame.
void RoadsideProps::OnFirstFrame() { Build(); }

void RoadsideProps::Build() {
  auto* stage = GetComponent<StageManager>();
  if (!stage) return;
  std::vector<eng::Vec3> route;
  // The drawn line also holds the points before the start, which navPoints leaves out, so that
  // stretch gets props too.
  if (stage->mapNavPoint) {
    const auto pts = stage->mapNavPoint->Positions();
    route.assign(pts.begin(), pts.end());
  } else {
    route = stage->navPoints;
  }
  std::vector<eng::Vec3> clear;
  for (const auto& d : stage->ItemToMoneyPoints)
    if (d) clear.push_back(d->transform()->position());
  if (eng::Transform* hazards = transform()->Find("Hazards"))
    for (eng::Transform* h : hazards->children()) clear.push_back(h->position());
  if (stage->finish) clear.push_back(stage->finish->transform()->position());
  const std::string name = StageName(*gameObject());
  const unsigned seed = static_cast<unsigned>(std::hash<std::string>{}(name));
  const auto plan = Plan(route, clear, ZoneOf(name), seed);
  eng::SceneObject* parent = world()->CreateObject("Roadside", transform());
  props_.reserve(plan.size());
  // spots_ runs parallel to props_, index by index, so the two must be filled together.
  spots_.reserve(plan.size());
  for (const Placement& p : plan) {
    eng::SceneObject* o = world()->CreateObject(p.model, parent->transform());
    o->transform()->SetPositionAndRotation(p.position, eng::Quaternion::Euler(0.f, p.yaw, 0.f));
    auto* m = o->AddComponent<eng::ModelRenderer>();
    m->model = p.model;
    m->castShadows = true;
    props_.emplace_back(o);
    spots_.push_back(p.position);
  }
}

void RoadsideProps::OnLateUpdate() {
  PlayerController* rider = PlayerController::Current();
  if (!rider || props_.empty()) return;
  const eng::Vec3 at = rider->transform()->position();
  const float reach2 = showRadius * showRadius;
  for (std::size_t i = 0; i < props_.size(); ++i) {
    eng::SceneObject* p = props_[i].get();
    // A prop that is gone keeps its slot, so the indices of the two lists still match.
    if (!p) continue;
    const bool near = FlatDistance2(spots_[i], at) < reach2;
    // SetActive is called only when a prop crosses the radius, not on each frame.
    if (p->activeSelf() != near) p->SetActive(near);
  }
}

}  // namespace mc
