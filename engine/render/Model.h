#pragma once
// A model on the CPU as a file describes it: a node hierarchy, each node with its local pose and
// the primitives it draws, the materials they use and the images those name. Nodes are stored
// parents first, so world poses are one pass from the front.
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

struct ModelMaterial {
  std::string name;
  glm::vec4 color{1};
  int image = -1;  // index into Model::images; -1: plain colour
  Shading shading = Shading::Lambert;
};

struct ModelPrimitive {
  Mesh mesh;
  int material = -1;  // -1: white
};

struct ModelNode {
  std::string name;
  int parent = -1;  // always lower than the node's own index
  glm::vec3 translation{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
  std::vector<int> primitives;  // indices into Model::primitives

  glm::mat4 Local() const;
};

struct Model {
  std::vector<ModelNode> nodes;
  std::vector<ModelPrimitive> primitives;
  std::vector<ModelMaterial> materials;
  std::vector<Image> images;
  bool fallback = false;  // the stand-in for a model that could not be read

  // Each node's pose relative to the model's origin, parents first.
  void WorldMatrices(std::vector<glm::mat4>& out) const;
  // Of every primitive in its node's world pose.
  Bounds ComputeBounds() const;
  // -1 when no node has that name.
  int FindNode(std::string_view name) const;

  // What draws in place of a model that cannot be read: one unit box, so the mistake is visible
  // where the model should be.
  static Model Fallback();
};

}  // namespace eng
