#pragma once
// Keeps its camera's view above the host's bottom banner: while a banner shows, the camera's rect
// starts at the strip's top edge, so the banner covers no part of the road; when it closes, the
// camera has its whole rect again. Only the rows the strip covers are given up; the rect the
// template gave is the one shortened.
#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace mc {

class BannerViewport : public eng::Component {
 public:
  static void Reflect(eng::TypeBuilder<BannerViewport>&) {}

  void OnCreate() override;
  void OnLateUpdate() override;

  // The camera's rect for a banner covering `bannerFraction` of the window's height from the
  // bottom; `full` when the banner would leave it nothing.
  static eng::Vec4 RectAbove(const eng::Vec4& full, float bannerFraction);

 private:
  eng::Ref<eng::Camera> camera_;
  eng::Vec4 full_{0, 0, 1, 1};
};

}  // namespace mc
