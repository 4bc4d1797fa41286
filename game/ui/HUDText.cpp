/*
 * Steps a pooled number label through its animation phases. OnInitData starts the pop,
 * OnLateUpdate blends between start and end, and Advance sets up the next phase when timer reaches
 * needTime. The phases share start and end: they hold scales during the pop and anchored positions
 * during the rise. The rise ends in Stop, and OnStop hands the label back to HUDTextBar.
 */
#include "game/ui/HUDText.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "game/core/TimeManager.h"
#include "game/ui/HUDTextBar.h"

namespace mc {

void HUDText::OnAwake() {
  if (!label) return;
  trans = label->GetComponent<eng::RectTransform>();
  color = colors.empty() ? label->color : colors.front();
  init = true;
}

void HUDText::OnInitData() {
  if (!label || !data) return;
  label->text = std::to_string(data->Value1);
  label->color = color;
  timer = 0;
  needTime = scaleTime;
  start = eng::Vec2(0.1f, 0.1f);
  end = critScale;
  curState = AnimationState::ScaleToBig;
  label->transform()->SetLocalScale(eng::Vec3(start, 1.f));
}

void HUDText::OnLateUpdate() {
  if (curState == AnimationState::None || !label) return;
  TimeManager* clock = TimeManager::RawInstance();
  timer += clock ? clock->deltaTime : world()->time().deltaTime;
  // The frame that ends a phase only switches state; time beyond needTime is dropped, not carried
  // into the next phase.
  if (timer >= needTime) {
    Advance();
    return;
  }
  const float t = needTime > 0 ? timer / needTime : 1.f;
  switch (curState) {
    case AnimationState::ScaleToBig:
      label->transform()->SetLocalScale(eng::Vec3(eng::Mathf::Lerp(start.x, end.x, t), eng::Mathf::Lerp(start.y, end.y, t), 1.f));
      break;
    case AnimationState::MoveUp: {
      if (trans) trans->anchoredPosition = start + (end - start) * t;
      // toAlpha is in 0 … 255 steps; the colour channel is 0 … 1.
      const float alpha255 = (1.f - t) * (255.f - static_cast<float>(toAlpha)) + static_cast<float>(toAlpha);
      eng::Vec4 c = color;
      // With toAlpha 0 and t = 0.25, alpha255 is 191.25, so the label has three quarters of its
      // own alpha.
      c.a = color.a * alpha255 / 255.f;
      label->color = c;
      break;
    }
    default: break;
  }
}

void HUDText::Advance() {
  switch (curState) {
    case AnimationState::ScaleToBig:
      label->transform()->SetLocalScale(eng::Vec3(end, 1.f));
      curState = AnimationState::Stay;
      timer = 0;
      needTime = stayTime;
      break;
    case AnimationState::Stay:
      curState = AnimationState::MoveUp;
      timer = 0;
      needTime = moveTime;
      // The rise is relative to where the label rests; Recycle resets that position to zero, so
      // repeated use does not add up the distances.
      start = trans ? trans->anchoredPosition : eng::Vec2(0.f);
      end = start + eng::Vec2(0.f, moveDistance);
      break;
    case AnimationState::MoveUp:
      curState = AnimationState::None;
      Stop();
      break;
    default: break;
  }
}

void HUDText::OnStop() {
  if (label) label->text.clear();
  if (HUDTextBar* bar = HUDTextBar::RawInstance()) bar->Put(this);
}

void HUDText::Recycle() {
  data = nullptr;
  curState = AnimationState::None;
  if (trans) trans->anchoredPosition = eng::Vec2(0.f);
}

}  // namespace mc
