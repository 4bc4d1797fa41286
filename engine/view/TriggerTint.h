#pragma once
// Recolours a mesh while something is inside this object's trigger: enterColor on the first
// enter; with revertOnExit the authored colour comes back when the last one has left, otherwise
// the new colour stays (a zone that remembers it was reached).
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Reflection.h"

namespace eng {

class MeshRenderer;

class TriggerTint : public Component {
 public:
  Ref<MeshRenderer> target;  // none: the MeshRenderer on this object
  Vec4 enterColor{1.f, 0.f, 0.f, 1.f};
  bool revertOnExit = false;

  static void Reflect(TypeBuilder<TriggerTint>& b);

  int Inside() const { return inside_; }

  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

 private:
  MeshRenderer* Target() const;
  int inside_ = 0;
  bool saved_ = false;
  Vec4 authored_{1.f};
};

}  // namespace eng
