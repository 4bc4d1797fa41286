#pragma once
// The root of a UI tree. Its layout space is the reference resolution (1080 × 1920) scaled to
// the window: the scale blends between matching the window's width (0) and its height (1), in
// log space, so the canvas grows along the other axis on screens of another aspect ratio.
// The canvas object itself always fills the canvas; a canvas placed under another canvas still
// covers the whole screen and draws by its own sort order.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiTextMeasurer.h"

namespace eng {

class Graphic;

struct UiHit {
  Graphic* graphic = nullptr;
  SceneObject* object = nullptr;
  explicit operator bool() const { return graphic != nullptr; }
};

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080.f, 1920.f};
  float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height
  int sortOrder = 0;             // higher draws later (on top) and is hit first

  static void Reflect(TypeBuilder<Canvas>& b);

  // Window size in window pixels; the event system sets it on every canvas.
  void SetScreenSize(Vec2 windowPixels) { screenSize_ = windowPixels; }
  Vec2 ScreenSize() const { return screenSize_; }
  // Window pixels per canvas pixel.
  float ScaleFactor() const;
  // The canvas in canvas pixels: the reference resolution stretched to the window's aspect.
  Vec2 CanvasSize() const;
  UiFrame RootFrame() const;

  // Window pixels (origin top-left, y down) ↔ canvas pixels (origin bottom-left, y up).
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;

  // Appends this canvas's widgets in hierarchy order (a parent under its children, earlier
  // siblings under later ones). unit converts canvas pixels to the list's units.
  void Draw(UiDrawList& out, UiTextMeasurer& measurer, float unit = 1) const;
  // The topmost raycast target under a canvas point: active, enabled, not under a canvas group
  // that lets the pointer through, inside every mask above it.
  UiHit Raycast(Vec2 canvasPoint) const;

  // Enabled canvases of every world, in the order they were enabled.
  static const std::vector<Canvas*>& Enabled();

  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;

 private:
  Vec2 screenSize_{540.f, 960.f};
};

}  // namespace eng
