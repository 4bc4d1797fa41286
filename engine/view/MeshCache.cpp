/*
 * Hands out GPU mesh handles, building and uploading a mesh the first time it is asked for and
 * answering from two maps afterwards. Primitives are keyed by normalised shape parameters, custom
 * meshes by asset key. A custom miss goes through the text source, ParseMesh and the renderer, and
 * ends in a cached box when any of these fails.
 */
#include "engine/view/MeshCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/MeshFactory.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Log.h"

namespace eng {

// The cache owns its handles and returns them through the renderer, which must therefore outlive
// it.
MeshCache::~MeshCache() {
  for (auto& [k, h] : primitives_) renderer_.ReleaseMesh(h);
  for (auto& [k, h] : custom_) renderer_.ReleaseMesh(h);
}

// Rounds to the nearest 1/64: 2.01 * 64 = 128.64 becomes 129, giving 2.015625.
float MeshCache::QuantizeAspect(float aspect) {
  if (!(aspect >= 1.f)) aspect = 1.f;  // NaN too
  aspect = std::min(aspect, 100.f);
  return std::round(aspect * 64.f) / 64.f;
}

MeshHandle MeshCache::Primitive(MeshShape shape, int segments, float aspect) {
  segments = std::clamp(segments, 3, 128);
  // These shapes ignore the segment count, so zeroing it gives all requests one shared entry.
  if (shape == MeshShape::Box || shape == MeshShape::Plane || shape == MeshShape::Custom) segments = 0;
  const float q = shape == MeshShape::Capsule ? QuantizeAspect(aspect) : 1.f;
  // q is a whole number of 64ths, so the cast loses nothing. Custom is stored as Box because no
  // key is available here to load a mesh by.
  const Key key{shape == MeshShape::Custom ? MeshShape::Box : shape, segments, static_cast<int>(q * 64.f)};
  if (auto it = primitives_.find(key); it != primitives_.end()) return it->second;
  Mesh m;
  switch (key.shape) {
    // The second count follows the first: 24 segments give 16, while 3 would give 2 and is raised
    // to 3.
    case MeshShape::Sphere: m = MeshFactory::Sphere(0.5f, segments, std::max(3, segments * 2 / 3)); break;
    case MeshShape::Cylinder: m = MeshFactory::Cylinder(0.5f, 1.f, segments); break;
    case MeshShape::Capsule: m = MeshFactory::Capsule(0.5f, q, segments, std::max(2, segments / 3)); break;
    case MeshShape::Plane: m = MeshFactory::Plane(glm::vec2(1.f), 1); break;
    default: m = MeshFactory::Box(glm::vec3(1.f)); break;
  }
  const MeshHandle h = renderer_.CreateMesh(m);
  primitives_.emplace(key, h);
  return h;
}

// Replacing a mesh releases the old one, so a handle fetched earlier for this key must not be
// drawn again.
void MeshCache::Put(const std::string& key, const Mesh& mesh) {
  if (auto it = custom_.find(key); it != custom_.end()) {
    renderer_.ReleaseMesh(it->second);
    custom_.erase(it);
  }
  custom_.emplace(key, renderer_.CreateMesh(mesh));
}

MeshHandle MeshCache::Custom(std::string_view key) {
  if (auto it = custom_.find(key); it != custom_.end()) return it->second;
  // The map compares string_view directly, so only a miss pays for this copy.
  const std::string k(key);
  std::string text, err;
  Mesh m;
  MeshHandle h;
  if (k.empty()) {
    err = "no mesh key given";
  } else if (!source_) {
    err = "no asset source";
  } else if (source_(k, text, err) && ParseMesh(text, m, err)) {
    h = renderer_.CreateMesh(m);
  }
  if (!h) {
    // Remember the fallback under the key so the error is logged once, not every frame.
    Log::Error("Custom mesh '" + k + "' cannot be used (" + err + "); drawing a box instead");
    h = renderer_.CreateMesh(MeshFactory::Box());
  }
  custom_.emplace(k, h);
  return h;
}

namespace {
template <class V, int N>
bool ReadVectors(const nlohmann::json& j, const char* name, std::vector<V>& out, std::string& err) {
  // A missing array is accepted and leaves out empty; ParseMesh itself insists on positions, while
  // normals and uvs stay optional.
  auto it = j.find(name);
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() % N != 0) {
    err = std::string("\"") + name + "\" must be an array of " + std::to_string(N) + " numbers per vertex";
    return false;
  }
  out.resize(it->size() / N);
  for (std::size_t i = 0; i < it->size(); ++i) {
    const auto& e = (*it)[i];
    if (!e.is_number()) {
      err = std::string("\"") + name + "\" holds something that is not a number";
      return false;
    }
    // The flat array is split by vertex, then component: with N = 3, element 7 lands in vertex 2,
    // component 1 (y).
    out[i / N][static_cast<int>(i % N)] = e.get<float>();
  }
  return true;
}
}  // namespace

bool MeshCache::ParseMesh(std::string_view json, Mesh& out, std::string& err) {
  // The false argument turns off exceptions, so bad syntax comes back as a discarded value.
  const auto j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    err = "not a JSON object";
    return false;
  }
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  if (!ReadVectors<glm::vec3, 3>(j, "positions", positions, err) || !ReadVectors<glm::vec3, 3>(j, "normals", normals, err) ||
      !ReadVectors<glm::vec2, 2>(j, "uvs", uvs, err))
    return false;
  std::vector<std::uint32_t> indices;
  auto it = j.find("indices");
  if (it == j.end() || !it->is_array() || it->size() % 3 != 0) {
    err = "\"indices\" must be an array of three vertex numbers per triangle";
    return false;
  }
  indices.reserve(it->size());
  for (const auto& e : *it) {
    // Signed integers are accepted too when they are not negative, since the JSON value may hold
    // either integer type.
    if (!e.is_number_unsigned() && !(e.is_number_integer() && e.get<long long>() >= 0)) {
      err = "\"indices\" holds something that is not a vertex number";
      return false;
    }
    indices.push_back(e.get<std::uint32_t>());
  }
  if (positions.empty() || indices.empty()) {
    err = "the mesh has no triangles";
    return false;
  }
  out = MeshFactory::Custom(positions, indices, normals, uvs);
  // Checked after building because the factory can leave no triangles; out has already been
  // overwritten when this fails.
  if (out.indices.empty()) {
    err = "no triangle of the mesh is valid";
    return false;
  }
  return true;
}

}  // namespace eng
