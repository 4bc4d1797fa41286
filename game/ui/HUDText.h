#pragma once
// A floating number over the 3D scene: it pops up (scales to critScale), stays, then rises by
// moveDistance while fading to toAlpha, and goes back to the label bar. Runs on the game clock.
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/IPool.h"
#include "game/ui/UIFollowBase.h"

namespace mc {

class HUDText : public UIFollowBase, public IPool {
 public:
  enum class AnimationState { None = 0, ScaleToBig = 1, Stay = 2, MoveUp = 3 };

  float scaleTime = 0.15f;
  float stayTime = 0.4f;
  float moveTime = 0.6f;
  float moveDistance = 120;
  // Alpha at the end of the rise, 0 … 255.
  int toAlpha = 0;
  // The size the number pops up to.
  eng::Vec2 critScale{1.f, 1.f};
  // The first colour is the number's colour (the label's own colour when empty).
  std::vector<eng::Vec4> colors;
  eng::Ref<eng::Text> label;

  static void Reflect(eng::TypeBuilder<HUDText>& b) {
    b.Base<UIFollowBase>()
        .Field("scaleTime", &HUDText::scaleTime)
        .Field("stayTime", &HUDText::stayTime)
        .Field("moveTime", &HUDText::moveTime)
        .Field("moveDistance", &HUDText::moveDistance)
        .Field("toAlpha", &HUDText::toAlpha)
        .Field("critScale", &HUDText::critScale)
        .Field("colors", &HUDText::colors)
        .Field("label", &HUDText::label);
  }

  AnimationState State() const { return curState; }

  void OnAwake() override;
  void OnInitData() override;
  void OnStop() override;
  void Recycle() override;
  void OnLateUpdate() override;

 private:
  void Advance();

  AnimationState curState = AnimationState::None;
  eng::Ref<eng::RectTransform> trans;
  float timer = 0;
  float needTime = 0;
  eng::Vec2 start{0.f};
  eng::Vec2 end{0.f};
  eng::Vec4 color{1.f};
};

}  // namespace mc
