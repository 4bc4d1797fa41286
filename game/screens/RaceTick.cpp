/*
 * Drives the countdown display: ShowTick picks word or sprite and fires the animator trigger, and
 * the "ClosePanel" message hides the widget.
 */
#include "game/screens/RaceTick.h"

#include "engine/scene/SceneObject.h"

namespace mc {

void RaceTick::OnCreate() {
  OnMessage("ClosePanel", [this](const std::any&) { ClosePanel(); });
}

void RaceTick::ShowTick(int n) {
  const bool word = goLabel && n < 1;
  if (goLabel) goLabel->gameObject()->SetActive(word);
  if (tickImg && !ticks.empty()) {
    // Negative counts use sprite 0; with four sprites, count 7 shows index 3.
    const std::size_t i = n < 0 ? 0 : static_cast<std::size_t>(n);
    tickImg->sprite = ticks[i < ticks.size() ? i : ticks.size() - 1];
    tickImg->gameObject()->SetActive(!word);
  }
  if (anim) anim->SetTrigger(n < 1 ? "TickOver" : "Tick");
}

void RaceTick::ClosePanel() { gameObject()->SetActive(false); }

}  // namespace mc
