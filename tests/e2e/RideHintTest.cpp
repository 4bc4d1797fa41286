// The race HUD's riding hint in the real game: on the stage that teaches the brake, a finger held
// at the first hazard is told to let go, once in a run; after a crash, a finger still down is told
// to press again, until it does.
#include <gtest/gtest.h>

#include <string>

#include "app/StageRide.h"
#include "engine/scene/World.h"
#include "game/core/Texts.h"
#include "game/race/PlayerController.h"
#include "game/screens/RideHint.h"

namespace {

constexpr int kSecond = 60;

mc::RideHint* Hint(eng::World& world) {
  for (mc::RideHint* h : world.FindObjectsOfType<mc::RideHint>(true)) return h;
  return nullptr;
}

eng::FingerState Finger(bool down, bool was) {
  eng::FingerState f;
  f.down = down;
  f.pressed = down && !was;
  f.released = !down && was;
  f.position = {270.f, 600.f};
  return f;
}

TEST(RideHint, TheFirstHazardAsksForTheBrakeAndAHeldRespawnForAPress) {
  app::StageRide ride;
  ASSERT_TRUE(ride.Boot());
  ASSERT_TRUE(ride.BringIn("1_City"));
  mc::RideHint* hint = Hint(ride.game().world);
  ASSERT_NE(nullptr, hint);
  mc::PlayerController* rider = ride.rider();
  ASSERT_NE(nullptr, rider);

  // Held down from the start: the hint asks for the brake as the first hazard comes near.
  bool was = false, braked = false;
  for (int f = 0; f < 60 * kSecond && !braked; ++f) {
    const eng::FingerState touch = Finger(true, was);
    ride.Frame(&touch);
    was = true;
    braked = hint->Shown() == mc::Texts::Get("hud.brake_hint");
  }
  ASSERT_TRUE(braked) << "no brake hint on the way to the first hazard";
  EXPECT_TRUE(mc::RideHint::BrakeTaught());
  // Letting go takes the hint away.
  eng::FingerState up = Finger(false, true);
  ride.Frame(&up);
  was = false;
  ride.Frame(&(up = Finger(false, false)));
  EXPECT_EQ("", hint->Shown());

  // A crash with the finger down: back on the road, the rider waits, and the hint says to press.
  eng::FingerState down = Finger(true, false);
  ride.Frame(&down);
  ASSERT_TRUE(rider->isMove);
  rider->Death();
  bool asked = false;
  for (int f = 0; f < 4 * kSecond && !asked; ++f) {
    ride.Frame(&(down = Finger(true, true)));
    asked = hint->Shown() == mc::Texts::Get("hud.hold_hint");
  }
  ASSERT_TRUE(asked) << "nothing told the player to press again";
  EXPECT_TRUE(rider->life);
  EXPECT_FALSE(rider->isMove);
  // Lifted and pressed again: the rider rides and the hint goes.
  ride.Frame(&(up = Finger(false, true)));
  ride.Frame(&(down = Finger(true, false)));
  ride.Frame(&(down = Finger(true, true)));
  EXPECT_TRUE(rider->isMove);
  EXPECT_EQ("", hint->Shown());
}

}  // namespace
