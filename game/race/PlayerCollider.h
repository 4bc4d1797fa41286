#pragma once
// The trigger on the rider itself (not the motorbike): it reacts only to the finish tags, so the finish glide
// starts when the rider, not the cargo in front, reaches the line.
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace mc {

class PlayerController;

class PlayerCollider : public eng::Component {
 public:
  eng::Ref<PlayerController> player;

  static void Reflect(eng::TypeBuilder<PlayerCollider>& b);

  void OnTriggerEnter(eng::Collider* other) override;
};

}  // namespace mc
