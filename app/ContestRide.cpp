/*
 * Plays up to three contest races frame by frame and records how each one ended. Ride boots the
 * game, changes the mode and then alternates RideRace and NextRace on the same StageRide. It stops
 * after a lost race, after the third race, or when the next contest stage does not come in.
 */
#include "app/ContestRide.h"

#include "game/contest/AiManager.h"
#include "game/contest/ContestAutoplay.h"
#include "game/core/GameManager.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/save/PlayerManager.h"
#include "game/screens/SettlementRacePanel.h"
#include "game/ui/OpenClosePanel.h"

namespace app {
namespace {

// Time limits are counted in frames: 30 * kSecond allows 1800 calls of Frame.
constexpr int kSecond = 60;
constexpr int kMaxRaceSeconds = 150;

}  // namespace

ContestRide::ContestRide(std::uint64_t seed, int raceLevel) : ride_(seed), raceLevel_(raceLevel) {}

bool ContestRide::WaitForContestStage(int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    ride_.Frame(nullptr);
    mc::BattleManager* b = ride_.battle();
    mc::PlayerController* r = ride_.rider();
    // A contest stage in place is not enough: both reading flags must have cleared before the ride
    // may begin.
    if (b && r && b->curStage && b->stageType == mc::StageType::Contest && !b->contestReading && !r->isReading)
      return true;
  }
  return false;
}

ContestResult ContestRide::Ride(RideFinger finger) {
  ContestResult result;
  if (!ride_.Boot()) return result;
  mc::BattleManager* b = ride_.battle();
  auto* progress = mc::GameManager::Instance()->GetManager<mc::PlayerManager>();
  if (!b || !progress) return result;
  progress->cache.RaceLevel = raceLevel_;
  b->ChangeGameMode(mc::StageType::Contest);
  result.ready = WaitForContestStage(30 * kSecond);
  while (result.ready && result.races.size() < 3) {
    const ContestRaceResult race = RideRace(finger);
    result.races.push_back(race);
    if (!race.qualified || result.races.size() == 3 || !NextRace()) break;
  }
  return result;
}

ContestRaceResult ContestRide::RideRace(RideFinger finger) {
  ContestRaceResult race;
  mc::BattleManager* b = ride_.battle();
  mc::PlayerController* rider = ride_.rider();
  mc::AiManager* ais = mc::AiManager::RawInstance();
  int finishes = 0, overs = 0;
  b->GameFinishEvent.Subscribe(this, [&finishes] { ++finishes; });
  b->GameOverEvent.Subscribe(this, [&overs] { ++overs; });
  mc::ContestAutoplay autoplay;
  bool held = false, alive = true, crossed = false;
  // The first finish or over event ends the loop. A race that runs out of frames keeps rank 0 and
  // stays unqualified, so Ride stops there.
  for (int f = 0; f < kMaxRaceSeconds * kSecond && finishes + overs == 0; ++f) {
    eng::FingerState touch;
    const bool racing = ais && ais->isStart;
    if (finger == RideFinger::Autoplay && racing) {
      touch = autoplay.Next(ride_.game().world);
    } else {
      // Down through the countdown; while riding, down whenever the rider can ride.
      const bool want = rider->life;
      touch.down = want;
      touch.pressed = want && !held;
      touch.released = !want && held;
      touch.position = eng::Vec2(270.f, 600.f);
    }
    held = touch.down;
    ride_.Frame(&touch);
    // Counts the change from alive to dead, so a rider who stays down for 40 frames adds one
    // crash.
    if (alive && !rider->life) ++race.crashes;
    alive = rider->life;
    // Tested before crossed is updated, so the frame that reaches the line still counts.
    if (racing && !crossed) race.seconds += StageRide::kFrame;
    crossed = crossed || rider->autoMove;
  }
  // The handlers capture local counters by reference and must be gone before this method returns.
  b->GameFinishEvent.Unsubscribe(this);
  b->GameOverEvent.Unsubscribe(this);
  if (finishes + overs == 0) return race;
  race.rank = rider->contestCharaData ? rider->contestCharaData->rank : 0;
  race.qualified = finishes > 0;
  return race;
}

// As the contest result screen's plain next-race button does it.
bool ContestRide::NextRace() {
  mc::BattleManager* b = ride_.battle();
  mc::SettlementRacePanel* screen = nullptr;
  for (int i = 0; i < 10 * kSecond && !screen; ++i) {
    ride_.Frame(nullptr);
    screen = ride_.game().world.FindObjectOfType<mc::SettlementRacePanel>();
    // A panel that is not open yet is dropped, so the search goes on.
    if (screen && !(screen->openClose && screen->openClose->IsOpen)) screen = nullptr;
  }
  if (screen) {
    screen->OnClickNextRace(false);
  } else {
    b->RaceUp();
    b->ReStartGame();
  }
  // The old contest stage could satisfy WaitForContestStage at once, so its replacement is awaited
  // first.
  const eng::Ref<eng::SceneObject> before = b->curStage;
  for (int i = 0; i < 10 * kSecond && b->curStage.get() == before.get(); ++i) ride_.Frame(nullptr);
  return WaitForContestStage(20 * kSecond);
}

}  // namespace app
