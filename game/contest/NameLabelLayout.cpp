#include "game/contest/NameLabelLayout.h"

#include <algorithm>
#include <numeric>

namespace mc {

namespace {
void KeepInside(NameLabelLayout::Box& b, float width, float top) {
  const float halfW = b.size.x / 2, halfH = b.size.y / 2;
  b.centre.x = width < b.size.x ? width / 2 : std::clamp(b.centre.x, halfW, width - halfW);
  b.centre.y = top < b.size.y ? top / 2 : std::clamp(b.centre.y, halfH, top - halfH);
}
}  // namespace

void NameLabelLayout::Arrange(std::vector<Box>& boxes, float width, float top) {
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return boxes[a].centre.y < boxes[b].centre.y; });
  std::vector<std::size_t> placed;
  auto clear = [&](const Box& b) {
    return b.Bottom() >= 0.f && b.Top() <= top &&
           std::none_of(placed.begin(), placed.end(), [&](std::size_t p) { return b.Overlaps(boxes[p]); });
  };
  // Moves b past the placed labels it meets, upwards (+1) or downwards (-1). Each move clears one
  // placed label and goes one way only, so it ends within placed.size() moves.
  auto slide = [&](Box b, float way) {
    for (std::size_t tries = 0; tries <= placed.size(); ++tries) {
      auto hit = std::find_if(placed.begin(), placed.end(), [&](std::size_t p) { return b.Overlaps(boxes[p]); });
      if (hit == placed.end()) break;
      const Box& o = boxes[*hit];
      b.centre.y = way > 0 ? o.Top() + kGap + b.size.y / 2 : o.Bottom() - kGap - b.size.y / 2;
    }
    return b;
  };
  for (std::size_t i : order) {
    Box& b = boxes[i];
    if (!b.shown) continue;
    KeepInside(b, width, top);
    const Box up = slide(b, 1.f);
    const Box down = slide(b, -1.f);
    // Above its rider first, where a name is looked for; below when the top is full.
    if (clear(up))
      b = up;
    else if (clear(down))
      b = down;
    else
      b.shown = false;
    if (b.shown) placed.push_back(i);
  }
}

}  // namespace mc
