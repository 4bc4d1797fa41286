/*
 * Picks cameras from a shared list of enabled ones and converts points between the world, the
 * window and the camera's rect. OnEnable and OnDisable maintain the list, which the static lookups
 * filter by world and active state. The conversions all start from PixelRect, whose whole-pixel
 * area sets both the offset and the aspect ratio. The viewport versions add a rescaling step on
 * top of the screen ones and use the stored pixel size.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
// Enabled cameras of every world, in the order they were enabled. Main-thread only, like the
// rest of the scene.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
void Forget(Camera* c) { std::erase(Enabled(), c); }
}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& b) {
  b.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("clearColor", &Camera::clearColor)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("rect", &Camera::rect);
}

// The list holds raw pointers, so a camera must leave it before its memory goes.
Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
  // Removing first keeps a repeated enable from listing the camera twice.
  Forget(this);
  Enabled().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

Camera* Camera::main() { return main(World::Current()); }

Camera* Camera::main(const World* world) {
  Camera* best = nullptr;
  for (Camera* c : Enabled()) {
    if (c->world() != world || !c->isActiveAndEnabled() || !c->gameObject()->CompareTag("MainCamera"))
      continue;
    // The strict comparison leaves a tie with the camera enabled earlier.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

void Camera::AllCameras(const World* world, std::vector<Camera*>& out) {
  out.clear();
  for (Camera* c : Enabled())
    if (c->world() == world && c->isActiveAndEnabled()) out.push_back(c);
}

void Camera::SetPixelSize(const Vec2& size) {
  // Written as a negated test so that NaN is refused along with zero and negative sizes.
  if (!(size.x > 0 && size.y > 0)) {
    Log::Warning("Camera.SetPixelSize: ignoring an empty size");
    return;
  }
  pixelSize_ = size;
}

Mat4 Camera::ViewMatrix() const {
  const Transform* t = transform();
  // The inverse of the camera's pose; scale on the camera object must not squash the view.
  const Quat inv = glm::conjugate(t->rotation());
  // Translation is applied first, then the conjugate, which inverts a rotation only while the
  // quaternion has unit length.
  return glm::mat4_cast(inv) * glm::translate(Mat4(1.f), -t->position());
}

Mat4 Camera::ProjectionMatrix(float aspectRatio) const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspectRatio;
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspectRatio, nearClipPlane, farClipPlane);
}

Vec4 Camera::PixelRect(const Vec2& screenSize) const {
  // Edges on whole pixels, as the renderer's viewport has them, so a point converted here lands
  // on the pixel the renderer drew it on.
  auto edge = [](float fraction, float size) { return std::clamp(std::round(fraction * size), 0.f, size); };
  // Both edges are rounded, not the width, so neighbouring rects share an edge: on a 101-pixel
  // window, halves split at round(50.5) = 51 and cover 0..51 and 51..101.
  const float x0 = edge(rect.x, screenSize.x), x1 = edge(rect.x + rect.z, screenSize.x);
  const float y0 = edge(rect.y, screenSize.y), y1 = edge(rect.y + rect.w, screenSize.y);
  // Requiring a full pixel each way also keeps the height that callers divide by above zero.
  if (x1 - x0 >= 1.f && y1 - y0 >= 1.f) return {x0, y0, x1 - x0, y1 - y0};
  if (!warnedRect_) {
    Log::Warning("Camera: the rect of camera " + gameObject()->name + " leaves nothing to draw on; drawing on the whole window");
    warnedRect_ = true;
  }
  return {0.f, 0.f, screenSize.x, screenSize.y};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const {
  const Vec4 r = PixelRect(screenSize);
  const Vec4 view = ViewMatrix() * Vec4(world, 1.f);
  const Vec4 clip = ProjectionMatrix(r.z / r.w) * view;
  // A point in the camera's plane has no projection; keep it finite rather than infinite.
  const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  const Vec2 ndc = Vec2(clip) / w;
  // Maps -1..1 onto the rect, then returns view-space z instead of clip depth, which is the
  // distance ScreenToWorldPoint expects back.
  return Vec3(r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, view.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen, const Vec2& screenSize) const {
  const Vec4 r = PixelRect(screenSize);
  const float aspectRatio = r.z / r.w;
  const Vec2 ndc((screen.x - r.x) / r.z * 2.f - 1.f, (screen.y - r.y) / r.w * 2.f - 1.f);
  Vec2 halfExtent;  // of the view at the point's distance
  if (orthographic) {
    halfExtent = Vec2(orthographicSize * aspectRatio, orthographicSize);
  } else {
    // Half the view's height grows with distance: at 60 degrees tan(30) is about 0.577, so 10
    // units away it is about 5.77. In the orthographic case above it is constant.
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    halfExtent = Vec2(tanHalf * aspectRatio, tanHalf) * screen.z;
  }
  const Vec3 local(ndc * halfExtent, screen.z);
  const Transform* t = transform();
  return t->position() + t->rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vec2& screen, const Vec2& screenSize) const {
  Ray r;
  r.origin = ScreenToWorldPoint(Vec3(screen, nearClipPlane), screenSize);
  // Orthographic rays run parallel to the view direction, while perspective rays fan out from the
  // camera's position through the near-plane point.
  r.direction =
      orthographic ? transform()->forward() : Vector3::Normalized(r.origin - transform()->position());
  return r;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  // Must be the same rect WorldToScreenPoint used, since this undoes its offset and scale.
  const Vec4 r = pixelRect();
  const Vec3 s = WorldToScreenPoint(world, pixelSize_);
  return Vec3((s.x - r.x) / r.z, (s.y - r.y) / r.w, s.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const Vec4 r = pixelRect();
  return ScreenToWorldPoint(Vec3(r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z), pixelSize_);
}

}  // namespace eng
