#pragma once
// The swipe tip: a slider handle swinging left and right as a touch hint. It fades out while the
// player touches the screen and fades in again after three seconds without a touch.
#include "engine/anim/Animator.h"
#include "engine/scene/Mathf.h"
#include "engine/ui/Slider.h"
#include "game/race/TimerHandle.h"
#include "game/ui/BasePanel.h"

namespace mc {

class BattleManager;

class MoveTips : public BasePanel {
 public:
  enum class AnimState { left = 0, right = 1 };

  eng::Ref<eng::Slider> m_Slider;
  eng::Ref<eng::Animator> m_Anim;
  float intvalTime = 3;

  static void Reflect(eng::TypeBuilder<MoveTips>& b) {
    b.Field("m_Slider", &MoveTips::m_Slider).Field("m_Anim", &MoveTips::m_Anim).Field("intvalTime", &MoveTips::intvalTime);
  }

  float SliderPosition() const { return timer; }
  float Countdown() const { return redisTimer; }
  bool Touching() const { return runing; }

  // A finger going down (press_) or up, the same shape as the input controller's event; whoever
  // shows the tip forwards it. A touch over the UI counts as no touch.
  void OnClick(bool press_, eng::Vec2 point_, bool isUI_);
  void OnCloseEvent();
  void Tick();

  void OnCreate() override;
  void OnDestroyed() override;
  void OnUpdate() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnPanelOpenFinish() override;
  void OnPanelStartClose() override;

 private:
  bool FadedIn() const;

  float timer = 0;
  float redisTimer = 3;
  bool runing = false;
  TimerHandle timeEvent;
  AnimState m_state = AnimState::right;
  eng::Ref<BattleManager> _batMgr;
};

}  // namespace mc
