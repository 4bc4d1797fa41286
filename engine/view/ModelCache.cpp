/*
 * Uploads models to the renderer and keeps the result in a map by asset key. Get answers from the
 * map, or asks the source for the model and passes it to Upload, which builds meshes, textures and
 * draw list. Release hands the handles back, when Put replaces an entry or the cache is destroyed,
 * so the renderer must still be alive then.
 */
#include "engine/view/ModelCache.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Log.h"

namespace eng {

// A linear search by exact name: the first of several equal names wins, and -1 means none.
int GpuModel::FindNode(std::string_view name) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

ModelCache::~ModelCache() {
  for (auto& [k, m] : models_) Release(*m);
}

void ModelCache::Release(GpuModel& gpu) {
  std::vector<TextureHandle> released;
  for (const GpuModel::Part& p : gpu.parts) {
    renderer_.ReleaseMesh(p.mesh);
    // Parts share their material's texture: release each once.
    if (p.material.texture && std::find(released.begin(), released.end(), p.material.texture) == released.end()) {
      renderer_.ReleaseTexture(p.material.texture);
      released.push_back(p.material.texture);
    }
  }
  gpu.parts.clear();
}

std::unique_ptr<GpuModel> ModelCache::Upload(const Model& model) {
  auto gpu = std::make_unique<GpuModel>();
  gpu->fallback = model.fallback;
  gpu->nodes = model.nodes;
  // Drawing goes by the part list, so the copied nodes need only their names, poses and parents.
  for (ModelNode& n : gpu->nodes) n.primitives.clear();
  model.WorldMatrices(gpu->rest);
  gpu->bounds = model.ComputeBounds();
  std::vector<TextureHandle> textures(model.images.size());
  for (std::size_t i = 0; i < model.images.size(); ++i)
    if (!model.images[i].Empty()) textures[i] = renderer_.CreateTexture(model.images[i]);
  // Release finds textures only through the parts, so an image that no part uses has to be let go
  // before Upload returns.
  std::vector<bool> used(textures.size(), false);
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    for (int p : model.nodes[n].primitives) {
      const ModelPrimitive& prim = model.primitives[static_cast<std::size_t>(p)];
      GpuModel::Part part;
      part.node = static_cast<int>(n);
      // One mesh per node and primitive: a primitive named by two nodes is uploaded twice, so each
      // part owns its mesh and Release can free them one by one.
      part.mesh = renderer_.CreateMesh(prim.mesh);
      if (prim.material >= 0) {
        const ModelMaterial& m = model.materials[static_cast<std::size_t>(prim.material)];
        part.material.color = m.color;
        part.material.shading = m.shading;
        if (m.image >= 0) {
          part.material.texture = textures[static_cast<std::size_t>(m.image)];
          used[static_cast<std::size_t>(m.image)] = true;
        }
      }
      gpu->parts.push_back(part);
    }
  }
  for (std::size_t i = 0; i < textures.size(); ++i)
    if (textures[i] && !used[i]) renderer_.ReleaseTexture(textures[i]);
  return gpu;
}

void ModelCache::Put(const std::string& key, const Model& model) {
  if (auto it = models_.find(key); it != models_.end()) {
    Release(*it->second);
    models_.erase(it);
  }
  models_.emplace(key, Upload(model));
}

const GpuModel* ModelCache::Get(std::string_view key) {
  if (auto it = models_.find(key); it != models_.end()) return it->second.get();
  const std::string k(key);
  std::string err;
  const Model* m = nullptr;
  if (k.empty()) err = "no model key given";
  else if (!source_) err = "no asset source";
  else m = source_(k, err);
  std::unique_ptr<GpuModel> gpu;
  if (m) {
    gpu = Upload(*m);
  } else {
    // Kept under the key so the error is logged once, not every frame.
    Log::Error("Model '" + k + "' cannot be drawn" + (err.empty() ? "" : " (" + err + ")") + "; drawing a box instead");
    gpu = Upload(Model::Fallback());
  }
  const GpuModel* out = gpu.get();
  // A fallback stays under the key until Put replaces it; the source is not asked again.
  models_.emplace(k, std::move(gpu));
  return out;
}

}  // namespace eng
