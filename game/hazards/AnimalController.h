/*
 * Feeds the base spawner through virtual overrides: the two road points, the total, a random
 * template and speed, and the wave size. It has no launching logic of its own, and hands out its
 * list of crossers by mutable reference.
 */
#pragma once
// Animals crossing the road, one or two a wave, each at 1 to 6 units a second.
#include <vector>

#include "game/hazards/WalkerSpawner.h"

namespace mc {

class AnimalController : public WalkerSpawner {
 public:
  eng::Ref<eng::Transform> start;
  eng::Ref<eng::Transform> end;
  int acount = 0;
  std::vector<eng::Ref<eng::SceneObject>> animalPerfabs;
  std::vector<eng::Ref<Crosser>> animals;  // every crosser sent, alive or not, in order

  static void Reflect(eng::TypeBuilder<AnimalController>& b) {
    b.Base<WalkerSpawner>()
        .Field("start", &AnimalController::start)
        .Field("end", &AnimalController::end)
        .Field("acount", &AnimalController::acount)
        .Field("animalPerfabs", &AnimalController::animalPerfabs);
  }

 protected:
  eng::Transform* FromPoint() const override { return start.get(); }
  eng::Transform* ToPoint() const override { return end.get(); }
  int TotalCount() const override { return acount; }
  const eng::SceneObject* PickTemplate() override {
    if (animalPerfabs.empty()) return nullptr;
    // The integer Range leaves out its upper bound, so three templates give index 0 to 2. The
    // empty check above is needed because index 0 would already be out of bounds.
    return animalPerfabs[static_cast<size_t>(world()->random().Range(0, static_cast<int>(animalPerfabs.size())))].get();
  }
  float PickSpeed() override { return world()->random().Range(1.f, 6.f); }
  int WaveSize(int remaining) override {
    (void)remaining;
    // Gives 1 or 2, whatever remaining is.
    return world()->random().Range(1, 3);
  }
  bool MadeUnderSpawner() const override { return false; }
  std::vector<eng::Ref<Crosser>>& Crossers() override { return animals; }
};

}  // namespace mc
