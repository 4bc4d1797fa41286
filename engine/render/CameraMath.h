#pragma once
// Left-handed view and projection (x right, y up, z forward), depth -1..1 as GL expects.
#include <glm/mat4x4.hpp>

#include "engine/render/RenderFrame.h"

namespace eng {

glm::mat4 ViewMatrix(const CameraDesc& camera);
glm::mat4 ProjectionMatrix(const CameraDesc& camera, float aspect);

}  // namespace eng
