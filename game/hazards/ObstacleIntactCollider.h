#pragma once
// A whole piece of a breakable obstacle: the rider switches its "Obstacle" trigger off and sends it
// "Collider"; the piece tells its owner by name.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Reflection.h"

namespace mc {

class ObstacleIntactCollider : public eng::Component {
 public:
  eng::Event<std::string_view> OnCollisionEnterEvent;  // the piece's object name

  static void Reflect(eng::TypeBuilder<ObstacleIntactCollider>& b) { (void)b; }

  void Collider() { OnCollisionEnterEvent.Raise(gameObject()->name); }

  void OnCreate() override {
    OnMessage("Collider", [this](const std::any&) { Collider(); });
  }
};

}  // namespace mc
