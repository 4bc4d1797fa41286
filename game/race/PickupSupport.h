#pragma once
// What the pickups, delivery points and the finish share: the stage they anchor to, the nearest nav point,
// the templates that dress them (from the PrefabsManager, else authored ones), animator triggers that
// tolerate missing content, and keeping a screen label over a point of the stage.
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Mathf.h"

namespace eng {
class Animator;
class Canvas;
class RectTransform;
}  // namespace eng

namespace mc {

class StageManager;

class PickupSupport {
 public:
  // Nav points nearer than this to a pickup point or spawner anchor it to the route.
  static constexpr float AnchorDistance = 5.f;

  // The game manager's current stage; the stage the component sits in when there is none yet.
  static StageManager* CurrentStage(const eng::Component* c);
  // Index of the nearest point within maxDist of pos; -1 when none is that near.
  static int NearestPoint(const std::vector<eng::Vec3>& points, const eng::Vec3& pos, float maxDist);

  // Random templates (prototypes, not instances); null with an error when nothing is authored.
  static const eng::SceneObject* RandomRoadBox();
  static const eng::SceneObject* RandomNpcChara();

  // Sets a trigger when the animator has a controller; stage content without animations is fine.
  static void Trigger(eng::Animator* anim, std::string_view name);

  // Puts rt over the world point through the main camera (canvas units of canvas), hiding it while the point
  // is behind the camera or farther than maxDistance, so that far-off labels do not pile up on the horizon.
  static void PlaceOverWorld(eng::RectTransform* rt, const eng::Canvas* canvas, const eng::Vec3& point,
                             float maxDistance);
};

}  // namespace mc
