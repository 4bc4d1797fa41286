#pragma once
// Clips everything below this node to its rect, for drawing and for the pointer (a scroll
// view's viewport): a child scrolled out of view is neither seen nor hit.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace eng {

class RectMask : public Component {
 public:
  static void Reflect(TypeBuilder<RectMask>&) {}
};

}  // namespace eng
