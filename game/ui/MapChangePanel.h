#pragma once
// The cover of a stage change: when opened it fades its image in (1/3 s), holds it for 2 s while
// the stage is rebuilt under it, fades it out again and closes itself.
#include "engine/anim/TweenHandle.h"
#include "engine/ui/UiImage.h"
#include "game/ui/BasePanel.h"

namespace mc {

class MapChangePanel : public BasePanel {
 public:
  static constexpr float FADE_SECONDS = 1.f / 3.f;
  static constexpr float HOLD_SECONDS = 2.f;

  eng::Ref<eng::UiImage> image;

  static void Reflect(eng::TypeBuilder<MapChangePanel>& b) { b.Field("image", &MapChangePanel::image); }

  // 0 transparent … 1 the authored colour.
  float Timer() const { return timer; }

  void OnCreate() override;
  void OnPanelOpenFinish() override;
  void OnPanelStartClose() override;

 private:
  eng::Routine FadeIn();
  void Show(const eng::Vec4& from, float t);

  eng::Vec4 _color{1.f};
  float timer = 0;
  eng::TweenHandle fade;
};

}  // namespace mc
