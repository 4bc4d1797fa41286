#pragma once
// Lays a row of pickups (money stacks, money balls, boxes: whatever its templates are) along the nav points
// from the one nearest to it, on its first frame. Bonus stages space them five points apart.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace mc {

class ItemSpawn : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SceneObject>> items;  // templates
  int count = 0;
  std::vector<eng::Vec3> points;  // the route

  static void Reflect(eng::TypeBuilder<ItemSpawn>& b) {
    b.Field("items", &ItemSpawn::items).Field("count", &ItemSpawn::count);
  }

  void OnFirstFrame() override;
};

}  // namespace mc
