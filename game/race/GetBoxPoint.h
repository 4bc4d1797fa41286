#pragma once
// A road-box pickup point on the route: on its first frame it lays BoxNum road boxes, one on each nav point
// after the one nearest to it. The boxes carry the pickup tag, so the rider collects each one it touches. The
// stage hands it its box count on normal stages.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace mc {

class PlayerManager;
class GlobalConfigBean;

class GetBoxPoint : public eng::Component {
 public:
  int BoxNum = 0;
  std::vector<eng::Vec3> points;  // the route
  PlayerManager* pMgr = nullptr;
  GlobalConfigBean* config = nullptr;

  static void Reflect(eng::TypeBuilder<GetBoxPoint>& b) { b.Field("BoxNum", &GetBoxPoint::BoxNum); }

  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace mc
