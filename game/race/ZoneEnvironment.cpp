/*
 * Parses a JSON table of zone looks and paints one of them onto a stage and the scene around it.
 * EnsureLoaded fetches the table's text once and hands it to Read, which fills a fresh ZoneLook
 * per zone through a Reader and keeps it in looks_ only if no field failed. Apply finds the zone's
 * look there, so the table has to be loaded first or nothing changes. It sets light, camera and
 * view, then the ground, and finally swaps the route line for a road mesh.
 */
#include "game/race/ZoneEnvironment.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/fx/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/view/Light.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/SceneView.h"
#include "game/core/LogUtils.h"
#include "game/race/StageManager.h"

namespace mc {
namespace {

using Json = nlohmann::json;

// "#RRGGBB" to linear-ish 0..1 (the renderer works in the colours as authored).
bool ReadColour(const Json& j, eng::Vec4& out) {
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  if (s.size() != 7 || s[0] != '#') return false;
  unsigned v = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const char c = s[i];
    unsigned d = 0;
    if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
    else return false;
    // Each hex digit shifts the earlier ones up four bits, so "#FF8000" ends as 0xFF8000 and
    // unpacks to red 1, green 128/255 (about 0.5) and blue 0.
    v = v * 16 + d;
  }
  out = {static_cast<float>((v >> 16) & 255) / 255.f, static_cast<float>((v >> 8) & 255) / 255.f,
         static_cast<float>(v & 255) / 255.f, 1.f};
  return true;
}

// Reads one member into a look; a wrong type names the field and fails the zone.
class Reader {
 public:
  Reader(std::string_view source, std::string zone) : source_(source), zone_(std::move(zone)) {}
  bool ok = true;

  // An absent member returns without touching out, which keeps the default already there; only a
  // present value of the wrong type counts as a failure. The other readers follow the same rule.
  void Number(const Json& parent, const char* section, const char* name, float& out) {
    const Json* j = Member(parent, section, name);
    if (!j) return;
    if (!j->is_number()) return Fail(section, name, "is not a number");
    out = j->get<float>();
  }
  void Text(const Json& parent, const char* section, const char* name, std::string& out) {
    const Json* j = Member(parent, section, name);
    if (!j) return;
    if (!j->is_string()) return Fail(section, name, "is not a string");
    out = j->get<std::string>();
  }
  void Colour(const Json& parent, const char* section, const char* name, eng::Vec4& out) {
    const Json* j = Member(parent, section, name);
    if (j && !ReadColour(*j, out)) Fail(section, name, "is not a colour #RRGGBB");
  }
  void Colour3(const Json& parent, const char* section, const char* name, eng::Vec3& out) {
    // Seeded with the current value because c is copied back unconditionally: a missing or
    // malformed colour then writes the old one back.
    eng::Vec4 c(out, 1.f);
    Colour(parent, section, name, c);
    out = eng::Vec3(c);
  }
  void Angles(const Json& parent, const char* section, const char* name, eng::Vec3& out) {
    const Json* j = Member(parent, section, name);
    if (!j) return;
    if (!j->is_array() || j->size() != 3 || !(*j)[0].is_number() || !(*j)[1].is_number() || !(*j)[2].is_number())
      return Fail(section, name, "is not three numbers");
    out = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
  }

 private:
  const Json* Member(const Json& parent, const char* section, const char* name) {
    // The const operator[] below requires an existing key, so this check has to come first.
    if (!parent.contains(section)) return nullptr;
    const Json& s = parent[section];
    if (!s.is_object()) {
      Fail(section, "", "is not an object");
      return nullptr;
    }
    auto it = s.find(name);
    return it == s.end() ? nullptr : &*it;
  }
  void Fail(const char* section, const char* name, const char* what) {
    // Nothing sets ok back to true, so one bad field condemns the zone, yet reading goes on and
    // the log names each bad field in a single pass.
    ok = false;
    LogUtils::LogErrorFormat("{0}: field '{1}.{2}{3}{4}' {5}; zone {1} left out", source_, zone_, section,
                             *name ? "." : "", name, what);
  }
  std::string_view source_;
  std::string zone_;
};

constexpr const char* kZoneNames[] = {"Zone1", "Zone2", "Zone3", "Zone4", "Zone5"};

}  // namespace

bool ZoneEnvironment::Read(std::string_view text, std::string_view source) {
  looks_.clear();
  // With exceptions turned off, malformed text yields a discarded value, which the next test
  // catches together with a root that is not an object.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    LogUtils::LogErrorFormat("{0}: not a JSON object of zones", source);
    return false;
  }
  for (auto it = root.begin(); it != root.end(); ++it) {
    // Zone numbers start at 1, leaving 0 to mean no match: "Zone3" sits at index 2 and becomes 3,
    // the value later cast to MapType.
    int zone = 0;
    for (int i = 0; i < 5; ++i)
      if (it.key() == kZoneNames[i]) zone = i + 1;
    if (zone == 0) {
      LogUtils::LogWarningFormat("{0}: unknown zone '{1}' skipped", source, it.key());
      continue;
    }
    const Json& z = it.value();
    if (!z.is_object()) {
      LogUtils::LogErrorFormat("{0}: field '{1}' is not an object; zone left out", source, it.key());
      continue;
    }
    // Starts from the struct's defaults, so an entry need only name what differs from them.
    ZoneLook look;
    Reader r(source, it.key());
    r.Text(z, "road", "texture", look.roadTexture);
    r.Number(z, "road", "width", look.road.width);
    r.Number(z, "road", "tileLength", look.road.tileLength);
    r.Number(z, "road", "height", look.road.height);
    r.Text(z, "ground", "texture", look.groundTexture);
    r.Number(z, "ground", "tile", look.groundTile);
    r.Colour(z, "ground", "color", look.groundColor);
    r.Colour3(z, "sky", "zenith", look.skyZenith);
    r.Colour3(z, "sky", "horizon", look.skyHorizon);
    r.Colour3(z, "sky", "ground", look.skyGround);
    r.Colour3(z, "fog", "color", look.fogColor);
    r.Number(z, "fog", "start", look.fogStart);
    r.Number(z, "fog", "end", look.fogEnd);
    r.Angles(z, "light", "euler", look.sunEuler);
    r.Colour(z, "light", "color", look.sunColor);
    r.Number(z, "light", "intensity", look.sunIntensity);
    r.Colour(z, "light", "ambient", look.ambient);
    r.Number(z, "light", "shadowStrength", look.shadowStrength);
    r.Number(z, "light", "shadowDistance", look.shadowDistance);
    // Apply divides the ground's size by groundTile, so zero must not get through.
    if (look.road.width <= 0 || look.groundTile <= 0) {
      LogUtils::LogErrorFormat("{0}: zone {1} needs a positive road width and ground tile; left out", source, it.key());
      continue;
    }
    if (r.ok) looks_[static_cast<MapType>(zone)] = look;
  }
  // One usable zone is enough for success, even if others were dropped.
  return !looks_.empty();
}

