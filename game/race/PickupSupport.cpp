/*
 * Answers its callers' lookups with fallbacks and keeps no state between calls. Stages come from
 * the game manager or else from the component's parents, and dressing from the PrefabsManager or
 * else from the key tables here through AuthoredTemplate. Lookups report a miss with null or -1,
 * which callers must check. PlaceOverWorld stands apart: it projects a point each time it is
 * called and both places and shows or hides the label.
 */
#include "game/race/PickupSupport.h"

#include <algorithm>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/LogUtils.h"
#include "game/race/PrefabsManager.h"
#include "game/race/StageManager.h"
#include "game/ui/TopBars.h"

namespace mc {
namespace {

// Authored dressing used when the scene's PrefabsManager has none.
constexpr const char* kRoadBoxes[] = {"RoadBox_01", "RoadBox_02", "RoadBox_03"};
constexpr const char* kCustomers[] = {"Customer_01", "Customer_02", "Customer_03"};

// N is deduced from the key table, so a table can grow without a change here. Without a current
// world or its assets the result is null and nothing is logged; only a key that fails to load is
// reported.
template <size_t N>
const eng::SceneObject* AuthoredTemplate(const char* const (&keys)[N]) {
  eng::World* w = eng::World::Current();
  eng::Assets* a = w ? eng::Assets::Of(w) : nullptr;
  if (!a) return nullptr;
  const char* key = keys[w->random().Range(0, static_cast<int>(N))];
  std::string err;
  const eng::SceneObject* proto = a->TemplateNow(key, err);
  if (!proto) LogUtils::LogErrorFormat("Stage template {0} is missing: {1}", key, err);
  return proto;
}

}  // namespace

// The result can still be null: when c is null, or when no StageManager is found for its object.
StageManager* PickupSupport::CurrentStage(const eng::Component* c) {
  GameManager* gm = GameManager::RawInstance();
  if (StageManager* s = gm ? gm->curStageData.get() : nullptr) return s;
  return c ? c->gameObject()->GetComponentInParent<StageManager>() : nullptr;
}

int PickupSupport::NearestPoint(const std::vector<eng::Vec3>& points, const eng::Vec3& pos, float maxDist) {
  int best = -1;
  float bestDist = maxDist;
  for (size_t i = 0; i < points.size(); ++i) {
    const float d = eng::Vector3::Distance(points[i], pos);
    // A point at exactly maxDist qualifies, and of equally near points the later one wins: with
    // maxDist 5 and distances 6, 4, 4 the result is index 2.
    if (d <= bestDist) {
      bestDist = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

const eng::SceneObject* PickupSupport::RandomRoadBox() {
  PrefabsManager* pm = PrefabsManager::RawInstance();
  if (const eng::SceneObject* p = pm ? pm->GetRandomRoadBox() : nullptr) return p;
  return AuthoredTemplate(kRoadBoxes);
}

const eng::SceneObject* PickupSupport::RandomNpcChara() {
  PrefabsManager* pm = PrefabsManager::RawInstance();
  if (const eng::SceneObject* p = pm ? pm->GetRandomNPCChara() : nullptr) return p;
  return AuthoredTemplate(kCustomers);
}

void PickupSupport::Trigger(eng::Animator* anim, std::string_view name) {
  if (anim && anim->controller) anim->SetTrigger(name);
}

void PickupSupport::PlaceOverWorld(eng::RectTransform* rt, const eng::Canvas* canvas, const eng::Vec3& point,
                                   float maxDistance) {
  if (!rt) return;
  eng::Camera* cam = eng::Camera::main(rt->world());
  // Stays false without a camera or a canvas, so the label is then hidden instead of being left at
  // an old place.
  bool show = false;
  if (cam && canvas) {
    const eng::Vec3 screen = cam->WorldToScreenPoint(point);
    show = screen.z > 0.f && screen.z <= maxDistance;
    const float k = canvas->ScaleFactor();
    if (show && k > 0.f) {
      // Screen pixels become canvas units: y = 900 at a scale factor of 1.5 is 600.
      eng::Vec2 pos = eng::Vec2(screen.x, screen.y) / k;
      // The second argument is the part of the label above its pivot, 20 for a height of 40 and a
      // pivot of 0.5, so the limit fits the label's top edge and not its anchor.
      const float highest = TopBars::MaxY(canvas->CanvasSize().y, rt->sizeDelta.y * (1.f - rt->pivot.y));
      // Just under the bars a label is held below them; one a whole label higher (a customer far
      // up the road) is left out, or the far ones would pile up along the bars' edge.
      show = pos.y <= highest + rt->sizeDelta.y;
      // With highest at 700 and a height of 40, a label at 730 is held at 700, while one at 745 is
      // hidden by the test above.
      pos.y = std::min(pos.y, highest);
      rt->anchoredPosition = pos;
    }
  }
  // SetActive is called only on a change, as this may run every frame for each label.
  if (rt->gameObject()->activeSelf() != show) rt->gameObject()->SetActive(show);
}

}  // namespace mc
