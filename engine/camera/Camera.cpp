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
      .Field("depth", &Camera::depth);
}

Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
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
  return glm::mat4_cast(inv) * glm::translate(Mat4(1.f), -t->position());
}

Mat4 Camera::ProjectionMatrix(float aspectRatio) const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspectRatio;
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspectRatio, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1.f);
  const Vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * view;
  // A point in the camera's plane has no projection; keep it finite rather than infinite.
  const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  const Vec2 ndc = Vec2(clip) / w;
  return Vec3((ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, view.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen, const Vec2& screenSize) const {
  const float aspectRatio = screenSize.x / screenSize.y;
  const Vec2 ndc(screen.x / screenSize.x * 2.f - 1.f, screen.y / screenSize.y * 2.f - 1.f);
  Vec2 halfExtent;  // of the view at the point's distance
  if (orthographic) {
    halfExtent = Vec2(orthographicSize * aspectRatio, orthographicSize);
  } else {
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
  r.direction =
      orthographic ? transform()->forward() : Vector3::Normalized(r.origin - transform()->position());
  return r;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec3 s = WorldToScreenPoint(world, pixelSize_);
  return Vec3(s.x / pixelSize_.x, s.y / pixelSize_.y, s.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  return ScreenToWorldPoint(Vec3(viewport.x * pixelSize_.x, viewport.y * pixelSize_.y, viewport.z),
                            pixelSize_);
}

}  // namespace eng
