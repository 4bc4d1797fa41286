#pragma once
// The renderer's meshes for every shape the scene asks for, built and uploaded once. Box, sphere,
// cylinder and plane are one unit mesh each (per segment count) that the draw scales to its size;
// a capsule's caps must stay round, so it gets a mesh per height-to-diameter ratio. Custom meshes
// are read from a JSON asset ({"positions": [x, y, z, ...], "indices": [...], "normals": [...],
// "uvs": [...]}) or handed in with Put; one that cannot be had logs once and draws as a box.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/render/RenderHandles.h"
#include "engine/view/MeshShape.h"

namespace eng {

class Renderer;

class MeshCache {
 public:
  // Reads the text of an asset key; false with err set when it cannot.
  using TextSource = std::function<bool(const std::string& key, std::string& text, std::string& err)>;

  explicit MeshCache(Renderer& renderer) : renderer_(renderer) {}
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  void SetTextSource(TextSource source) { source_ = std::move(source); }

  // Segment counts are clamped to 3..128; aspect (capsules: height over diameter) to 1..100 in
  // steps of 1/64, so an animated size does not fill the cache.
  MeshHandle Primitive(MeshShape shape, int segments, float aspect = 1);
  static float QuantizeAspect(float aspect);
  // The custom mesh of an asset key (loaded on first use).
  MeshHandle Custom(std::string_view key);
  // Registers (or replaces) the custom mesh of a key from code.
  void Put(const std::string& key, const Mesh& mesh);

  std::size_t Size() const { return primitives_.size() + custom_.size(); }

  // The parsed form of a custom mesh file; false with err set when it is malformed.
  static bool ParseMesh(std::string_view json, Mesh& out, std::string& err);

 private:
  struct Key {
    MeshShape shape;
    int segments;
    int aspect64;
    auto operator<=>(const Key&) const = default;
  };

  Renderer& renderer_;
  TextSource source_;
  std::map<Key, MeshHandle> primitives_;
  std::map<std::string, MeshHandle, std::less<>> custom_;
};

}  // namespace eng
