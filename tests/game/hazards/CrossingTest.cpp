// Crossing spawners and their crossers: waves until the count exists, speeds per kind, arrival and
// relaunch, "StopLoop", and what "Dead" does to each kind of crosser.
#include <algorithm>
#include <any>
#include <functional>
#include <vector>

#include "HazardFixture.h"
#include "engine/physics/SphereCollider.h"
#include "game/hazards/AnimalController.h"
#include "game/hazards/AnimalScript.h"
#include "game/hazards/CrossWalk.h"
#include "game/hazards/CrossWalkBalls.h"
#include "game/hazards/NPCchara.h"
#include "game/hazards/Zone4Ball.h"

namespace hazard_test {
namespace {

// Hand-builds a road crossing for one of three kinds of crosser and steps the world to see what
// its spawner makes, relaunches and foresees. Build hides the differences between the spawners
// behind a Crossing, so one test body can run over a table of kinds with the limits that differ.
// Build itself runs no frame: the fields are set first, and the crossers exist once the test has
// stepped the world, which is why the tests read the list after a few frames. Kinds looped over
// within one test share one world and its random source, so earlier spawners go on running beside
// later ones.
enum class Kind { Walk, Animal, Ball };

// A view of one spawner, owning nothing: the base pointer gives the shared controls, and the
// function fetches the kind's own list, which has a different name in each spawner.
struct Crossing {
  mc::WalkerSpawner* spawner = nullptr;
  std::function<std::vector<eng::Ref<mc::Crosser>>&()> list;
};

class CrossingTest : public HazardFixture {
 protected:
  // A template of the crosser: asleep, so only its copies run.
  eng::SceneObject* Template(Kind kind) {
    eng::SceneObject* o = Make("Crosser");
    o->SetActive(false);
    auto* body = o->AddComponent<eng::Rigidbody>();
    // Kinematic, so physics leaves the body where the crosser puts it; the test of "Dead" checks
    // that the thrown kinds clear this flag.
    body->isKinematic = true;
    body->useGravity = false;
    o->AddComponent<eng::SphereCollider>()->isTrigger = true;
    if (kind == Kind::Walk) o->AddComponent<mc::NPCchara>();
    if (kind == Kind::Animal) o->AddComponent<mc::AnimalScript>();
    if (kind == Kind::Ball) o->AddComponent<mc::Zone4Ball>()->rigid = body;
    return o;
  }

