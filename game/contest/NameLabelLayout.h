#pragma once
// Where the computer riders' name labels go on the screen: each as near its rider's head as it
// can be, wholly inside the screen below the top bars, and none over another. Riders side by side
// on the road have their heads at one height, so their labels are stacked upwards (downwards
// where the top is full), lowest first; a label with no room left is hidden rather than drawn
// over another.
#include <vector>

#include "engine/scene/Mathf.h"

namespace mc {

class NameLabelLayout {
 public:
  static constexpr float kGap = 6.f;  // canvas units between stacked labels

  struct Box {
    eng::Vec2 centre{0.f};
    eng::Vec2 size{0.f};
    bool shown = false;

    float Left() const { return centre.x - size.x / 2; }
    float Right() const { return centre.x + size.x / 2; }
    float Bottom() const { return centre.y - size.y / 2; }
    float Top() const { return centre.y + size.y / 2; }
    bool Overlaps(const Box& o) const {
      return Left() < o.Right() && o.Left() < Right() && Bottom() < o.Top() && o.Bottom() < Top();
    }
  };

  // Moves the shown boxes into [0, width] x [0, top] (canvas units, bottom-left origin) and apart.
  static void Arrange(std::vector<Box>& boxes, float width, float top);
};

}  // namespace mc
