/*
 * Copies randomly picked templates onto successive route points, starting at the point nearest to
 * this object within the anchor distance. With no point that near, or no templates, it logs an
 * error and places nothing.
 */
#include "game/race/ItemSpawn.h"

#include "engine/scene/World.h"
#include "game/core/LogUtils.h"
#include "game/race/PickupSupport.h"
#include "game/race/StageManager.h"

namespace mc {

void ItemSpawn::OnFirstFrame() {
  StageManager* stage = PickupSupport::CurrentStage(this);
  points = stage ? stage->GetNavPoints() : std::vector<eng::Vec3>{};
  const int index =
      PickupSupport::NearestPoint(points, transform()->position(), PickupSupport::AnchorDistance);
  if (index < 0) {
    LogUtils::LogErrorFormat("ItemSpawn {0}: no nav point within {1} units", gameObject()->name,
                             PickupSupport::AnchorDistance);
    return;
  }
  if (items.empty()) {
    LogUtils::LogErrorFormat("ItemSpawn {0}: no templates", gameObject()->name);
    return;
  }
  // On a bonus stage, index 10 and count 3 ask for points 10, 15 and 20; if the last point is 18,
  // the error is logged and only the first two are filled.
  const int s = stage && stage->CurType() == StageType::Bonus ? 5 : 1;
  const int last = static_cast<int>(points.size()) - 1;
  if (count > 0 && index + s * (count - 1) > last)
    LogUtils::LogErrorFormat(
        "ItemSpawn {0}: {1} pickups from nav point {2} "
        "run past the end of the route",
        gameObject()->name, count, index);
  for (int i = 0; i < count && index + s * i <= last; ++i) {
    const eng::SceneObject* proto =
        items[static_cast<size_t>(world()->random().Range(0, static_cast<int>(items.size())))];
    if (!proto) continue;
    eng::SceneObject* made = world()->Instantiate(proto, transform());
    if (!made) continue;
    made->transform()->SetLocalScale(eng::Vec3(3.f));
    // Set in world space, since the copy is a child of this object.
    made->transform()->SetPosition(points[static_cast<size_t>(index + s * i)] + eng::Vec3(0.f, 0.35f, 0.f));
  }
}

}  // namespace mc
