/*
 * Opening starts one routine whose two tweens feed Show, which mixes the image's colour between
 * the transparent one found at the start and the authored one saved at creation.
 */
#include "game/ui/MapChangePanel.h"

#include "engine/anim/Tweens.h"
#include "engine/scene/World.h"

namespace mc {

void MapChangePanel::OnCreate() {
  BasePanel::OnCreate();
  if (!image) return;
  // Saved before the alpha is cleared; saved afterwards, both ends of the mix would be
  // transparent.
  _color = image->color;
  image->color = eng::Vec4(_color.r, _color.g, _color.b, 0.f);
}

void MapChangePanel::OnPanelOpenFinish() { StartRoutine(FadeIn()); }

void MapChangePanel::Show(const eng::Vec4& from, float t) {
  timer = t;
  if (image) image->color = from + (_color - from) * t;
}

eng::Routine MapChangePanel::FadeIn() {
  timer = 0;
  const eng::Vec4 from = image ? image->color : eng::Vec4(0.f);
  fade = eng::Tweens::Value(0.f, 1.f, FADE_SECONDS, [this, from](float t) { Show(from, t); })
             .SetEase(eng::Ease::Linear)
             .SetLink(this);
  co_await eng::WaitWhile([this] { return fade.IsActive(); });
  co_await eng::WaitSeconds(HOLD_SECONDS);
  timer = 1;
  // `from` still holds the colour taken before the fade-in, so t running from 1 to 0 leads back to
  // it; t = 0.25 shows a quarter of the mix.
  fade = eng::Tweens::Value(1.f, 0.f, FADE_SECONDS, [this, from](float t) { Show(from, t); })
             .SetEase(eng::Ease::Linear)
             .SetLink(this);
  co_await eng::WaitWhile([this] { return fade.IsActive(); });
  if (openClose) openClose->ClosePanel();
}

// Closed early (a level change), the cover drops at once so the next opening fades in again.
void MapChangePanel::OnPanelStartClose() {
  // Killed first, or a running tween could overwrite the reset colour.
  fade.Kill();
  if (image) image->color = eng::Vec4(_color.r, _color.g, _color.b, 0.f);
  timer = 0;
}

}  // namespace mc
