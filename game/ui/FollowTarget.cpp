#include "game/ui/FollowTarget.h"

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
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
  if (target) wordPos = target->position();
  eng::Camera* cam = eng::Camera::main(world());
  if (!cam || !trans) return;
  const eng::Vec3 screen = cam->WorldToScreenPoint(wordPos);
  const float k = canvasOffset != 0 ? canvasOffset : 1.f;
  trans->anchoredPosition = eng::Vec2(screen.x / k, screen.y / k) + offset;
}

void FollowTarget::OnLateUpdate() {
  if (!InFollow) {
    gameObject()->SetActive(false);
    return;
  }
  if (follow) FixPos();
}

}  // namespace mc
