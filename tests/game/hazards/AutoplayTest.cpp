// The autoplay rider on the shipped stages: it rides every hazard of a stage to the finish line
// without a crash, where a finger held throughout crashes on the way.
#include <string>

#include "game/race/AutoplayFinger.h"
#include "tests/game/race/RaceFixture.h"

namespace {

class Autoplay : public race_test::RaceFixture {
 protected:
  struct Ride {
    bool finished = false;
    int crashes = 0;
    float seconds = 0.f;
  };

  // Rides `stage` with the autoplay finger (or a held one) until the finish glide starts.
  Ride RideStage(const std::string& stage, bool autoplay) {
    mc::StageManager* s = LoadStage(stage);
    EXPECT_NE(s, nullptr) << stage;
    mc::PlayerController* rider = s ? LoadRider(s) : nullptr;
    Ride r;
    if (!rider) return r;
    mc::AutoplayFinger finger;
    bool wasAlive = true;
    bool held = false;
    for (int f = 0; f < 150 * 60 && !rider->autoMove; ++f) {
      if (autoplay) {
        eng::Input::SetFrame(finger.Next(world), false);
        world.Tick(kFrame);
      } else {
        // Held, and pressed again after each respawn, as a player who never lets go would.
        const bool press = rider->life && !held;
        FingerFrame(rider->life, press, !rider->life && held);
        held = rider->life;
      }
      if (wasAlive && !rider->life) ++r.crashes;
      wasAlive = rider->life;
      r.seconds += static_cast<float>(kFrame);
    }
    r.finished = rider->autoMove;
    // The next stage is laid at the same place: this one and its rider go first.
    world.Destroy(rider->gameObject());
    world.Destroy(s->gameObject());
    Frames(2);
    return r;
  }
};

TEST_F(Autoplay, RidesTheHazardStagesWithoutACrash) {
  for (const char* stage : {"1_City", "2_City", "3_City", "4_City", "5_Farm"}) {
    SCOPED_TRACE(stage);
    const Ride r = RideStage(stage, true);
    EXPECT_TRUE(r.finished) << "stuck after " << r.seconds << " s";
    EXPECT_EQ(r.crashes, 0);
    std::printf("[ autoplay ] %-10s finished %d in %.1f s, %d crashes\n", stage, r.finished, r.seconds, r.crashes);
  }
}

TEST_F(Autoplay, AHeldFingerCrashesOnAHazardStage) {
  const Ride r = RideStage("9_Farm", false);
  EXPECT_GT(r.crashes, 0) << "holding through every hazard must cost a crash";
}

}  // namespace
