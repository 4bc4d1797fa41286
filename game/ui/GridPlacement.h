#pragma once
// Lays copies of one cell out in rows, left to right and top to bottom, centred on their parent:
// the screens that clone a row or a tile per table entry place them with it.
#include "engine/ui/RectTransform.h"

namespace mc {

class GridPlacement {
 public:
  // Places `cell` as number `index` of `count` cells in rows of `columns`, `gap` apart.
  static void Place(eng::RectTransform* cell, int index, int count, int columns, float gap) {
    if (!cell || columns <= 0 || count <= 0) return;
    const int rows = (count + columns - 1) / columns;
    const int row = index / columns, col = index % columns;
    const int inRow = row == rows - 1 ? count - row * columns : columns;  // the last row is centred too
    const eng::Vec2 step(cell->sizeDelta.x + gap, cell->sizeDelta.y + gap);
    cell->anchoredPosition = eng::Vec2((static_cast<float>(col) - (static_cast<float>(inRow) - 1.f) / 2.f) * step.x,
                                       ((static_cast<float>(rows) - 1.f) / 2.f - static_cast<float>(row)) * step.y);
  }
};

}  // namespace mc
