#pragma once
// Left-handed view and projection (x right, y up, z forward), depth -1..1 as GL expects.
#include <glm/mat4x4.hpp>

#include "engine/render/RenderFrame.h"

namespace eng {

glm::mat4 ViewMatrix(const CameraDesc& camera);
glm::mat4 ProjectionMatrix(const CameraDesc& camera, float aspect);
// The camera's pixel rect on a frame of `frameSize` pixels, cut to the frame; the whole frame
// when the rect is unset or lies outside it.
glm::ivec4 ViewportRect(const CameraDesc& camera, glm::ivec2 frameSize);

}  // namespace eng
