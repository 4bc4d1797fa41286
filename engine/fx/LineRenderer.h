#pragma once
// A polyline drawn as a flat strip: points in world space (or in the object's local space), a
// width and a colour that go linearly from the first point to the last.
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Reflection.h"

namespace eng {

class LineRenderer : public Component {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // false: positions are in this object's local space
  bool loop = false;          // joins the last point back to the first
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Vec4 startColor{1.f};
  Vec4 endColor{1.f};

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points are at the origin; keeps the storage when shrinking.
  void SetPositionCount(int n);
  // An index outside [0, positionCount) logs an error and changes nothing.
  void SetPosition(int index, const Vec3& p);
  Vec3 GetPosition(int index) const;
  // Replaces every point (positionCount becomes points.size()).
  void SetPositions(std::span<const Vec3> points);
  std::span<const Vec3> Positions() const { return positions; }
  // The points in world space, into out (reusing its capacity).
  void GetWorldPositions(std::vector<Vec3>& out) const;

  // Along the line, t = 0 at the first point and 1 at the last.
  float WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }
  Vec4 ColorAt(float t) const { return startColor + (endColor - startColor) * Mathf::Clamp01(t); }

  static void Reflect(TypeBuilder<LineRenderer>& b);

  // Enabled lines of every world, in the order they were enabled (main thread only): the view
  // draws these instead of searching every object's components each frame.
  static const std::vector<LineRenderer*>& Enabled();

  void OnEnable() override;
  void OnDisable() override;
  ~LineRenderer() override;
};

}  // namespace eng
