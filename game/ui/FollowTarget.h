#pragma once
// Keeps a UI element over a point of the 3D scene: the point's screen position through the main
// camera, in canvas units (divided by the canvas offset), plus an offset, becomes the element's
// anchored position. Anchor the element to the bottom-left of a full-canvas parent.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace mc {

class FollowTarget : public eng::Component {
 public:
  // Keep following every frame; when false the element is placed once by Follow.
  bool follow = true;
  eng::Ref<eng::Transform> target;
  eng::Vec2 offset{0.f};
  eng::Vec3 wordPos{0.f};
  eng::Ref<eng::RectTransform> trans;
  // Copied from the panel manager at creation.
  float canvasOffset = 1;
  bool InFollow = false;

  static void Reflect(eng::TypeBuilder<FollowTarget>& b) { b.Field("follow", &FollowTarget::follow); }

  void Follow(eng::Transform* target_, eng::Vec2 offset_);
  void Follow(eng::Vec3 pos_, eng::Vec2 offset_);
  void Stop() { InFollow = false; }
  void FixPos();

  void OnCreate() override;
  void OnLateUpdate() override;
};

}  // namespace mc
