/*
 * Combines two clocks: OnUpdate swings the slider handle each frame, while a one-second timer,
 * alive from the end of opening to the start of closing, lets Tick count idle time. OnClick pauses
 * that count and refills it.
 */
#include "game/screens/MoveTips.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/BattleManager.h"

namespace mc {

namespace {
constexpr const char* kFadeInState = "MoveTips_FadeIn";
}

void MoveTips::OnCreate() {
  BasePanel::OnCreate();
  redisTimer = intvalTime;
}

void MoveTips::OnDestroyed() {
  timeEvent.Cancel();
  timeEvent.Drop();
  BasePanel::OnDestroyed();
}

void MoveTips::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  _batMgr = BattleManager::RawInstance();
}

void MoveTips::OnPanelOpenFinish() {
  if (m_Anim) m_Anim->SetTrigger("FadeIn");
  timeEvent.Cancel();
  eng::Ref<MoveTips> self(this);
  timeEvent = TimerHandle(TimerEventMgr::Instance()->Add(
      1.f,
      [self] {
        if (self) self->Tick();
      },
      -1, 1.f, TimeType::Scaled));
}

void MoveTips::OnPanelStartClose() {
  timeEvent.Cancel();
  timeEvent.Drop();
}

void MoveTips::OnUpdate() {
  const float dt = world()->time().deltaTime;
  if (m_state == AnimState::right) {
    // Clamping keeps the handle within 0 to 1: from 0.95 a 0.1 s frame stops at 1 and turns round,
    // and the next goes to 0.9.
    timer = std::min(1.f, timer + dt);
    if (timer >= 1.f) m_state = AnimState::left;
  } else {
    timer = std::max(0.f, timer - dt);
    if (timer <= 0.f) m_state = AnimState::right;
  }
  if (m_Slider) m_Slider->SetValueWithoutNotify(timer);
}

bool MoveTips::FadedIn() const { return m_Anim && m_Anim->IsName(kFadeInState); }

void MoveTips::OnClick(bool press_, eng::Vec2 point_, bool isUI_) {
  (void)point_;
  if (!press_ || isUI_) {
    // A release needs no refill, because Tick left the countdown untouched during the press.
    runing = false;
    return;
  }
  runing = true;
  redisTimer = intvalTime;
  if (FadedIn()) m_Anim->SetTrigger("FadeOut");
}

void MoveTips::Tick() {
  if (runing) return;
  redisTimer -= 1.f;
  // The countdown keeps falling below zero, so the FadedIn test stops the trigger from being set
  // again every second.
  if (redisTimer <= 0.f && !FadedIn() && m_Anim) m_Anim->SetTrigger("FadeIn");
}

void MoveTips::OnCloseEvent() {
  if (openClose) openClose->ClosePanel();
}

}  // namespace mc
