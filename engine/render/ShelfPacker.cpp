#include "engine/render/ShelfPacker.h"

namespace eng {

namespace {
constexpr int kGap = 1;  // keeps filtering from reading a neighbour's edge
}

bool ShelfPacker::Place(int w, int h, glm::ivec2& at) {
  if (w <= 0 || h <= 0 || w > size_ || h > size_) return false;
  // The lowest shelf it fits on without wasting more than a quarter of the shelf's height.
  for (Shelf& s : shelves_) {
    if (h > s.height || h * 4 < s.height * 3 || s.x + w > size_) continue;
    at = {s.x, s.y};
    s.x += w + kGap;
    return true;
  }
  const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height + kGap;
  if (y + h > size_) return false;
  shelves_.push_back({y, h, w + kGap});
  at = {0, y};
  return true;
}

}  // namespace eng
