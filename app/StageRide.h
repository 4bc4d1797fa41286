#pragma once
// One stage of the shipped catalogue ridden headless in the real game, start to finish: the game
// boots as the executable boots it, the stage is swapped in as the race flow swaps stages, and a
// finger rides it: the autoplay rider, the autoplay rider slowed by a human reaction time (it
// lifts when the autoplay rider lifts but holds again only a reaction time after the road is
// clear), or one held down throughout (pressed again after each respawn, as a player
// who never lets go). What happened is counted: the time to the finish line,
// crashes, knocks, and the money the finish paid. The end-to-end tests, the balance report and
// race_sim share it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/NullRenderer.h"
#include "game/race/AutoplayFinger.h"

namespace mc {
class BattleManager;
class PlayerController;
}  // namespace mc

namespace app {

enum class RideFinger { Autoplay, Reacting, Held };

struct RideResult {
  std::string stage;
  bool ready = false;     // the stage came in and waited for the first touch
  bool finished = false;  // the rider reached the finish and the race was won
  bool lost = false;      // the race ended in a loss
  double seconds = 0;     // from the first touch to the finish line (or to the end of the ride)
  int crashes = 0;        // deaths
  int knocks = 0;         // halts by an obstacle or a crosser, cargo knocked off
  int money = 0;          // what the finish paid (before the result screen's multiplier)
  int hazards = 0;        // hazards on the stage
  // The hazard (its index under the stage's "Hazards", in road order) nearest the first crash or
  // knock, -1 if there was none.
  int firstHitHazard = -1;
};

class StageRide {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  // How late the reacting rider holds again after the autoplay rider wants to: a quarter of a
  // second, a player's usual time to react to what they see.
  static constexpr int kReactionFrames = 15;

  explicit StageRide(std::uint64_t seed = 1);
  // Rides in that window with that renderer, drawing every frame (the window benchmarks); both
  // must outlive the ride.
  StageRide(eng::Platform& platform, eng::Renderer& renderer, std::uint64_t seed = 1);
  ~StageRide();
  StageRide(const StageRide&) = delete;
  StageRide& operator=(const StageRide&) = delete;

  // Boots on the shipped content and waits until the first stage waits for its touch.
  bool Boot();
  // Swaps the catalogue's `stage` in and waits until it waits for its touch; false if the catalogue
  // has no such stage or it never came.
  bool BringIn(const std::string& stage);
  // The last BringIn's wall time and frames from the map change to the first frame the stage
  // waited for its touch.
  double LastLoadSeconds() const { return loadSeconds_; }
  int LastLoadFrames() const { return loadFrames_; }
  // Rides the stage in with `finger` until the race is won or lost, or maxSeconds have passed.
  RideResult Ride(RideFinger finger, double maxSeconds = 240);
  // One frame with this finger (null: the platform's, i.e. none).
  void Frame(const eng::FingerState* finger);
  // The autoplay rider's finger for the next frame.
  eng::FingerState AutoplayFrame() { return autoplay_.Next(game_.world); }

  GameRuntime& game() { return game_; }
  mc::BattleManager* battle() const;
  mc::PlayerController* rider() const;

  // The shipped catalogue's normal and bonus stages, in catalogue order (empty if it is unreadable).
  static std::vector<std::string> CatalogueStages();
  // Boots, brings `stage` in and rides it.
  static RideResult RideOnce(const std::string& stage, RideFinger finger, std::uint64_t seed = 1);

 private:
  bool WaitForTouch(int maxFrames);

  std::filesystem::path dataDir_;
  std::unique_ptr<eng::HeadlessPlatform> headless_;
  eng::NullRenderer nullRenderer_;
  eng::Platform* platform_ = nullptr;
  eng::Renderer* renderer_ = &nullRenderer_;
  GameRuntime game_;
  mc::AutoplayFinger autoplay_;
  std::uint64_t seed_;
  std::string stage_;
  double time_ = 0;
  double loadSeconds_ = 0;
  int loadFrames_ = 0;
};

}  // namespace app