  // Ends 20 apart on the x axis; the road would run along z through the origin.
  Crossing Build(Kind kind, int count, float interval) {
    eng::SceneObject* root = Make("Spawner");
    eng::Transform* a = Make("A", {-10, 0, 0}, root->transform())->transform();
    eng::Transform* b = Make("B", {10, 0, 0}, root->transform())->transform();
    eng::SceneObject* proto = Template(kind);
    Crossing c;
    if (kind == Kind::Walk) {
      auto* s = root->AddComponent<mc::CrossWalk>();
      s->leftPoint = a, s->rightPoint = b, s->npcCount = count, s->npcPerfabs = {proto};
      // The trailing auto& hands out the live vector. Plain deduction would return a copy, which
      // cannot bind to the reference type of the list function.
      c.spawner = s, c.list = [s]() -> auto& { return s->npcCharas; };
    } else if (kind == Kind::Animal) {
      auto* s = root->AddComponent<mc::AnimalController>();
      s->start = a, s->end = b, s->acount = count, s->animalPerfabs = {proto};
      c.spawner = s, c.list = [s]() -> auto& { return s->animals; };
    } else {
      auto* s = root->AddComponent<mc::CrossWalkBalls>();
      s->leftPoint = a, s->rightPoint = b, s->ballCount = count, s->ballPrefab = proto;
      c.spawner = s, c.list = [s]() -> auto& { return s->balls; };
    }
    c.spawner->createInterval = interval;
    return c;
  }
};

TEST_F(CrossingTest, WavesUntilTheCountExistsThenStop) {
  struct Case {
    Kind kind;
    int count;
    int largestWave;
  };
  for (const Case k : {Case{Kind::Walk, 5, 2}, Case{Kind::Animal, 5, 2}, Case{Kind::Ball, 3, 1}}) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    Crossing c = Build(k.kind, k.count, 1.f);
    Frames(2);  // the first frame makes the crossers and sends the first wave
    std::vector<size_t> sizes;
    for (int s = 0; s < 8; ++s) {
      // Sampled before the wait, so the first entry is the size right after the first wave and
      // each later one comes a second, one interval, after the last.
      sizes.push_back(c.list().size());
      Seconds(1.f);
    }
    size_t before = 0;
    for (size_t n : sizes) {
      EXPECT_LE(n, static_cast<size_t>(k.count)) << "a wave overshot the count";
      // The sizes are unsigned: if the list ever shrank, the difference would wrap to a huge
      // number and fail here too. Starting from 0 also holds the first wave to the limit.
      EXPECT_LE(n - before, static_cast<size_t>(k.largestWave));
      before = n;
    }
    EXPECT_GE(sizes.front(), 1u);
    EXPECT_EQ(sizes.back(), static_cast<size_t>(k.count));
    // One wave a second: the count is reached no sooner than its waves allow.
    const auto waves = std::count_if(sizes.begin(), sizes.end(), [&](size_t n) { return n < sizes.back(); });
    // The division rounds up: 5 walkers in waves of at most 2 need (5 + 2 - 1) / 2 = 3 waves, so
    // at least two samples must lie below the final count.
    EXPECT_GE(waves + 1, (k.count + k.largestWave - 1) / k.largestWave);
  }
}

TEST_F(CrossingTest, SpeedsStayInTheirKindsRange) {
  struct Case {
    Kind kind;
    float lo, hi;
  };
  for (const Case k : {Case{Kind::Walk, 0.5f, 1.5f}, Case{Kind::Animal, 1.f, 6.f}, Case{Kind::Ball, 2.f, 10.f}}) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    // With no wait between waves, even the balls, one to a wave, reach 40 within the 60 frames
    // that follow.
    Crossing c = Build(k.kind, 40, 0.f);
    Seconds(1.f);
    ASSERT_EQ(c.list().size(), 40u);
    float lo = 1e9f, hi = -1e9f;
    for (auto& x : c.list()) {
      lo = std::min(lo, x->speed);
      hi = std::max(hi, x->speed);
      // Scattered within the disc around one end point, heading for the other end.
      EXPECT_LE(std::min(glm::length(x->startPos - eng::Vec3(-10, 0, 0)), glm::length(x->startPos - eng::Vec3(10, 0, 0))),
                5.001f);
      EXPECT_NEAR(glm::length(x->vel), 1.f, 1e-4f);
    }
    EXPECT_GE(lo, k.lo);
    EXPECT_LE(hi, k.hi);
    EXPECT_LT(hi - lo, k.hi - k.lo + 1e-4f);
    // One constant speed would pass the range checks, so the spread must exceed half the range:
    // over 0.5 for walkers, 2.5 for animals and 4 for balls.
    EXPECT_GT(hi - lo, 0.5f * (k.hi - k.lo)) << "speeds hardly vary";
  }
}

TEST_F(CrossingTest, AnArrivedCrosserIsLaunchedAgainUntilStopLoop) {
  Crossing c = Build(Kind::Ball, 1, 10.f);
  Frames(2);
  ASSERT_EQ(c.list().size(), 1u);
  mc::Crosser* ball = c.list()[0].get();
  // Put it at its end: it vanishes, and next frame it is out again on a fresh crossing.
  ball->transform()->SetPosition(ball->endPos);
  // Copied before the frames run, because the relaunch gives the same object a new scattered
  // start.
  const eng::Vec3 oldStart = ball->startPos;
  Frames(1);
  Frames(1);
  EXPECT_TRUE(ball->gameObject()->activeSelf());
  EXPECT_TRUE(ball->IsMoving);
  EXPECT_NE(ball->startPos, oldStart);

  c.spawner->gameObject()->SendMessage("StopLoop");
  EXPECT_FALSE(c.spawner->loop);
  ball->transform()->SetPosition(ball->endPos);
  // One frame more than the relaunch above was given, so a ball still hidden here was really left
  // alone.
  Frames(3);
  EXPECT_FALSE(ball->gameObject()->activeSelf()) << "a stopped spawner leaves arrived crossers hidden";
}

TEST_F(CrossingTest, StopLoopDoesNotCutCreationShort) {
  Crossing c = Build(Kind::Walk, 6, 0.5f);
  Frames(2);
  c.spawner->gameObject()->SendMessage("StopLoop");
  // Only the first wave, two walkers at most, can exist when the message arrives. The 4 s hold
  // about eight more intervals, ample for the rest.
  Seconds(4.f);
  EXPECT_EQ(c.list().size(), 6u);
}

