/*
 * Assigns each carried piece a position on the rack and decides whether it is drawn, in one pass
 * from the bottom up. Money fills layers first, and the box column then starts from the height the
 * money reached.
 */
#include "game/race/CargoStackLayout.h"

#include <algorithm>

namespace mc {

void CargoStackLayout::LayOut(const std::vector<CargoPiece>& pieces) {
  places_.assign(pieces.size(), CargoPlace{});
  hidden_ = 0;
  int money = 0, boxes = 0;
  float layerBase = 0.f, layerTop = 0.f;  // of the money layer being filled
  float columnTop = 0.f;                  // of the box column
  bool columnStarted = false;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const CargoPiece& p = pieces[i];
    CargoPlace& place = places_[i];
    if (p.money) {
      // The running count alone fixes the place: the seventh money object has money = 6, so layer
      // 1, slot 2, at x -0.3 and z 0.17.
      const int layer = money / kMoneyPerLayer, slot = money % kMoneyPerLayer;
      ++money;
      place.shown = layer < kMoneyLayersShown;
      if (!place.shown) {
        // Rides in the top drawn layer's first place.
        place.local = eng::Vec3(-kPileHalfWidth, layerBase, -kPileHalfDepth);
        ++hidden_;
        continue;
      }
      if (slot == 0) {
        // A new layer rests on the tallest piece of the one below.
        layerBase = layerTop;
        layerTop = layerBase;
      }
      const float x = (slot % 2 == 0) ? -kPileHalfWidth : kPileHalfWidth;
      const float z = (slot / 2 == 0) ? -kPileHalfDepth : kPileHalfDepth;
      place.local = eng::Vec3(x, layerBase, z);
      layerTop = std::max(layerTop, layerBase + p.height);
      continue;
    }
    if (!columnStarted) {
      // Fixed at the first box, so money must come before boxes in the list.
      columnTop = layerTop;
      columnStarted = true;
    }
    place.shown = boxes < kBoxesShown;
    ++boxes;
    place.local = eng::Vec3(0.f, columnTop, 0.f);
    if (place.shown) {
      columnTop += p.height;
    } else {
      ++hidden_;
    }
  }
  drawnTop_ = columnStarted ? columnTop : layerTop;
}

}  // namespace mc
