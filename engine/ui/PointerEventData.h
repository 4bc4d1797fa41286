#pragma once
// One pointer interaction as the event system hands it to widgets. Positions are window pixels
// with the origin at the top-left, as the finger reports them.
#include "engine/scene/Handle.h"
#include "engine/scene/Mathf.h"

namespace eng {

class SceneObject;
class UiBehaviour;

struct PointerEventData {
  Vec2 position{0.f};             // now
  Vec2 delta{0.f};                // since the previous pointer event
  Vec2 pressPosition{0.f};        // where the press went down
  Ref<SceneObject> pointerPress;  // the object the press hit (the raycast's top object)
  Ref<UiBehaviour> pressHandler;  // who got the pointer-down
  Ref<UiBehaviour> dragHandler;   // who gets the drag events
  bool dragging = false;
};

}  // namespace eng
