// Cargo comes and goes all race long: switched off and on by its pool, moved onto the bike and off
// it, destroyed and made anew. Once the first rounds have left spare proxies, Bullet objects and
// shapes behind, further rounds allocate nothing, neither through operator new nor through
// Bullet's allocator, and what is reused behaves as new.
#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstdlib>

#include "PhysicsFixture.h"
#include "tests/support/alloc/AllocationCounter.h"

namespace physics_test {
namespace {

using eng::Vec3;
using testing_support::AllocationCounter;

// Counts what Bullet allocates while it lives. Only the plain pair is replaced: Bullet's aligned
// allocation sits on top of it, so blocks from before and after are freed alike.
class BulletAllocations {
 public:
  BulletAllocations() {
    count_ = 0;
    btAlignedAllocSetCustom(Alloc, Free);
  }
  ~BulletAllocations() { btAlignedAllocSetCustom(nullptr, nullptr); }
  BulletAllocations(const BulletAllocations&) = delete;
  BulletAllocations& operator=(const BulletAllocations&) = delete;
  int Count() const { return count_; }

 private:
  static void* Alloc(size_t n) {
    ++count_;
    return std::malloc(n);
  }
  static void Free(void* p) { std::free(p); }
  static inline int count_ = 0;
};

int Occurrences(const std::vector<std::string>& events, const std::string& e) {
  return static_cast<int>(std::count(events.begin(), events.end(), e));
}

class CargoTest : public PhysicsFixture {
 protected:
  // A kinematic bike riding along x through a 2 x 2 x 2 trigger gate at the origin, with two
  // crates on its back; a stand below the road where cargo waits off the bike.
  void SetUp() override {
    gate = Object("Gate", Vec3(0.f));
    Box(gate, Vec3(2.f), true);
    gateLog = Log(gate);
    gateLog->events.reserve(4096);  // the log's own growth is not what is measured
    bike = Object("Bike", Vec3(-8.f, 0.f, 0.f));
    Body(bike, true);
    Box(bike, Vec3(1.f));
    crate = Crate("Crate");
    other = Crate("Other");
    stand = Object("Stand", Vec3(0.f, -30.f, 0.f));
  }
  eng::SceneObject* Crate(const char* name) {
    eng::SceneObject* c = Object(name, Vec3(0.f), bike->transform());
    c->transform()->SetLocalPosition(Vec3(0.f, 1.f, 0.f));  // inside the gate's height
    Body(c, true);
    Box(c, Vec3(0.5f));
    return c;
  }
  // 6 units a second; past x = 8 the bike starts again at x = -8.
  void Ride(int frames) {
    for (int i = 0; i < frames; ++i) {
      bike->transform()->Translate(Vec3(0.1f, 0.f, 0.f), true);
      if (bike->transform()->position().x > 8.f) bike->transform()->SetPosition(Vec3(-8.f, 0.f, 0.f));
      world.Tick(kFrame);
    }
  }
  void PutOnBike(eng::SceneObject* c) {
    c->transform()->SetParent(bike->transform(), false);
    c->transform()->SetLocalPosition(Vec3(0.f, 1.f, 0.f));
  }
  // One round of the pool: switched off and taken off the bike, switched on while waiting on the
  // stand, picked up again; then switched off and on while riding.
  void Round() {
    crate->SetActive(false);
    crate->transform()->SetParent(stand->transform());
    Ride(2);
    crate->SetActive(true);
    Ride(2);
    PutOnBike(crate);
    Ride(3);
    crate->SetActive(false);
    Ride(1);
    crate->SetActive(true);
    Ride(2);
  }
  // The other crate is destroyed while a new one takes its place.
  void Replace() {
    world.Destroy(other);
    other = Crate("Other");
    Ride(3);
  }

