#pragma once
// Spins the loading icon by 3 degrees a frame; the sign of speed picks the direction.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiImage.h"

namespace mc {

class LoadingRotain : public eng::Component {
 public:
  eng::Ref<eng::UiImage> load_ico;
  int speed = 1;

  static void Reflect(eng::TypeBuilder<LoadingRotain>& b) {
    b.Field("load_ico", &LoadingRotain::load_ico).Field("speed", &LoadingRotain::speed);
  }

  void OnLateUpdate() override;
};

}  // namespace mc
