/*
 * Edits the points of a polyline and converts them to world space, while enabling, disabling and
 * destruction keep the shared registry of active lines up to date. The points stay in the space
 * they were given in; GetWorldPositions applies the object's matrix to a copy, so moving the
 * object needs no change to the stored points.
 */
#include "engine/fx/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/scene/EnabledRegistry.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace eng {
namespace {
using Registry = EnabledRegistry<LineRenderer>;
}  // namespace

const std::vector<LineRenderer*>& LineRenderer::Enabled() { return Registry::Items(); }

void LineRenderer::OnEnable() { Registry::Add(this); }

void LineRenderer::OnDisable() { Registry::Remove(this); }

LineRenderer::~LineRenderer() { Registry::Remove(this); }

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& b) {
  b.Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor);
}

void LineRenderer::SetPositionCount(int n) {
  // A negative count is treated as 0, since the cast would turn it into a huge size.
  positions.resize(static_cast<size_t>(n < 0 ? 0 : n), Vec3{0.f});
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside 0.." +
               std::to_string(positionCount() - 1) + " on " +
               (gameObject() ? gameObject()->name : std::string("?")));
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition, a bad index is not logged here; the caller gets the origin.
  if (index < 0 || index >= positionCount()) return Vec3{0.f};
  return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> points) {
  // The points must not be a view of this line's own vector, which assign does not allow.
  positions.assign(points.begin(), points.end());
}

void LineRenderer::GetWorldPositions(std::vector<Vec3>& out) const {
  out.assign(positions.begin(), positions.end());
  if (useWorldSpace || !gameObject()) return;
  const Mat4& m = transform()->localToWorldMatrix();
  // The w of 1 lets the matrix's translation apply: local (1, 0, 0) on an unrotated, unscaled
  // object at (5, 0, 0) becomes (6, 0, 0).
  for (Vec3& p : out) p = Vec3(m * Vec4(p, 1.f));
}

}  // namespace eng
