#pragma once
// A "back" control: returns to the main panel through the main-scene router. A button on the
// same object is bound to it.
#include "engine/ui/Button.h"

namespace mc {

class BackToMainPanel : public eng::Component {
 public:
  static void Reflect(eng::TypeBuilder<BackToMainPanel>&) {}

  void BackToMain();

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  eng::Ref<eng::Button> button;
};

}  // namespace mc
