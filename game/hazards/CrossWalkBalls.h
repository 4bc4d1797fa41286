#pragma once
// Big balls rolling across the road one at a time, each at a speed within Speeds.
#include <vector>

#include "game/hazards/WalkerSpawner.h"

namespace mc {

class CrossWalkBalls : public WalkerSpawner {
 public:
  eng::Ref<eng::Transform> leftPoint;
  eng::Ref<eng::Transform> rightPoint;
  int ballCount = 0;
  eng::Ref<eng::SceneObject> ballPrefab;
  eng::Vec2 Speeds{2.f, 10.f};  // speed range of the balls
  std::vector<eng::Ref<Crosser>> balls;  // every crosser sent, alive or not, in order

  static void Reflect(eng::TypeBuilder<CrossWalkBalls>& b) {
    b.Base<WalkerSpawner>()
        .Field("leftPoint", &CrossWalkBalls::leftPoint)
        .Field("rightPoint", &CrossWalkBalls::rightPoint)
        .Field("ballCount", &CrossWalkBalls::ballCount)
        .Field("ballPrefab", &CrossWalkBalls::ballPrefab)
        .Field("Speeds", &CrossWalkBalls::Speeds);
  }

 protected:
  eng::Transform* FromPoint() const override { return leftPoint.get(); }
  eng::Transform* ToPoint() const override { return rightPoint.get(); }
  int TotalCount() const override { return ballCount; }
  const eng::SceneObject* PickTemplate() override {
    return ballPrefab.get();
  }
  float PickSpeed() override { return world()->random().Range(Speeds.x, Speeds.y); }
  int WaveSize(int remaining) override {
    (void)remaining;
    return 1;
  }
  bool MadeUnderSpawner() const override { return true; }
  std::vector<eng::Ref<Crosser>>& Crossers() override { return balls; }
};

}  // namespace mc