TEST_F(CrossingTest, DeadKnocksEachKindDownForItsTime) {
  struct Case {
    Kind kind;
    float hiddenAfter;
    bool flies;  // thrown by the rider's impulse
  };
  for (const Case k : {Case{Kind::Walk, 5.f, false}, Case{Kind::Animal, 2.f, true}, Case{Kind::Ball, 3.f, true}}) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    Crossing c = Build(k.kind, 1, 10.f);
    Frames(2);
    mc::Crosser* x = c.list()[0].get();
    ASSERT_TRUE(x->IsLife());
    x->gameObject()->SendMessage("Dead", eng::Vec3(0, 0, 1));
    EXPECT_FALSE(x->IsLife());
    EXPECT_FALSE(x->IsMoving);
    auto* body = x->GetComponent<eng::Rigidbody>();
    if (k.flies) {
      EXPECT_FALSE(body->isKinematic);
      Frames(3);
      EXPECT_GT(body->velocity().z, 1.f) << "no impulse along the rider's way";
    }
    // The waits bracket the hiding time by 0.2 s on either side. A thrown kind has already used 3
    // frames, 0.05 s, so an animal is checked at about 1.85 s and again at 2.25 s, around its 2 s.
    Seconds(k.hiddenAfter - 0.2f);
    EXPECT_TRUE(x->gameObject()->activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(x->gameObject()->activeSelf());
    Seconds(1.f);
    EXPECT_FALSE(x->gameObject()->activeSelf()) << "a dead crosser is never launched again";
  }
}

// Where the body goes: a pedestrian falls on the spot or is set back twice the rider's velocity
// (both falls come up among a crowd); an animal and a ball fly off with 15 times that velocity as
// an impulse.
TEST_F(CrossingTest, AStruckCrosserGoesWhereTheHitSendsIt) {
  const eng::Vec3 hit(0.f, 0.f, 2.f);
  struct Case {
    Kind kind;
    int count;
    float impulse;  // times the rider's velocity
  } cases[] = {{Kind::Walk, 12, 0.f}, {Kind::Animal, 1, 15.f}, {Kind::Ball, 1, 15.f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    Crossing c = Build(k.kind, k.count, 0.f);
    Frames(2);
    int setBack = 0, onTheSpot = 0;
    for (auto& ref : c.list()) {
      mc::Crosser* x = ref.get();
      const eng::Vec3 before = x->transform()->localPosition();
      x->gameObject()->SendMessage("Dead", hit);
      const eng::Vec3 moved = x->transform()->localPosition() - before;
      auto* body = x->GetComponent<eng::Rigidbody>();
      if (k.kind == Kind::Walk) {
        if (glm::length(moved - (-2.f * hit)) < 1e-4f) ++setBack;
        else if (glm::length(moved) < 1e-4f) ++onTheSpot;
        else ADD_FAILURE() << "moved by " << moved.x << ", " << moved.y << ", " << moved.z;
        continue;
      }
      EXPECT_LT(glm::length(moved), 1e-4f) << "it flies; it is not set anywhere";
      Frames(1);
      const eng::Vec3 v = body->velocity();
      EXPECT_NEAR(k.impulse * hit.z / body->mass, v.z, 0.5f);
      EXPECT_NEAR(0.f, v.x, 0.05f);
    }
    if (k.kind == Kind::Walk) {
      EXPECT_GT(setBack, 0);
      EXPECT_GT(onTheSpot, 0);
      EXPECT_EQ(k.count, setBack + onTheSpot);
    }
  }
}

TEST_F(CrossingTest, LookAheadSeesACrosserComingThroughTheRoad) {
  Crossing c = Build(Kind::Ball, 1, 10.f);
  Frames(2);
  mc::Crosser* ball = c.list()[0].get();
  // Replaces the random path with a known one. No frame runs between the queries, so all the
  // windows count from the start: 0 to 1 s covers x from -10 to -5, 1.5 to 2.5 s covers -2.5 to
  // 2.5, and 3 to 4 s covers 5 to 10.
  ball->SetData({-10, 0, 0}, {10, 0, 0}, 5.f);
  // At 5 units a second it reaches the road's centre in 2 s.
  EXPECT_FALSE(c.spawner->Dangerous({0, 0, 0}, 0.f, 1.f));
  EXPECT_TRUE(c.spawner->Dangerous({0, 0, 0}, 1.5f, 2.5f));
  EXPECT_FALSE(c.spawner->Dangerous({0, 0, 0}, 3.f, 4.f));
  ball->Dead({0, 0, 1});
  EXPECT_FALSE(c.spawner->Dangerous({0, 0, 0}, 1.5f, 2.5f)) << "a dead crosser is no danger";
}

}  // namespace
}  // namespace hazard_test
