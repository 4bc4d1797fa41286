#pragma once
// How a mesh looks: a colour, an optional texture multiplied by it, and the shading. Materials
// are small values: recolouring one step means giving that draw its own Material.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderHandles.h"

namespace eng {

enum class Shading {
  Unlit,    // colour as is (markers, sky pieces)
  Flat,     // one normal per face from the surface itself: the low-poly look
  Lambert,  // smooth, from the mesh's vertex normals
};

struct Material {
  glm::vec4 color{1, 1, 1, 1};  // linear 0..1, alpha < 1 draws blended after the opaque pass
  TextureHandle texture;        // none: plain colour
  Shading shading = Shading::Lambert;
  bool fog = true;              // takes part in the frame's fog when that is on
  bool castShadows = true;      // opaque draws only; lit draws always receive
  glm::vec2 uvScale{1, 1};      // texture repeats across the mesh's 0..1 uvs
};

}  // namespace eng
