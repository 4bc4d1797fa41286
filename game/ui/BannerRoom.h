#pragma once
// Leaves the host's bottom banner room: a full-canvas layout root that carries it ends above the
// banner while one shows, so bottom-anchored buttons and hints are never under the ad.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace mc {

class BannerRoom : public eng::Component {
 public:
  static void Reflect(eng::TypeBuilder<BannerRoom>&) {}

  // Canvas units kept free at the bottom now.
  float Inset() const { return inset_; }

  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  void Apply(float inset);

  eng::Ref<eng::RectTransform> rect_;
  eng::Ref<eng::Canvas> canvas_;
  float inset_ = 0;
};

}  // namespace mc
