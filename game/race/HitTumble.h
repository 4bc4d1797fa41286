#pragma once
// A short procedural tumble for something knocked over on the road (a pedestrian, an animal):
// on "Dead" (its argument the rider's velocity) the body is thrown along the hit in a low arc,
// turns over about the axis across the hit and comes to rest lying down, limbs flung out. No
// physics: it reads the same on every machine and costs a few transforms a frame. It runs once
// per hit; switched on again (a pooled crosser), a thrown child part is put back as authored,
// while a thrown root is left to whoever relaunches it.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace mc {

class HitTumble : public eng::Component {
 public:
  eng::Ref<eng::Transform> body;              // what is thrown; empty: this object
  std::vector<eng::Ref<eng::Transform>> limbs;  // flung out while it flies
  float throwFactor = 0.35f;  // horizontal throw speed per unit of the rider's speed
  float maxThrow = 5.f;       // m/s
  float upSpeed = 3.5f;       // m/s at the hit
  float gravity = 14.f;       // m/s²
  float tipAngle = 90.f;      // degrees it ends turned over (on its side or back)
  int turns = 0;              // extra whole turns in the air
  float pivotHeight = 0.6f;   // it turns about this point above its origin
  float limbAngle = 70.f;     // degrees the limbs swing out

  static void Reflect(eng::TypeBuilder<HitTumble>& b) {
    b.Field("body", &HitTumble::body)
        .Field("limbs", &HitTumble::limbs)
        .Field("throwFactor", &HitTumble::throwFactor)
        .Field("maxThrow", &HitTumble::maxThrow)
        .Field("upSpeed", &HitTumble::upSpeed)
        .Field("gravity", &HitTumble::gravity)
        .Field("tipAngle", &HitTumble::tipAngle)
        .Field("turns", &HitTumble::turns)
        .Field("pivotHeight", &HitTumble::pivotHeight)
        .Field("limbAngle", &HitTumble::limbAngle);
  }

  // Starts the tumble away from a hit moving with velocity `hit`; a second hit changes nothing.
  void Knock(const eng::Vec3& hit);
  bool Tumbling() const { return started_ && t_ < FlightTime(); }
  bool Down() const { return started_ && t_ >= FlightTime(); }
  float FlightTime() const { return gravity > 0.f ? 2.f * upSpeed / gravity : 0.f; }

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  eng::Transform* Body();
  void Pose(float t);
  void Rest();

  struct Kept {
    eng::Vec3 position{0};
    eng::Quat rotation{1, 0, 0, 0};
  };
  Kept body0_;
  std::vector<eng::Quat> limbs0_;
  eng::Vec3 throw_{0};  // horizontal, in the body's parent space
  eng::Vec3 axis_{1, 0, 0};
  float t_ = 0.f;
  bool started_ = false;
  bool kept_ = false;
};

}  // namespace mc
