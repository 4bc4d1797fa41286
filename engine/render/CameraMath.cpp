/*
 * Turns a camera description into left-handed view and projection matrices and a pixel viewport,
 * pulling unusable values into range instead of failing.
 */
#include "engine/render/CameraMath.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

glm::mat4 ViewMatrix(const CameraDesc& c) {
  const glm::vec3 forward = c.rotation * glm::vec3(0, 0, 1);
  const glm::vec3 up = c.rotation * glm::vec3(0, 1, 0);
  return glm::lookAtLH(c.position, c.position + forward, up);
}

glm::mat4 ProjectionMatrix(const CameraDesc& c, float aspect) {
  const float nearPlane = std::max(c.nearPlane, 1e-4f);
  // Keeps far beyond near so the depth range is never zero: near 0.3 with far 0.1 gives about
  // 0.3003.
  const float farPlane = std::max(c.farPlane, nearPlane * 1.001f);
  const float fov = std::clamp(c.fovDegrees, 1.0f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

glm::ivec4 ViewportRect(const CameraDesc& c, glm::ivec2 frameSize) {
  // Both corners are clamped, so x -100 with width 300 becomes 0 to 200. An empty or fully outside
  // rectangle falls back to the whole frame.
  const glm::ivec2 lo = glm::clamp(glm::ivec2(c.pixelRect.x, c.pixelRect.y), glm::ivec2(0), frameSize);
  const glm::ivec2 hi = glm::clamp(glm::ivec2(c.pixelRect.x + c.pixelRect.z, c.pixelRect.y + c.pixelRect.w),
                                   glm::ivec2(0), frameSize);
  if (c.pixelRect.z <= 0 || c.pixelRect.w <= 0 || hi.x <= lo.x || hi.y <= lo.y)
    return {0, 0, frameSize.x, frameSize.y};
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace eng
