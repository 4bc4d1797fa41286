#pragma once
// Pedestrians crossing the road on a crosswalk, one or two a wave, each walking at 0.5 to 1.5 units a second.
#include <vector>

#include "game/hazards/WalkerSpawner.h"

namespace mc {

class CrossWalk : public WalkerSpawner {
 public:
  eng::Ref<eng::Transform> leftPoint;
  eng::Ref<eng::Transform> rightPoint;
  int npcCount = 0;
  std::vector<eng::Ref<eng::SceneObject>> npcPerfabs;
  std::vector<eng::Ref<Crosser>> npcCharas;  // every crosser sent, alive or not, in order

  static void Reflect(eng::TypeBuilder<CrossWalk>& b) {
    b.Base<WalkerSpawner>()
        .Field("leftPoint", &CrossWalk::leftPoint)
        .Field("rightPoint", &CrossWalk::rightPoint)
        .Field("npcCount", &CrossWalk::npcCount)
        .Field("npcPerfabs", &CrossWalk::npcPerfabs);
  }

 protected:
  eng::Transform* FromPoint() const override { return leftPoint.get(); }
  eng::Transform* ToPoint() const override { return rightPoint.get(); }
  int TotalCount() const override { return npcCount; }
  const eng::SceneObject* PickTemplate() override {
    if (npcPerfabs.empty()) return nullptr;
    return npcPerfabs[static_cast<size_t>(world()->random().Range(0, static_cast<int>(npcPerfabs.size())))].get();
  }
  float PickSpeed() override { return world()->random().Range(0.5f, 1.5f); }
  int WaveSize(int remaining) override {
    (void)remaining;
    return world()->random().Range(1, 3);
  }
  bool MadeUnderSpawner() const override { return false; }
  std::vector<eng::Ref<Crosser>>& Crossers() override { return npcCharas; }
};

}  // namespace mc
