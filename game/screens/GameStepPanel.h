/*
 * Keeps two kinds of data apart: public scene references and settings, which Reflect registers by
 * name, and private run state, which outsiders read through const getters. The click handlers are
 * public, while the step, booster, restart and revive handlers stay private to the panel. The
 * revive prompt's wait lives in a TimerHandle member, so its state can be asked for at any time.
 */
#pragma once
// The race HUD, a sub-panel of the main panel: the delivery step bar with its finish marker, the
// level (or bonus badge, or contest race) numbers, the booster emote, the restart button and the
// revive prompt with its countdown.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/race/StepState.h"
#include "game/race/TimerHandle.h"
#include "game/screens/StepItem.h"
#include "game/ui/BasePanel.h"

namespace mc {

// Used here only through pointers and Refs, so declarations are enough; a file that calls into
// these classes must include their own headers.
class BattleManager;
class HomePanelManager;
class PlayerController;
class PlayerManager;

class GameStepPanel : public BasePanel {
 public:
  // Level 1 shows a short bar with only its first step.
  static constexpr float TUTORIAL_BAR_WIDTH = 115.f;
  static constexpr float REVIVE_PROMPT_DELAY = 2.f;

  eng::Ref<eng::RectTransform> stepBg;
  eng::Ref<eng::SceneObject> bonusLvObj;
  std::string stepBg_tutorial;
  std::vector<eng::Ref<StepItem>> stepItems;
  eng::Ref<eng::UiImage> finishImg;
  eng::Ref<eng::Text> curLevel;
  eng::Ref<eng::Text> nextLevel;
  eng::Ref<eng::SceneObject> revivePanel;
  eng::Ref<eng::Button> adsReviveBtn;
  eng::Ref<eng::UiImage> reviveWaitTimeFill;
  eng::Ref<eng::Button> restartBtn;
  eng::Ref<eng::Button> noThanksBtn;
  eng::Ref<eng::Animator> emoteAnim;
  eng::Ref<eng::SceneObject> RaceProgressArea;
  eng::Ref<eng::Text> curRaceLevel;
  eng::Ref<eng::Text> nextRaceLevel;
  // Channels are fractions of 255: 0.5607843, 0.9294118 and 0.2039216 come to 143, 237 and 52, a
  // green at full alpha. loseColor works out the same way to 229, 57 and 53, a red.
  eng::Vec4 finishColor{0.5607843f, 0.9294118f, 0.2039216f, 1.f};
  eng::Vec4 loseColor{0.8980392f, 0.2235294f, 0.2078431f, 1.f};

  // The strings are written by hand, so renaming a member does not rename its entry. The static
  // adsTime and the private run state are not registered.
  static void Reflect(eng::TypeBuilder<GameStepPanel>& b) {
    b.Field("stepBg", &GameStepPanel::stepBg)
        .Field("bonusLvObj", &GameStepPanel::bonusLvObj)
        .Field("stepBg_tutorial", &GameStepPanel::stepBg_tutorial)
        .Field("stepItems", &GameStepPanel::stepItems)
        .Field("finishImg", &GameStepPanel::finishImg)
        .Field("curLevel", &GameStepPanel::curLevel)
        .Field("nextLevel", &GameStepPanel::nextLevel)
        .Field("revivePanel", &GameStepPanel::revivePanel)
        .Field("adsReviveBtn", &GameStepPanel::adsReviveBtn)
        .Field("reviveWaitTimeFill", &GameStepPanel::reviveWaitTimeFill)
        .Field("restartBtn", &GameStepPanel::restartBtn)
        .Field("noThanksBtn", &GameStepPanel::noThanksBtn)
        .Field("emoteAnim", &GameStepPanel::emoteAnim)
        .Field("RaceProgressArea", &GameStepPanel::RaceProgressArea)
        .Field("curRaceLevel", &GameStepPanel::curRaceLevel)
        .Field("nextRaceLevel", &GameStepPanel::nextRaceLevel)
        .Field("finishColor", &GameStepPanel::finishColor)
        .Field("loseColor", &GameStepPanel::loseColor);
  }

  // Length of the revive countdown, shared by every HUD.
  static inline float adsTime = 10.f;

  int StepIndex() const { return stepIndex; }
  float AdsTimer() const { return adsTimer; }
  bool TimeStart() const { return timeStart; }
  // No separate flag is kept for the wait; the answer comes from the timer handle itself.
  bool RevivePromptPending() const { return _revivePanelTimerEvent.Pending(); }

  void OnAdsReviveClick();
  void OnClickRestartGame();
  void OnClickNoReviveGameOver();

  void OnCreate() override;
  void OnDestroyed() override;
  void OnLateUpdate() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnPanelStartClose() override;

 private:
  void FlushStep();
  void OnRestartGame();
  void OnStepStateUpdate(StepState state, int n);
  void OnPlayerBooster();
  void OnDeathAdsLife();
  void ShowRevivePanel();
  void HideRevivePanel();
  void SubscribeBooster();
  int Level() const;

  std::string defaultBg;
  float stepBgWidth = 0;
  int stepIndex = 0;
  // Starts at the same 10 as adsTime but is this panel's own value: changing the shared length
  // does not alter it until it is assigned again.
  float adsTimer = 10.f;
  bool timeStart = false;
  // Plain pointers, null until set; they do not keep the managers alive.
  PlayerManager* pMgr = nullptr;
  HomePanelManager* hpMgr = nullptr;
  eng::Ref<BattleManager> btlMgr;
  eng::Ref<PlayerController> boosterSource;
  TimerHandle _revivePanelTimerEvent;
};

}  // namespace mc
