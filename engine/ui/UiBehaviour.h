#pragma once
// Base of the components that take UI events. A widget declares which events it wants in
// EventMask(); the event system sends each event to the first component that wants it on the
// hit object or, failing that, on its nearest ancestor (a label on a button still clicks it).
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class Canvas;
class RectTransform;

class UiBehaviour : public Component {
 public:
  enum EventBits : unsigned {
    kPointerDown = 1,
    kPointerUp = 2,
    kClick = 4,
    kDrag = 8,     // begin, drag, end
    kSelect = 16,  // select / deselect, then text input while selected
  };
  virtual unsigned EventMask() const { return 0; }
  // Sliders follow the finger at once; scroll views wait until it has moved a little.
  virtual bool UseDragThreshold() const { return true; }

  virtual void OnPointerDown(PointerEventData& e) { (void)e; }
  virtual void OnPointerUp(PointerEventData& e) { (void)e; }
  virtual void OnPointerClick(PointerEventData& e) { (void)e; }
  virtual void OnBeginDrag(PointerEventData& e) { (void)e; }
  virtual void OnDrag(PointerEventData& e) { (void)e; }
  virtual void OnEndDrag(PointerEventData& e) { (void)e; }
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnTextInput(std::string_view utf8) { (void)utf8; }
  virtual void OnBackspace() {}
  virtual void OnSubmit() {}
  // While selected: the platform should deliver typed text (show the on-screen keyboard).
  virtual bool WantsTextInput() const { return false; }

  // Called by the canvas pass on every active widget before its children are laid out, so a
  // widget can place its parts (a slider's fill) from values scripts set directly.
  virtual void OnCanvasRefresh() {}

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // A window point in canvas pixels of this widget's canvas (bottom-left origin).
  Vec2 ScreenToCanvas(Vec2 screen) const;
};

}  // namespace eng
