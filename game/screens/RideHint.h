#pragma once
// The one-line hint of the race HUD. The first hazard of the run that the rider rides at with the
// finger down brings "release to brake" until the finger lifts (or the hazard is behind); after a
// respawn with the finger still down, the rider waits for a new press, and "hold to ride" says so
// until that press.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace mc {

class PlayerController;

class RideHint : public eng::Component {
 public:
  eng::Ref<eng::Text> label;
  eng::Ref<eng::SceneObject> back;  // the bar behind the text, shown with it
  // How far ahead of the rider (in route points, one unit apart) a hazard brings the brake hint.
  int brakeLookAhead = 14;

  static void Reflect(eng::TypeBuilder<RideHint>& b) {
    b.Field("label", &RideHint::label).Field("back", &RideHint::back).Field("brakeLookAhead", &RideHint::brakeLookAhead);
  }

  void OnUpdate() override;

  // What the hint shows now (empty: nothing).
  const std::string& Shown() const { return shown_; }
  // Whether the brake hint has been given in this run of the game.
  static bool BrakeTaught();

 private:
  bool HazardAhead(const PlayerController& rider) const;
  void Show(const std::string& text);

  std::string shown_;
  bool wasAlive_ = true;
  bool holdHint_ = false;
  bool brakeHint_ = false;
};

}  // namespace mc
