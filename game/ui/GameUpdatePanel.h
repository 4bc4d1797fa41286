#pragma once
// The status panel of the content update at start-up: the update's state in words and the
// download's progress on a bar with its percentage.
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameUpdate.h"

namespace mc {

class GameUpdatePanel : public eng::Component {
 public:
  eng::Ref<eng::Text> stateLabel;
  eng::Ref<eng::Text> sliderLabel;
  eng::Ref<eng::Slider> slider;

  static void Reflect(eng::TypeBuilder<GameUpdatePanel>& b) {
    b.Field("stateLabel", &GameUpdatePanel::stateLabel)
        .Field("sliderLabel", &GameUpdatePanel::sliderLabel)
        .Field("slider", &GameUpdatePanel::slider);
  }

  // The words shown for a state of the update.
  static std::string StateText(GameUpdate::UpdateState state);

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void OnStateChanged(GameUpdate::UpdateState state);
  void OnProgress(float v);

  eng::Ref<GameUpdate> update_;
};

}  // namespace mc
