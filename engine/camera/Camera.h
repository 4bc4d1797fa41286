#pragma once
// The eye the 3D pass draws from: the object's position and rotation, a vertical field of view
// (or an orthographic half-height), clip planes and a clear colour. Left-handed: the camera looks
// along its +z with +y up; depth maps to -1..1 as GL expects.
//
// Screen points are in pixels of the whole window with the origin at the bottom-left corner and
// y up; z is the distance in front of the camera along its forward axis (negative: behind it).
// The UI canvas counts from the top-left, so UI code flips y (canvasY = screenHeight - screenY).
// The camera may draw on part of the window only (`rect`): screen points still count from the
// window's corner, so labels placed from them land over what the camera shows.
#include <span>
#include <vector>

#include "engine/camera/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Reflection.h"

namespace eng {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Vec4 clearColor{0.19f, 0.3f, 0.47f, 1};
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  // Among cameras tagged "MainCamera", the highest depth is the main one.
  float depth = 0;
  // The part of the window the camera draws on: x, y of its bottom-left corner, width, height,
  // as fractions of the window. The projection's aspect and the point conversions follow it.
  Vec4 rect{0, 0, 1, 1};

  // The enabled camera on an active object tagged "MainCamera" with the highest depth, in the
  // current world; null when there is none. Allocation-free.
  static Camera* main();
  static Camera* main(const World* world);
  // Every enabled camera of a world (out is cleared first).
  static void AllCameras(const World* world, std::vector<Camera*>& out);

  // The drawable size the renderer last reported; default the portrait window.
  Vec2 pixelSize() const { return pixelSize_; }
  void SetPixelSize(const Vec2& size);
  // `rect` on a screen of this size in whole pixels (x, y from the bottom-left, width, height),
  // kept inside the screen. A rect that leaves nothing to draw on gives the whole screen, with a
  // warning (once per camera).
  Vec4 PixelRect(const Vec2& screenSize) const;
  Vec4 pixelRect() const { return PixelRect(pixelSize_); }
  float aspect() const {
    const Vec4 r = pixelRect();
    return r.z / r.w;
  }

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspectRatio) const;
  Mat4 ProjectionMatrix() const { return ProjectionMatrix(aspect()); }

  Vec3 WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const { return WorldToScreenPoint(world, pixelSize_); }
  // screen.z is the distance in front of the camera.
  Vec3 ScreenToWorldPoint(const Vec3& screen, const Vec2& screenSize) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const { return ScreenToWorldPoint(screen, pixelSize_); }
  // From the near plane through the screen point.
  Ray ScreenPointToRay(const Vec2& screen, const Vec2& screenSize) const;
  Ray ScreenPointToRay(const Vec2& screen) const { return ScreenPointToRay(screen, pixelSize_); }
  // Viewport points are 0..1 across the camera's rect (bottom-left origin), z as for screen points.
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;

  static void Reflect(TypeBuilder<Camera>& b);

  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 pixelSize_{540.f, 960.f};
  mutable bool warnedRect_ = false;
};

}  // namespace eng
