/*
 * Slides a plank down and up with tweens and switches its collider to match. ShowAnim runs the
 * full cycle, while Up and Down move the plank without touching the collider.
 */
#include "game/hazards/Zone4Plank.h"

#include "engine/anim/Tweens.h"
#include "engine/scene/Time.h"
#include "game/core/TimeManager.h"

namespace mc {

void Zone4Plank::OnCreate() {
  col = GetComponent<eng::Collider>();
  if (col) col->SetEnabled(false);
  OnMessage("Up", [this](const std::any&) { Up(); });
}

void Zone4Plank::Up() { eng::Tweens::LocalMoveY(transform(), 0.f, RiseSeconds); }

void Zone4Plank::Down() { eng::Tweens::LocalMoveY(transform(), DownY, DropSeconds); }

void Zone4Plank::ShowAnim() {
  dropStart_ = eng::Time::time();
  // Ends earlier moves first, so that two tweens do not pull the same plank.
  eng::Tweens::Kill(transform());
  eng::Tweens::LocalMoveY(transform(), DownY, DropSeconds)
      .OnUpdate([this] {
        if (col && transform()->localPosition().y < DeadlyBelowY) col->SetEnabled(true);
      })
      .OnComplete([this] {
        riseOpen_ = OpenIntoRise;
        // The countdown runs inside the rise, so the collider goes off about 0.1 s after it
        // starts.
        eng::Tweens::LocalMoveY(transform(), 0.f, RiseSeconds).OnUpdate([this] {
          if (riseOpen_ <= 0.f) return;
          riseOpen_ -= TimeManager::FrameStep();
          if (riseOpen_ <= 0.f && col) col->SetEnabled(false);
        });
      });
}

}  // namespace mc
