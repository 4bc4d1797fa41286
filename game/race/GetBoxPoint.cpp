/*
 * Finds the nav point nearest to this object and puts a randomly picked road box on each of the
 * points that follow it. The route comes from the current stage in OnFirstFrame, and BoxNum has to
 * be set before then, as the boxes are laid only once.
 */
#include "game/race/GetBoxPoint.h"

#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/GlobalConfigContainer.h"
#include "game/core/GameManager.h"
#include "game/core/LogUtils.h"
#include "game/race/PickupSupport.h"
#include "game/race/StageManager.h"
#include "game/save/PlayerManager.h"

namespace mc {

void GetBoxPoint::OnCreate() {
  GameManager* gm = GameManager::RawInstance();
  pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  if (ConfigManager* cm = ConfigManager::Instance())
    config = cm->GetContainer<GlobalConfigContainer>()->GetDataBean(1);
}

void GetBoxPoint::OnFirstFrame() {
  StageManager* stage = PickupSupport::CurrentStage(this);
  points = stage ? stage->GetNavPoints() : std::vector<eng::Vec3>{};
  const int index =
      PickupSupport::NearestPoint(points, transform()->position(), PickupSupport::AnchorDistance);
  // A negative index means that no point lies within AnchorDistance, and no boxes are laid.
  if (index < 0) {
    LogUtils::LogErrorFormat("GetBoxPoint {0}: no nav point within {1} units", gameObject()->name,
                             PickupSupport::AnchorDistance);
    return;
  }
  const int last = static_cast<int>(points.size()) - 1;
  if (index + BoxNum > last)
    LogUtils::LogErrorFormat(
        "GetBoxPoint {0}: {1} boxes after nav point {2} "
        "run past the end of the route",
        gameObject()->name, BoxNum, index);
  // On a route of 10 points, index 7 with BoxNum 4 logs the error above, fills points 8 and 9 and
  // stops.
  for (int i = 0; i < BoxNum && index + i + 1 <= last; ++i) {
    const eng::SceneObject* proto = PickupSupport::RandomRoadBox();
    if (!proto) return;
    world()->Instantiate(proto, points[static_cast<size_t>(index + i + 1)], transform()->rotation(),
                         transform());
  }
}

}  // namespace mc
