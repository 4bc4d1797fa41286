#pragma once
// What a graphic needs to put itself into the draw list: where it is on the canvas, the
// inherited fade and clip, and how to convert layout rects to draw-list rects.
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiTextMeasurer.h"

namespace eng {

class SceneObject;

struct UiEmitContext {
  UiEmitContext(UiDrawList& l, UiTextMeasurer& m) : list(l), measurer(m) {}

  UiDrawList& list;
  UiTextMeasurer& measurer;
  const SceneObject* source = nullptr;
  UiRectF rect;     // the graphic's rect, canvas pixels, bottom-left origin
  Vec2 scale{1.f};  // accumulated node scale (fonts grow with it)
  float alpha = 1;  // product of the canvas groups above
  bool clipped = false;
  UiRectF clip;  // canvas pixels, when clipped
  float canvasHeight = 1920;
  float unit = 1;  // draw-list units per canvas pixel (1 unless canvases differ in scale)

  // Bottom-left layout rect → top-left draw-list rect.
  UiDrawRect ToDraw(const UiRectF& r) const {
    return {r.x * unit, (canvasHeight - r.yMax()) * unit, r.w * unit, r.h * unit};
  }
  void ApplyClip(UiDrawQuad& q) const {
    q.clipped = clipped;
    if (clipped) q.clip = ToDraw(clip);
  }
  void ApplyClip(UiDrawText& t) const {
    t.clipped = clipped;
    if (clipped) t.clip = ToDraw(clip);
  }
};

}  // namespace eng
