/*
 * Raises the bottom edge of a layout rect by the banner's height, polled every late update and
 * applied only when it changes.
 */
#include "game/ui/BannerRoom.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "game/host/SDKManager.h"

namespace mc {

void BannerRoom::OnCreate() {
  rect_ = GetComponent<eng::RectTransform>();
  canvas_ = gameObject()->GetComponentInParent<eng::Canvas>();
  Apply(0.f);
}

void BannerRoom::Apply(float inset) {
  inset_ = inset;
  if (!rect_) return;
  // Stretched over the parent, with the bottom edge raised by the inset.
  rect_->anchorMin = eng::Vec2(0.f, 0.f);
  rect_->anchorMax = eng::Vec2(1.f, 1.f);
  rect_->sizeDelta = eng::Vec2(rect_->sizeDelta.x, -inset);
  // Keeps the top edge in place: inset 100 with pivot 0.5 shortens the rect by 100 and lifts it by
  // 50.
  rect_->anchoredPosition = eng::Vec2(rect_->anchoredPosition.x, inset * rect_->pivot.y);
}

void BannerRoom::OnLateUpdate() {
  if (!canvas_) canvas_ = gameObject()->GetComponentInParent<eng::Canvas>();
  const SDKManager* sdk = SDKManager::Instance();
  const float k = canvas_ ? canvas_->ScaleFactor() : 0.f;
  const float pixels = sdk && canvas_ ? sdk->BottomBannerPixels(canvas_->ScreenSize().y) : 0.f;
  // Pixels become canvas units, rounded up so no sliver stays covered: 101 pixels at scale 2 give
  // 51.
  const float inset = k > 0 ? std::ceil(pixels / k) : 0.f;
  if (inset != inset_) Apply(inset);
}

}  // namespace mc
