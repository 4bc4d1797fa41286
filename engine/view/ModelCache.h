#pragma once
// The renderer's side of every model the scene draws: each primitive uploaded as a mesh, each
// image as a texture, and the draw list of (node, mesh, material) with the nodes' rest poses,
// built once per asset key. A key whose model cannot be had logs once and draws a box.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/RenderHandles.h"

namespace eng {

class Renderer;

struct GpuModel {
  struct Part {
    int node = 0;
    MeshHandle mesh;
    Material material;
  };
  std::vector<Part> parts;
  std::vector<ModelNode> nodes;  // poses and parents, for nodes turned while playing
  std::vector<glm::mat4> rest;   // each node's pose in the model at rest
  Bounds bounds;
  bool fallback = false;

  int FindNode(std::string_view name) const;
};

class ModelCache {
 public:
  // The model of an asset key, or null with err set (or already logged) when there is none.
  using ModelSource = std::function<const Model*(const std::string& key, std::string& err)>;

  explicit ModelCache(Renderer& renderer) : renderer_(renderer) {}
  ~ModelCache();
  ModelCache(const ModelCache&) = delete;
  ModelCache& operator=(const ModelCache&) = delete;

  void SetSource(ModelSource source) { source_ = std::move(source); }

  // Never null; the fallback box when the key's model cannot be had. Stays valid while the
  // cache lives.
  const GpuModel* Get(std::string_view key);
  // Registers (or replaces) the model of a key from code.
  void Put(const std::string& key, const Model& model);
  std::size_t Size() const { return models_.size(); }

 private:
  std::unique_ptr<GpuModel> Upload(const Model& model);
  void Release(GpuModel& gpu);

  Renderer& renderer_;
  ModelSource source_;
  std::map<std::string, std::unique_ptr<GpuModel>, std::less<>> models_;
};

}  // namespace eng