  eng::SceneObject* gate = nullptr;
  TriggerLog* gateLog = nullptr;
  eng::SceneObject* bike = nullptr;
  eng::SceneObject* crate = nullptr;
  eng::SceneObject* other = nullptr;
  eng::SceneObject* stand = nullptr;
};

TEST_F(CargoTest, SwitchingCargoOffAndOnAllocatesNothingOnceWarm) {
  // Two laps past the gate, for every list to reach the room it needs.
  for (int i = 0; i < 25; ++i) {
    Round();
    Replace();
  }
  {
    BulletAllocations bullet;
    AllocationCounter heap;
    for (int i = 0; i < 25; ++i) Round();  // the bike passes the gate on the way
    if (AllocationCounter::Available()) {
      EXPECT_EQ(heap.Count(), 0u);
    }
    EXPECT_EQ(bullet.Count(), 0);
  }
  EXPECT_GT(Occurrences(gateLog->events, "Enter Crate"), 0) << "the measured rounds met the gate";
  {
    // Making the scene object allocates in the scene; physics takes the destroyed crate's leftovers.
    BulletAllocations bullet;
    for (int i = 0; i < 5; ++i) Replace();
    EXPECT_EQ(bullet.Count(), 0);
  }
  {
    // The count is live: a size never seen before needs a new shape.
    BulletAllocations bullet;
    crate->GetComponent<eng::BoxCollider>()->size = Vec3(0.7f);
    Ride(2);
    EXPECT_GT(bullet.Count(), 0);
  }
}

TEST_F(CargoTest, SwitchedOffCargoGetsItsOwnBackWhateverArrivedMeanwhile) {
  auto switchCargo = [this](bool on) {
    crate->SetActive(on);
    other->SetActive(on);
  };
  for (bool on : {false, true}) {  // once, to warm up
    switchCargo(on);
    Ride(2);
  }
  switchCargo(false);
  // A stage loads while the cargo waits in its pool: static road boxes and a falling body.
  for (float x : {20.f, 23.f, 26.f, 29.f}) Box(Object("Road", Vec3(x, 0.f, 0.f)), Vec3(1.f));
  eng::SceneObject* ball = Object("Ball", Vec3(0.f, -17.f, 0.f));
  Body(ball, false);
  Box(ball, Vec3(1.f));
  Ride(10);  // long enough for a resting proxy to settle in the broadphase
  BulletAllocations bullet;
  AllocationCounter heap;
  switchCargo(true);
  Ride(3);
  if (AllocationCounter::Available()) {
    EXPECT_EQ(heap.Count(), 0u);
  }
  EXPECT_EQ(bullet.Count(), 0);
  EXPECT_EQ(physics->BodyCount(), 4);
}

TEST_F(CargoTest, ReusedProxiesBehaveAsNew) {
  for (int i = 0; i < 3; ++i) {
    Round();
    Replace();
  }
  EXPECT_EQ(physics->ColliderCount(), 4);
  EXPECT_EQ(physics->BodyCount(), 3);

  // Carried through the gate: once in, once out, for the crate kept by its pool and the new one.
  bike->transform()->SetPosition(Vec3(-8.f, 0.f, 0.f));
  Frames(2);
  gateLog->events.clear();
  Ride(150);
  for (const char* name : {"Crate", "Other", "Bike"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Occurrences(gateLog->events, std::string("Enter ") + name), 1);
    EXPECT_EQ(Occurrences(gateLog->events, std::string("Exit ") + name), 1);
  }
  EXPECT_EQ(physics->TriggerPairCount(), 0);

  // The destroyed crates' leftovers taken by what they were not: a static trigger of another
  // shape, and a dynamic body.
  crate->SetActive(false);
  eng::SceneObject* pad = Object("Pad", Vec3(0.f, -1.f, 5.f));  // reaches the bike, not its crate
  auto* sphere = pad->AddComponent<eng::SphereCollider>();
  sphere->radius = 1.f;
  sphere->isTrigger = true;
  TriggerLog* padLog = Log(pad);
  eng::SceneObject* ground = Object("Ground", Vec3(0.f, -20.5f, 0.f));
  Box(ground, Vec3(10.f, 1.f, 10.f));
  eng::SceneObject* ball = Object("Ball", Vec3(0.f, -17.f, 0.f));
  Body(ball, false);
  Box(ball, Vec3(1.f));
  bike->transform()->SetPosition(Vec3(0.f, 0.f, 5.f));
  Frames(3);
  EXPECT_EQ(padLog->events, (std::vector<std::string>{"Enter Bike"}));
  bike->transform()->SetPosition(Vec3(-8.f, 0.f, 0.f));
  Frames(3);
  EXPECT_EQ(padLog->events, (std::vector<std::string>{"Enter Bike", "Exit Bike"}));

  // Back on, off the bike and dynamic: the crate falls onto the ground like the ball.
  crate->transform()->SetParent(nullptr);
  crate->transform()->SetPosition(Vec3(3.f, -17.f, 0.f));
  crate->GetComponent<eng::Rigidbody>()->isKinematic = false;
  crate->SetActive(true);
  Frames(180);
  EXPECT_NEAR(ball->transform()->position().y, -19.5f, 0.05f);
  EXPECT_NEAR(crate->transform()->position().y, -19.75f, 0.05f);
  EXPECT_NEAR(crate->transform()->position().x, 3.f, 0.05f);
}

}  // namespace
}  // namespace physics_test