const ZoneLook* ZoneEnvironment::Find(MapType zone) const {
  auto it = looks_.find(zone);
  return it == looks_.end() ? nullptr : &it->second;
}

bool ZoneEnvironment::EnsureLoaded(eng::World& world) {
  if (tried_) return !looks_.empty();
  // Set before the attempt, so a missing or unreadable table is neither retried nor logged again;
  // later calls answer from looks_.
  tried_ = true;
  eng::Assets* assets = eng::Assets::Of(&world);
  if (!assets || !assets->Has(AssetKey)) {
    LogUtils::LogWarningFormat("ZoneEnvironment: no {0} table in the content; stages keep their authored look",
                               AssetKey);
    return false;
  }
  std::string text, err;
  if (!assets->ReadTextNow(AssetKey, text, err)) {
    LogUtils::LogErrorFormat("ZoneEnvironment: cannot read {0}: {1}", AssetKey, err);
    return false;
  }
  return Read(text, AssetKey);
}

void ZoneEnvironment::Apply(eng::World& world, eng::SceneObject& stage, MapType zone) const {
  const ZoneLook* look = Find(zone);
  if (!look) return;

  if (eng::Light* sun = eng::Light::Find(&world)) {
    sun->transform()->SetRotation(eng::Quaternion::Euler(look->sunEuler));
    sun->color = look->sunColor;
    sun->intensity = look->sunIntensity;
    sun->ambient = look->ambient;
    sun->shadows = true;
    sun->shadowStrength = look->shadowStrength;
    sun->shadowDistance = look->shadowDistance;
  }
  // The background takes the horizon colour, the same one the view's sky gets.
  if (eng::Camera* cam = eng::Camera::main(&world)) cam->clearColor = eng::Vec4(look->skyHorizon, 1.f);
  eng::SceneView* view = world.GetSystem<eng::SceneView>();
  if (view) {
    view->sky = {true, look->skyZenith, look->skyHorizon, look->skyGround};
    view->fog = {true, look->fogColor, look->fogStart, look->fogEnd};
  }

  if (eng::Transform* ground = stage.transform()->Find("Ground"))
    if (auto* r = ground->gameObject()->GetComponent<eng::MeshRenderer>()) {
      r->texture = look->groundTexture;
      r->color = look->groundColor;
      // Repeats are size over tile: a 40 by 80 ground with tile 8 shows the texture 5 by 10 times.
      r->textureScale = eng::Vec2(r->size.x, r->size.z) / look->groundTile;
      r->castShadows = false;  // nothing lies under it
    }

  // The road follows the route line's points; the line itself stays as the route's data.
  StageManager* manager = stage.GetComponent<StageManager>();
  eng::LineRenderer* line = manager ? manager->mapNavPoint.get() : nullptr;
  // A road needs at least two points and a view to hold its mesh; otherwise the line stays as it
  // was, though the light and ground have already changed.
  if (!line || line->positionCount() < 2 || !view) return;
  std::vector<eng::Vec3> points;
  line->GetWorldPositions(points);
  // Height is dropped in world space before converting to stage space, where the road object sits
  // with no offset or rotation of its own.
  for (eng::Vec3& p : points) p = stage.transform()->InverseTransformPoint(eng::Vec3(p.x, 0.f, p.z));
  // The index is in range because looks_ holds only zones 1 to 5 and Find has succeeded; stage "A"
  // in zone 2 gives "ZoneRoad/A/Zone2".
  const std::string key = "ZoneRoad/" + stage.name + "/" + kZoneNames[static_cast<int>(zone) - 1];
  view->Meshes().Put(key, RoadMesh::Build(points, look->road));
  // An existing "Road" child is reused, so dressing the same stage again does not add a second
  // one.
  eng::Transform* old = stage.transform()->Find("Road");
  eng::SceneObject* road = old ? old->gameObject() : world.CreateObject("Road", stage.transform());
  road->transform()->SetLocalPosition(eng::Vec3(0.f));
  road->transform()->SetLocalRotation(eng::Quaternion::identity);
  auto* r = road->GetComponent<eng::MeshRenderer>();
  if (!r) r = road->AddComponent<eng::MeshRenderer>();
  r->shape = eng::MeshShape::Custom;
  r->mesh = key;
  r->texture = look->roadTexture;
  r->castShadows = false;
  // Comes last, once the road is in place to stand in for the line.
  line->SetEnabled(false);
}

}  // namespace mc
