// balance_report: every normal and bonus stage of the shipped catalogue ridden headless twice, by
// the autoplay rider and by a finger held from start to finish, with what each run cost and paid.
// A stage the autoplay rider cannot finish is a failing line, and the program then exits non-zero.
// Then seeded contests, ridden the same two ways, at the first contest level (only the two easier
// computer riders) and at a later one (all four kinds): how often race 1 is won, the final is
// reached and the final is won.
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
  std::printf("%-9s %5d %8d | %5.0f%% %5.0f%% %5.0f%%%s\n", who, raceLevel, t.contests, pct(t.race1Won), pct(t.final),
              pct(t.champion), t.ready == t.contests ? "" : "   (some contests never came in)");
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
    std::printf("%-14s %7s | %-8s %7s %7s %6s %6s | %-8s %7s %7s %6s %6s %8s\n", "stage", "hazards", "autoplay",
                "seconds", "crashes", "knocks", "money", "held", "seconds", "crashes", "knocks", "money", "1st hit");
    double autoSeconds = 0, heldSeconds = 0;
    long autoMoney = 0, heldMoney = 0;
    int autoCrashes = 0, heldCrashes = 0;
    for (const std::string& stage : stages) {
      const app::RideResult a = app::StageRide::RideOnce(stage, app::RideFinger::Autoplay, seed);
      const app::RideResult h = app::StageRide::RideOnce(stage, app::RideFinger::Held, seed);
      const bool fail = !a.finished;
      failing += fail ? 1 : 0;
      autoSeconds += a.seconds;
      heldSeconds += h.seconds;
      autoMoney += a.money;
      heldMoney += h.money;
      autoCrashes += a.crashes;
      heldCrashes += h.crashes;
      // Which hazard, in road order, the held finger met first.
      const std::string firstHit = h.firstHitHazard < 0 ? "-" : "#" + std::to_string(h.firstHitHazard + 1);
      std::printf("%-14s %7d | %-8s %7.1f %7d %6d %6d | %-8s %7.1f %7d %6d %6d %8s%s\n", stage.c_str(), a.hazards,
                  Outcome(a), a.seconds, a.crashes, a.knocks, a.money, Outcome(h), h.seconds, h.crashes, h.knocks,
                  h.money, firstHit.c_str(), fail ? "   FAIL: the autoplay rider did not finish" : "");
    }
    std::printf("%-14s %7s | %-8s %7.1f %7d %6s %6ld | %-8s %7.1f %7d %6s %6ld\n", "total", "", "", autoSeconds,
                autoCrashes, "", autoMoney, "", heldSeconds, heldCrashes, "", heldMoney);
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
