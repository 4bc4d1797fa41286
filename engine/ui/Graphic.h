#pragma once
// Base of everything the canvas draws. colour is the authored colour; widgets that own a graphic
// (a button's tint, a toggle's checkmark) change the separate tint and alpha factors, so the
// authored colour stays what the template says and scripts can still set it.
#include "engine/scene/Reflection.h"
#include "engine/scene/Tintable.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEmitContext.h"

namespace eng {

class Graphic : public UiBehaviour, public Tintable {
 public:
  Vec4 color{1.f};
  bool raycastTarget = true;

  static void Reflect(TypeBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }

  virtual void Emit(UiEmitContext& ctx) const = 0;

  // An animator's colour track sets it too (a fading hint).
  void SetTint(const Vec4& tint) override { tint_ = tint; }
  const Vec4& tint() const { return tint_; }
  // Toggles show and hide their checkmark through this.
  void SetShownAlpha(float a) { shownAlpha_ = a; }
  float shownAlpha() const { return shownAlpha_; }

  // The colour to draw with, given the canvas groups' alpha.
  Vec4 DrawColor(float groupAlpha) const {
    Vec4 c = color * tint_;
    c.a *= groupAlpha * shownAlpha_;
    return c;
  }

 private:
  Vec4 tint_{1.f};
  float shownAlpha_ = 1;
};

}  // namespace eng
