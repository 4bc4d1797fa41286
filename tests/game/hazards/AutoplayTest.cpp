// The autoplay rider on the shipped stages: it rides every hazard of a stage to the finish line
// without a crash, where a finger held throughout crashes on the way.
#include <string>
#include <vector>

#include "game/race/AutoplayFinger.h"
#include "game/race/HazardProbe.h"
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

// A hazard over a stretch of a straight road up +z, from `from` to `to`.
class StretchProbe : public mc::HazardProbe {
 public:
  float from = 0.f, to = 0.f;
  bool danger = true, hurtsBoosted = false;
  eng::Vec3 ProbeCenter() const override { return {0.f, 0.f, (from + to) / 2}; }
  float ProbeReach() const override { return (to - from) / 2 + 0.5f; }
  bool Covers(const eng::Vec3& p) const override { return p.z >= from && p.z <= to; }
  bool Dangerous(const eng::Vec3&, float, float) const override { return danger; }
  bool HurtsBoosted() const override { return hurtsBoosted; }
};

// Where the rider brakes for a stretch that stays dangerous: early enough to stop short of it,
// never inside it; and when it lifts the finger over a booster pad.
TEST_F(Autoplay, BrakesShortOfADangerousStretchAndSkipsBoostersThatWouldStrandIt) {
  mc::PlayerController* rider = LoadRider(nullptr);
  ASSERT_NE(rider, nullptr);
  rider->navPoints.clear();
  for (int z = -3; z <= 120; ++z) rider->navPoints.emplace_back(0.f, 0.f, static_cast<float>(z));
  struct Case {
    const char* what;
    float z, speed;  // rider position and speed fraction (full speed is 10, braking from it takes 5)
    float from, to;  // the stretch
    bool danger, hurtsBoosted, overPad;
    bool hold;
  };
  const Case cases[] = {
      {"far off at full speed", 0.f, 1.f, 20.f, 24.f, true, false, false, true},
      {"still room to brake later", 12.f, 1.f, 20.f, 24.f, true, false, false, true},
      {"the last moment to brake", 13.f, 1.f, 20.f, 24.f, true, false, false, false},
      {"creeping up to the stretch", 17.f, 0.f, 20.f, 24.f, true, false, false, true},
      {"waiting in front of it", 17.8f, 0.f, 20.f, 24.f, true, false, false, false},
      {"nose already in it: ride through", 19.5f, 0.5f, 20.f, 24.f, true, false, false, true},
      {"a clear stretch", 13.f, 1.f, 20.f, 24.f, false, false, false, true},
      {"a booster would carry it past", 0.f, 1.f, 20.f, 24.f, false, false, true, true},
      {"a booster would run out just short of it", 0.f, 1.f, 44.f, 48.f, false, false, true, false},
      {"a booster would carry it onto planks", 0.f, 1.f, 20.f, 24.f, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rider->transform()->SetPosition({0.f, 0.f, c.z});
    rider->transform()->SetRotation(eng::Quaternion::identity);
    rider->moveIndex = static_cast<int>(c.z) + 4;
    rider->plusSpeedTimer = c.speed * rider->m_plusSpeedTime;
    rider->booster = false;
    StretchProbe probe;
    probe.from = c.from;
    probe.to = c.to;
    probe.danger = c.danger;
    probe.hurtsBoosted = c.hurtsBoosted;
    std::vector<eng::Vec3> pads;
    if (c.overPad) pads.emplace_back(0.f, 0.f, c.z);
    EXPECT_EQ(mc::AutoplayFinger::WantsHold(*rider, {&probe}, pads), c.hold);
  }
}

TEST_F(Autoplay, AHeldFingerCrashesOnAHazardStage) {
  const Ride r = RideStage("9_Farm", false);
  EXPECT_GT(r.crashes, 0) << "holding through every hazard must cost a crash";
}

}  // namespace
