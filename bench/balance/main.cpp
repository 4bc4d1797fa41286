// balance_report: every normal and bonus stage of the shipped catalogue ridden headless three
// times: by the autoplay rider, by the autoplay rider reacting a quarter of a second late (a careful
// human) and by a finger held from start to finish, with what each run cost and paid. Below the
// table, each rider's payout per won race and the goals the payouts keep: a held finger earns at
// most 70 % of the autoplay rider per won race, the reacting rider lies in between, and the
// autoplay rider's payout grows with the level. A stage the autoplay rider cannot finish is a
// failing line, and the program then exits non-zero.
// Then seeded contests, ridden by the autoplay rider and a held finger, at the first contest level
// (only the two easier computer riders) and at a later one (all four kinds): how often race 1 is
// won, the final is reached and the final is won.
//   balance_report [--seed N] [--contests N] [--contests-only] [stage ...]
// No stage names: the whole catalogue. --contests N: seeded contests per line (0: none).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ContestRide.h"
#include "app/GameRuntime.h"
#include "app/StageRide.h"
#include "engine/scene/Log.h"

namespace {

const char* Outcome(const app::RideResult& r) {
  if (!r.ready) return "no stage";
  if (r.finished) return "won";
  if (r.lost) return "lost";
  return "stuck";
}

struct RiderTotals {
  const char* name;
  double seconds = 0;
  long money = 0;
  int crashes = 0;
  int won = 0;

  void Add(const app::RideResult& r) {
    seconds += r.seconds;
    money += r.money;
    crashes += r.crashes;
    won += r.finished ? 1 : 0;
  }
  double PerWin() const { return won ? static_cast<double>(money) / won : 0.0; }
};

void Row(const app::RideResult& r) {
  std::printf(" | %-5s %5.1f %3d %3d %5d", Outcome(r), r.seconds, r.crashes, r.knocks, r.money);
}

struct ContestTally {
  int contests = 0, ready = 0, race1Won = 0, final = 0, champion = 0;
};

ContestTally RideContests(app::RideFinger finger, int raceLevel, int count, std::uint64_t seed) {
  ContestTally t;
  for (int i = 0; i < count; ++i) {
    app::ContestRide ride(seed + static_cast<std::uint64_t>(i), raceLevel);
    const app::ContestResult r = ride.Ride(finger);
    ++t.contests;
    t.ready += r.ready ? 1 : 0;
    t.race1Won += r.WonRace1() ? 1 : 0;
    t.final += r.ReachedFinal() ? 1 : 0;
    t.champion += r.Champion() ? 1 : 0;
  }
  return t;
}

void PrintContests(const char* who, int raceLevel, const ContestTally& t) {
  auto pct = [&](int n) { return t.contests ? 100.0 * n / t.contests : 0.0; };
  std::printf("%-9s %5d %8d | %5.0f%% %5.0f%% %5.0f%%%s\n", who, raceLevel, t.contests, pct(t.race1Won),
              pct(t.final), pct(t.champion), t.ready == t.contests ? "" : "   (some contests never came in)");
}

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetConsole(false);
  std::uint64_t seed = 1;
  int contests = 30;
  bool onlyContests = false;
  std::vector<std::string> stages;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--contests" && i + 1 < argc) {
      contests = std::atoi(argv[++i]);
    } else if (a == "--contests-only") {
      onlyContests = true;
    } else {
      stages.push_back(a);
    }
  }
  if (!onlyContests && stages.empty()) stages = app::StageRide::CatalogueStages();
  if (stages.empty() && !onlyContests) {
    std::fprintf(stderr, "no stages: the catalogue could not be read\n");
    return 1;
  }
  int failing = 0;
  if (!onlyContests) {
    std::printf("%-14s %3s | %-25s | %-25s | %-25s | %s\n", "", "", "autoplay", "reacting (0.25 s late)",
                "held", "held");
    std::printf("%-14s %3s", "stage", "haz");
    for (int k = 0; k < 3; ++k) std::printf(" | %-5s %5s %3s %3s %5s", "end", "sec", "cr", "kn", "money");
    std::printf(" | %s\n", "1st hit");
    RiderTotals autoplay{"autoplay"}, reacting{"reacting"}, held{"held"};
    // The autoplay payouts of the normal stages in catalogue (level) order.
    std::vector<int> levelPay;
    for (const std::string& stage : stages) {
      const app::RideResult a = app::StageRide::RideOnce(stage, app::RideFinger::Autoplay, seed);
      const app::RideResult r = app::StageRide::RideOnce(stage, app::RideFinger::Reacting, seed);
      const app::RideResult h = app::StageRide::RideOnce(stage, app::RideFinger::Held, seed);
      const bool fail = !a.finished;
      failing += fail ? 1 : 0;
      autoplay.Add(a);
      reacting.Add(r);
      held.Add(h);
      if (a.finished && !stage.starts_with("Bonus_")) levelPay.push_back(a.money);
      // Which hazard, in road order, the held finger met first.
      const std::string firstHit = h.firstHitHazard < 0 ? "-" : "#" + std::to_string(h.firstHitHazard + 1);
      std::printf("%-14s %3d", stage.c_str(), a.hazards);
      Row(a);
      Row(r);
      Row(h);
      std::printf(" | %s%s\n", firstHit.c_str(), fail ? "   FAIL: the autoplay rider did not finish" : "");
    }
    std::printf("\n%-10s %6s %8s %6s %8s %12s\n", "rider", "won", "seconds", "crash", "money", "money/won");
    for (const RiderTotals* t : {&autoplay, &reacting, &held})
      std::printf("%-10s %6d %8.1f %6d %8ld %12.0f\n", t->name, t->won, t->seconds, t->crashes, t->money,
                  t->PerWin());
    const double top = autoplay.PerWin();
    const double heldShare = top > 0 ? held.PerWin() / top : 0.0;
    const double reactingShare = top > 0 ? reacting.PerWin() / top : 0.0;
    int falls = 0;  // steps down in the autoplay payout from one level to the next
    for (size_t i = 1; i < levelPay.size(); ++i) falls += levelPay[i] < levelPay[i - 1] ? 1 : 0;
    const bool heldGoal = heldShare <= 0.70;
    const bool betweenGoal = held.PerWin() <= reacting.PerWin() && reacting.PerWin() <= top;
    const bool growGoal = levelPay.size() >= 2 && falls == 0 && levelPay.back() > levelPay.front();
    std::printf("\nheld per won race: %.0f %% of autoplay (goal <= 70 %%)%s\n", heldShare * 100.0,
                heldGoal ? "" : "   MISSED");
    std::printf("reacting per won race: %.0f %% of autoplay (goal: between held and autoplay)%s\n",
                reactingShare * 100.0, betweenGoal ? "" : "   MISSED");
    std::printf("autoplay payout by level: %d to %d, %d falls (goal: grows)%s\n",
                levelPay.empty() ? 0 : levelPay.front(), levelPay.empty() ? 0 : levelPay.back(), falls,
                growGoal ? "" : "   MISSED");
    std::printf("%zu stages, %d failing\n", stages.size(), failing);
  }
  if (contests > 0) {
    std::printf("\n%-9s %5s %8s | %6s %6s %6s\n", "contests", "level", "ridden", "race 1", "final", "won");
    for (int level : {1, 2}) {
      PrintContests("autoplay", level, RideContests(app::RideFinger::Autoplay, level, contests, seed));
      PrintContests("held", level, RideContests(app::RideFinger::Held, level, contests, seed));
    }
  }
  return failing ? 1 : 0;
}
