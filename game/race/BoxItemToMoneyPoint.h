#pragma once
// A delivery point on the route: it wants `receivable` boxes and pays money objects for them.
// The stage sets the wanted count on normal stages and marks the last point.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace mc {

class BoxItemToMoneyPoint : public eng::Component {
 public:
  int receivable = 0;
  bool isLast = false;

  void SetData(int n) { receivable = n; }

  static void Reflect(eng::TypeBuilder<BoxItemToMoneyPoint>& b) {
    b.Field("receivable", &BoxItemToMoneyPoint::receivable);
  }
};

}  // namespace mc
