/*
 * Cuts a camera's rect from below by the share of the window the banner covers. Each late update
 * starts from the rect saved in OnCreate, not the current one, so cuts never add up.
 */
#include "game/ui/BannerViewport.h"

#include <algorithm>

#include "engine/scene/Application.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/host/SDKManager.h"

namespace mc {

void BannerViewport::OnCreate() {
  camera_ = GetComponent<eng::Camera>();
  if (!camera_) {
    eng::Log::Warning("BannerViewport on " + gameObject()->name + ": no camera beside it; the banner may cover the view");
    return;
  }
  full_ = camera_->rect;
}

eng::Vec4 BannerViewport::RectAbove(const eng::Vec4& full, float bannerFraction) {
  const float top = full.y + full.w;
  // For a full view a banner of 0.1 gives y 0.1 and height 0.9; a view starting at 0.2 stays
  // unchanged.
  const float bottom = std::max(full.y, bannerFraction);
  if (!(bannerFraction > 0.f) || bottom >= top) return full;
  return {full.x, bottom, full.z, top - bottom};
}

void BannerViewport::OnLateUpdate() {
  if (!camera_) return;
  // The host measures its strip on the window, as it draws it.
  const float height = static_cast<float>(eng::Screen::height);
  const SDKManager* sdk = SDKManager::Instance();
  const float pixels = sdk && height > 0.f ? sdk->BottomBannerPixels(height) : 0.f;
  const eng::Vec4 rect = RectAbove(full_, height > 0.f ? pixels / height : 0.f);
  if (camera_->rect != rect) camera_->rect = rect;
}

}  // namespace mc
