#pragma once
// A road-box pickup point on the route. The stage hands it its box count on normal stages; the
// boxes it lays along the nav points after it are set up with the rest of the pickups.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace mc {

class GetBoxPoint : public eng::Component {
 public:
  int BoxNum = 0;
  std::vector<eng::Vec3> points;

  static void Reflect(eng::TypeBuilder<GetBoxPoint>& b) { b.Field("BoxNum", &GetBoxPoint::BoxNum); }
};

}  // namespace mc
