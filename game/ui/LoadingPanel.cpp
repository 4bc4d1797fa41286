/*
 * Runs the loading bar with two coroutines that share curValue and toValue: SliderRoutine trails
 * the load, then OnLevelPreStart stops it and FillRoutine takes the bar to the end. _sliderFinish
 * links this to closing: CloseWhenFinished waits for it, so a level that starts early does not cut
 * the bar short.
 */
#include "game/ui/LoadingPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Format.h"
#include "engine/scene/SceneObject.h"
#include "game/core/LevelManager.h"
#include "game/core/TimerEventMgr.h"

namespace mc {
namespace {

// A level without start-up templates has nothing left to load.
float LoadingPct() {
  LevelManager* lm = LevelManager::RawInstance();
  const float pct = lm ? lm->AsyncLoadingPct() : 1.f;
  return std::isfinite(pct) ? pct : 1.f;
}

}  // namespace

void LoadingPanel::OnCreate() {
  BasePanel::OnCreate();
  if (LevelManager* lm = LevelManager::Instance()) {
    lm->StartLoadingNewLevelEvent.Subscribe(this, [this](const std::string& n) { OnStartLoadingLevel(n); });
    lm->LevelLoadedEvent.Subscribe(this, [this] { OnLevelLoaded(); });
    lm->LevelPreStartEvent.Subscribe(this, [this] { OnLevelPreStart(); });
    lm->LevelStartEvent.Subscribe(this, [this] { OnLevelStart(); });
  }
}

void LoadingPanel::OnDestroyed() {
  if (LevelManager* lm = LevelManager::RawInstance()) {
    lm->StartLoadingNewLevelEvent.Unsubscribe(this);
    lm->LevelLoadedEvent.Unsubscribe(this);
    lm->LevelPreStartEvent.Unsubscribe(this);
    lm->LevelStartEvent.Unsubscribe(this);
  }
  BasePanel::OnDestroyed();
}

void LoadingPanel::OnStartLoadingLevel(const std::string& name) {
  (void)name;
  if (openClose) openClose->Open();
}

void LoadingPanel::OnPanelOpenFinish() {
  if (slider) {
    slider->SetValue(0);
    slider->gameObject()->SetActive(showSlider);
  }
  // With no bar to wait for, CloseWhenFinished may go ahead at once.
  _sliderFinish = !showSlider;
  if (showSlider) {
    toValue = 0;
    routineStop = false;
    addRoutine = StartRoutine(SliderRoutine());
  }
}

eng::Routine LoadingPanel::SliderRoutine() {
  for (;;) {
    if (routineStop) {
      addRoutine = {};
      co_return;
    }
    // Below 0.5 the scene is still loading and the target stays put. From then on a load of 0.4
    // gives a target of 0.7.
    if (toValue >= 0.5f) toValue = 0.5f + 0.5f * LoadingPct();
    // The minimum also pulls the bar down: if an earlier load left curValue at 1, a target of 0
    // brings it to 0 in one step.
    curValue = std::min(toValue, curValue + step);
    UpdateDisplay();
    co_await eng::WaitFrame{};
  }
}

void LoadingPanel::OnLevelLoaded() { toValue = 0.5f; }

void LoadingPanel::OnLevelPreStart() {
  if (!openClose || !openClose->IsOpen) return;
  // SliderRoutine must end before the target becomes 1, or it would overwrite that target with the
  // load percentage.
  routineStop = true;
  StopRoutine(addRoutine);
  addRoutine = {};
  toValue = 1;
  StartRoutine(FillRoutine());
}

eng::Routine LoadingPanel::FillRoutine() {
  while (curValue < toValue) {
    curValue = std::min(toValue, curValue + step);
    UpdateDisplay();
    if (curValue >= toValue) break;
    co_await eng::WaitFrame{};
  }
  // Lets the frame with the full bar finish before closing is allowed.
  co_await eng::WaitEndOfFrame{};
  _sliderFinish = true;
}

void LoadingPanel::OnLevelStart() {
  if (!openClose || !openClose->IsOpen) return;
  StartRoutine(CloseWhenFinished());
}

eng::Routine LoadingPanel::CloseWhenFinished() {
  while (!_sliderFinish) co_await eng::WaitFrame{};
  // The timer callback holds a handle to the panel component and not this object, and checks it
  // when it fires.
  eng::Ref<OpenClosePanel> panel = openClose;
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) co_return;  // shutting down
  timers->Add(
      0.1f,
      [panel] {
        if (panel) panel->ClosePanel();
      },
      TimeType::Scaled);
}

void LoadingPanel::UpdateDisplay() {
  if (slider) slider->SetValue(curValue);
  if (!pctText) return;
  // The steps add up in float; a hair of slack keeps 0.3 from showing as 29%.
  const int pct = static_cast<int>(curValue * 100.f + 1e-3f);
  // The text is rebuilt only when the number changes, not on every frame of the load.
  if (pct == shownPct_ && !pctText->text.empty()) return;
  shownPct_ = pct;
  pctText->text = eng::Format("{0}%", pct);
}

}  // namespace mc
