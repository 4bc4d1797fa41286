#pragma once
// How each map zone looks: the road's texture and width, the ground's texture and tiling, the
// sky, the fog and the sunlight, read from the table asset "ZoneEnvironment" (written by
// tools/gen_zone_looks.py). Apply dresses a stage that has just arrived for its zone: the route
// line gives way to a textured road mesh along the same points, the ground takes its texture,
// and the scene's light, sky, fog and camera background change to the zone's.
//
// A table that cannot be read, or a zone it lacks, is logged and leaves the stage as authored.
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Mathf.h"
#include "game/config/MapType.h"
#include "game/race/RoadMesh.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace mc {

struct ZoneLook {
  std::string roadTexture;
  RoadShape road;
  std::string groundTexture;
  float groundTile = 8;  // ground units one texture repeat covers
  eng::Vec4 groundColor{1.f};
  eng::Vec3 skyZenith{0.35f, 0.6f, 0.95f}, skyHorizon{0.8f, 0.9f, 1.f}, skyGround{0.55f, 0.6f, 0.65f};
  eng::Vec3 fogColor{0.8f, 0.9f, 1.f};
  float fogStart = 60, fogEnd = 170;
  eng::Vec3 sunEuler{50.f, 30.f, 0.f};
  eng::Vec4 sunColor{1.f};
  float sunIntensity = 1;
  eng::Vec4 ambient{0.4f, 0.4f, 0.45f, 1.f};
  float shadowStrength = 0.6f, shadowDistance = 40;
};

class ZoneEnvironment {
 public:
  static constexpr const char* AssetKey = "ZoneEnvironment";

  // Parses the table (zone names "Zone1".."Zone5" to looks); problems are logged naming `source`
  // and the field, and a zone with a bad entry is left out.
  bool Read(std::string_view json, std::string_view source);
  const ZoneLook* Find(MapType zone) const;
  std::size_t Size() const { return looks_.size(); }

  // Reads the table from the world's assets the first time; false (logged once) when it fails.
  bool EnsureLoaded(eng::World& world);
  // Dresses `stage` and the scene for `zone`; a zone without a look changes nothing.
  void Apply(eng::World& world, eng::SceneObject& stage, MapType zone) const;

 private:
  std::map<MapType, ZoneLook> looks_;
  bool tried_ = false;
};

}  // namespace mc
