/*
 * Projects a scene point into canvas units and places a UI element there. Both Follow overloads
 * store the anchor and place the element at once; OnLateUpdate repeats the placement while follow
 * is set.
 */
#include "game/ui/FollowTarget.h"

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/TopBars.h"
#include "game/ui/UIManager.h"

namespace mc {

void FollowTarget::OnCreate() {
  trans = GetComponent<eng::RectTransform>();
  if (UIManager* ui = UIManager::RawInstance()) canvasOffset = ui->CanvasOffset();
}

void FollowTarget::Follow(eng::Transform* target_, eng::Vec2 offset_) {
  target = target_;
  offset = offset_;
  InFollow = true;
  // Placed before it is activated, so it does not appear at its old position first.
  FixPos();
  gameObject()->SetActive(true);
}

void FollowTarget::Follow(eng::Vec3 pos_, eng::Vec2 offset_) {
  wordPos = pos_;
  target = nullptr;
  offset = offset_;
  InFollow = true;
  FixPos();
  gameObject()->SetActive(true);
}

void FollowTarget::FixPos() {
  // wordPos keeps the last position read, which serves as the anchor when target is null.
  if (target) wordPos = target->position();
  eng::Camera* cam = eng::Camera::main(world());
  if (!cam || !trans) return;
  const eng::Vec3 screen = cam->WorldToScreenPoint(wordPos);
  // With an offset of 2, screen x 800 becomes 400 canvas units; zero would divide by zero, so 1
  // replaces it.
  const float k = canvasOffset != 0 ? canvasOffset : 1.f;
  eng::Vec2 pos = eng::Vec2(screen.x / k, screen.y / k) + offset;
  if (const eng::Canvas* canvas = trans->gameObject()->GetComponentInParent<eng::Canvas>())
    pos.y = TopBars::ClampY(pos.y, canvas->CanvasSize().y, trans->sizeDelta.y * (1.f - trans->pivot.y));
  trans->anchoredPosition = pos;
}

void FollowTarget::OnLateUpdate() {
  if (!InFollow) {
    gameObject()->SetActive(false);
    return;
  }
  if (follow) FixPos();
}

}  // namespace mc
