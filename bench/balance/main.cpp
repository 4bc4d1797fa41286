// balance_report: every normal and bonus stage of the shipped catalogue ridden headless twice, by
// the autoplay rider and by a finger held from start to finish, with what each run cost and paid.
// A stage the autoplay rider cannot finish is a failing line, and the program then exits non-zero.
//   balance_report [--seed N] [stage ...]   (no stage names: the whole catalogue)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>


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

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetConsole(false);
  std::uint64_t seed = 1;
  std::vector<std::string> stages;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      stages.push_back(a);
    }
  }
  if (stages.empty()) stages = app::StageRide::CatalogueStages();
  if (stages.empty()) {
    std::fprintf(stderr, "no stages: the catalogue could not be read\n");
    return 1;
  }
  std::printf("%-14s %7s | %-8s %7s %7s %6s %6s | %-8s %7s %7s %6s %6s %8s\n", "stage", "hazards", "autoplay",
              "seconds", "crashes", "knocks", "money", "held", "seconds", "crashes", "knocks", "money", "1st hit");
  int failing = 0;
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
  return failing ? 1 : 0;
}
