#include "game/screens/RideHint.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/Input.h"
#include "engine/scene/World.h"
#include "game/core/Texts.h"
#include "game/race/HazardProbes.h"
#include "game/race/PlayerController.h"

namespace mc {
namespace {

// The run (world) in which the brake hint was given.
std::uint64_t& TaughtIn() {
  static std::uint64_t run = 0;
  return run;
}

}  // namespace

bool RideHint::BrakeTaught() {
  const eng::World* w = eng::World::Current();
  return w && TaughtIn() == w->Id();
}

bool RideHint::HazardAhead(const PlayerController& rider) const {
  const std::vector<HazardProbe*>& probes = HazardProbes::Of(world());
  if (probes.empty()) return false;
  const std::vector<eng::Vec3>& route = rider.navPoints;
  const size_t from = static_cast<size_t>(std::max(rider.moveIndex, 0));
  const size_t to = std::min(route.size(), from + static_cast<size_t>(std::max(brakeLookAhead, 0)));
  for (size_t i = from; i < to; ++i)
    for (const HazardProbe* p : probes)
      if (p && p->Covers(route[i])) return true;
  return false;
}

void RideHint::Show(const std::string& text) {
  if (text == shown_) return;
  shown_ = text;
  if (label) label->text = text;
  if (label) label->gameObject()->SetActive(!text.empty());
  if (back) back->SetActive(!text.empty());
}

void RideHint::OnUpdate() {
  PlayerController* rider = PlayerController::Current();
  if (!rider || !rider->clickStartGame || rider->autoMove) {
    holdHint_ = brakeHint_ = false;
    wasAlive_ = true;
    Show("");
    return;
  }
  // Back from a crash with the finger still down: the rider stands until the next press.
  if (rider->life && !wasAlive_ && eng::Input::GetMouseButton(0)) holdHint_ = true;
  wasAlive_ = rider->life;
  if (rider->isMove || !rider->life) holdHint_ = false;

  if (brakeHint_) {
    if (!rider->isMove || !rider->life || !HazardAhead(*rider)) brakeHint_ = false;
  } else if (!BrakeTaught() && rider->life && rider->isMove && HazardAhead(*rider)) {
    brakeHint_ = true;
    TaughtIn() = world()->Id();
  }
  // References all three: the hint is shown every frame, and a temporary would copy its text.
  static const std::string kNoHint;
  Show(holdHint_ ? Texts::Get("hud.hold_hint") : brakeHint_ ? Texts::Get("hud.brake_hint") : kNoHint);
}

}  // namespace mc
