#include "engine/render/Model.h"

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshFactory.h"

namespace eng {

glm::mat4 ModelNode::Local() const {
  // A point is scaled first, then rotated, then moved.
  return glm::scale(glm::translate(glm::mat4(1), translation) * glm::mat4_cast(rotation), scale);
}

void Model::WorldMatrices(std::vector<glm::mat4>& out) const {
  out.resize(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ModelNode& n = nodes[i];
    // Relies on parents being stored first: a parent with a higher index would be read before it
    // was computed.
    out[i] = n.parent >= 0 ? out[static_cast<std::size_t>(n.parent)] * n.Local() : n.Local();
  }
}

Bounds Model::ComputeBounds() const {
  std::vector<glm::mat4> world;
  WorldMatrices(world);
  Bounds b;
  bool any = false;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (int p : nodes[i].primitives) {
      for (const MeshVertex& v : primitives[static_cast<std::size_t>(p)].mesh.vertices) {
        // Transforms each vertex rather than a local box's corners, so rotated parts do not
        // inflate the result. Without vertices the bounds stay zero.
        const glm::vec3 w = glm::vec3(world[i] * glm::vec4(v.position, 1));
        b.min = any ? glm::min(b.min, w) : w;
        b.max = any ? glm::max(b.max, w) : w;
        any = true;
      }
    }
  }
  return b;
}

int Model::FindNode(std::string_view name) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  // With duplicate names the lowest index has already won.
  return -1;
}

Model Model::Fallback() {
  Model m;
  m.fallback = true;
  m.primitives.push_back({MeshFactory::Box(glm::vec3(1)), -1});
  ModelNode root;
  root.name = "Fallback";
  root.primitives.push_back(0);
  m.nodes.push_back(std::move(root));
  return m;
}

}  // namespace eng
