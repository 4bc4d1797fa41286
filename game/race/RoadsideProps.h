#pragma once
// Dresses both sides of a stage's road with its zone's props (trees, fences and lamp posts):
// built once when the stage starts, from the route the stage manager collected, with a seed of
// the stage's name, so a stage always looks the same. Only props near the rider are switched on,
// which keeps the draw count down on a long route; a riding frame allocates nothing.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/config/MapType.h"

namespace mc {

class RoadsideProps : public eng::Component {
 public:
  float spacing = 8.f;        // metres of road between two props on one side
  float roadside = 4.6f;      // from the route to a lamp or fence
  float treeline = 6.f;       // from the route to the nearest tree
  float keepClear = 9.f;      // no props this close to a delivery point or a hazard
  float showRadius = 75.f;    // props farther than this from the rider are off

  static void Reflect(eng::TypeBuilder<RoadsideProps>& b) {
    b.Field("spacing", &RoadsideProps::spacing)
        .Field("roadside", &RoadsideProps::roadside)
        .Field("treeline", &RoadsideProps::treeline)
        .Field("keepClear", &RoadsideProps::keepClear)
        .Field("showRadius", &RoadsideProps::showRadius);
  }

  // "City", "Farm", "Harbor", "Canyon" or "Snow": the props' model family.
  static const char* ZoneName(MapType zone);
  // The zone of a stage: the catalogue's row of that name, else the zone its name ends with,
  // else the first.
  static MapType ZoneOf(const std::string& stageName);

  struct Placement {
    std::string model;
    eng::Vec3 position{0};
    float yaw = 0.f;  // degrees about up
  };
  // Where the props of a route go (world points, in riding order), clear of the given spots.
  std::vector<Placement> Plan(const std::vector<eng::Vec3>& route, const std::vector<eng::Vec3>& clear,
                              MapType zone, unsigned seed) const;

  void OnFirstFrame() override;
  void OnLateUpdate() override;
  std::size_t Count() const { return props_.size(); }

 private:
  void Build();
  std::vector<eng::Ref<eng::SceneObject>> props_;
  std::vector<eng::Vec3> spots_;  // where each stands (they never move)
};

}  // namespace mc
