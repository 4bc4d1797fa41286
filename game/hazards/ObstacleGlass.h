#pragma once
// Where two glass carriers and their hands go around a pane of glass carried across the road.
// Only marks the places; the carriers are pedestrians of the glass kind.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace mc {

class ObstacleGlass : public eng::Component {
 public:
  eng::Ref<eng::Transform> leftCharaPoint;
  eng::Ref<eng::Transform> rightCharaPoint;
  eng::Ref<eng::Transform> L_lhandPoint;
  eng::Ref<eng::Transform> L_rhandPoint;
  eng::Ref<eng::Transform> R_lhandPoint;
  eng::Ref<eng::Transform> R_rhandPoint;

  static void Reflect(eng::TypeBuilder<ObstacleGlass>& b) {
    b.Field("leftCharaPoint", &ObstacleGlass::leftCharaPoint)
        .Field("rightCharaPoint", &ObstacleGlass::rightCharaPoint)
        .Field("L_lhandPoint", &ObstacleGlass::L_lhandPoint)
        .Field("L_rhandPoint", &ObstacleGlass::L_rhandPoint)
        .Field("R_lhandPoint", &ObstacleGlass::R_lhandPoint)
        .Field("R_rhandPoint", &ObstacleGlass::R_rhandPoint);
  }
};

}  // namespace mc
