#pragma once
// Where each piece of cargo sits on the bike's rack, and which pieces are drawn. Money lies at the
// bottom as a pile, four objects to a layer, so it reads as a load on the bike rather than a
// column of bills; boxes stand in one column on top. However much is carried, only the lowest
// layers of money and the lowest boxes are drawn, so the drawn stack stays low enough for the
// riding camera to see the road over it; the pieces not drawn are counted (the count label over
// the stack shows them) and ride along where the drawn stack ends.
#include <vector>

#include "engine/scene/Mathf.h"

namespace mc {

struct CargoPiece {
  bool money = false;
  float height = 0.f;
};

struct CargoPlace {
  eng::Vec3 local{0.f};
  bool shown = true;
};

class CargoStackLayout {
 public:
  static constexpr int kMoneyPerLayer = 4;
  static constexpr int kMoneyLayersShown = 3;
  static constexpr int kBoxesShown = 4;
  // The pile's four places in a layer: two across, two along the bike.
  static constexpr float kPileHalfWidth = 0.3f;
  static constexpr float kPileHalfDepth = 0.17f;

  // `pieces` bottom first, money before boxes (the stack's order).
  void LayOut(const std::vector<CargoPiece>& pieces);

  const std::vector<CargoPlace>& places() const { return places_; }
  // Height of the drawn stack's top above the rack.
  float drawnTop() const { return drawnTop_; }
  // Pieces carried but not drawn.
  int hidden() const { return hidden_; }

 private:
  std::vector<CargoPlace> places_;
  float drawnTop_ = 0.f;
  int hidden_ = 0;
};

}  // namespace mc
