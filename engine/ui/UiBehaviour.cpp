/*
 * Looks up the rect and canvas on each call, so nothing needs updating after a change of parent.
 * Without a canvas, ScreenToCanvas returns the point unchanged.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* UiBehaviour::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* UiBehaviour::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Vec2 UiBehaviour::ScreenToCanvas(Vec2 screen) const {
  const Canvas* c = canvas();
  return c ? c->ScreenToCanvas(screen) : screen;
}

}  // namespace eng
