/*
 * Drives the race HUD: the step bar, the level numbers and the offer to revive after a death. Step
 * events from HomePanelManager move stepIndex along the bar, and FlushStep puts the bar back to
 * its start. A death event starts a delay, then the revive panel with a countdown that
 * OnLateUpdate runs while timeStart is set. The countdown ends in a revive, a refusal or its own
 * expiry, and the last two both call GameOver(true). Restarting the race also cancels a prompt
 * that has not appeared yet.
 */
#include "game/screens/GameStepPanel.h"

#include <string>

#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/Texts.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceHooks.h"
#include "game/save/PlayerManager.h"
#include "game/screens/HomePanelManager.h"
#include "game/ui/AlertManager.h"
#include "game/ui/Show.h"

namespace mc {

namespace {
void SetNumber(const eng::Ref<eng::Text>& label, int n) {
  if (label) label->text = std::to_string(n);
}
}  // namespace

void GameStepPanel::OnCreate() {
  BasePanel::OnCreate();
  if (stepBg) {
    // Sprite and width are remembered before FlushStep can replace them with the tutorial's, so
    // that later levels get them back.
    if (auto* img = stepBg->GetComponent<eng::UiImage>()) defaultBg = img->sprite;
    stepBgWidth = stepBg->rect().w;
  }
  stepIndex = 0;
  adsTimer = adsTime;
  GameManager* gm = GameManager::Instance();
  pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  hpMgr = gm ? gm->GetManager<HomePanelManager>() : nullptr;
  btlMgr = BattleManager::Instance();
  // The step subscription lives as long as the panel: a step raised while the HUD is closed
  // still moves the (hidden) bar.
  if (hpMgr)
    hpMgr->StepStateChangeEvent.Subscribe(this, [this](StepState s, int n) { OnStepStateUpdate(s, n); });
  SubscribeBooster();
  if (adsReviveBtn) adsReviveBtn->onClick.Subscribe(this, [this] { OnAdsReviveClick(); });
  if (restartBtn) restartBtn->onClick.Subscribe(this, [this] { OnClickRestartGame(); });
  if (noThanksBtn) noThanksBtn->onClick.Subscribe(this, [this] { OnClickNoReviveGameOver(); });
}

void GameStepPanel::OnDestroyed() {
  _revivePanelTimerEvent.Cancel();
  _revivePanelTimerEvent.Drop();
  GameManager* gm = GameManager::RawInstance();
  if (auto* home = gm ? gm->GetManager<HomePanelManager>() : nullptr)
    home->StepStateChangeEvent.Unsubscribe(this);
  if (auto* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) pm->DeathAdsLifeEvent.Unsubscribe(this);
  if (boosterSource) boosterSource->PlayerBoosterEvent.Unsubscribe(this);
  if (adsReviveBtn) adsReviveBtn->onClick.Unsubscribe(this);
  if (restartBtn) restartBtn->onClick.Unsubscribe(this);
  if (noThanksBtn) noThanksBtn->onClick.Unsubscribe(this);
  pMgr = nullptr;
  hpMgr = nullptr;
  BasePanel::OnDestroyed();
}

// The rider may be placed after the HUD was created; the first opening tries again.
void GameStepPanel::SubscribeBooster() {
  // One subscription is enough; this test lets both OnCreate and each opening call the method
  // without doubling it.
  if (boosterSource) return;
  PlayerController* rider = btlMgr ? btlMgr->playerControl.get() : nullptr;
  if (!rider) rider = world()->FindObjectOfType<PlayerController>(true);
  if (!rider) return;
  boosterSource = rider;
  rider->PlayerBoosterEvent.Subscribe(this, [this] { OnPlayerBooster(); });
}

int GameStepPanel::Level() const { return pMgr ? pMgr->cache.Level : 0; }

void GameStepPanel::FlushStep() {
  // Level 1 is the tutorial and has its own bar sprite and width. Without a PlayerManager the
  // level reads as 0 and the normal bar is used.
  const bool tutorial = Level() == 1;
  if (stepBg) {
    if (auto* img = stepBg->GetComponent<eng::UiImage>())
      img->sprite = tutorial ? stepBg_tutorial : defaultBg;
    stepBg->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal,
                                      tutorial ? TUTORIAL_BAR_WIDTH : stepBgWidth);
  }
  for (auto& item : stepItems)
    if (item) item->Init();
  SetNumber(curLevel, Level());
  SetNumber(nextLevel, Level() + 1);
  if (finishImg) finishImg->color = eng::Vec4(1.f);
  StopAllRoutines();
}

void GameStepPanel::OnRestartGame() {
  stepIndex = 0;
  FlushStep();
  // A revive offer left on screen belongs to the race that ended, so it is hidden and its
  // countdown stopped and refilled.
  if (revivePanel && revivePanel->activeSelf()) {
    HideRevivePanel();
    timeStart = false;
    adsTimer = adsTime;
  }
}

void GameStepPanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  FlushStep();
  // Paired with the Unsubscribe in OnPanelStartClose: deaths are heard only while the HUD is open,
  // unlike the step events.
  if (pMgr) pMgr->DeathAdsLifeEvent.Subscribe(this, [this] { OnDeathAdsLife(); });
  OnRestartGame();
  SubscribeBooster();
  const StageType type = btlMgr ? btlMgr->CurStageType() : StageType::Normal;
  // The stage type picks one display: the bonus sign, the step bar or the contest progress. A
  // bonus stage also has no restart button.
  Show(bonusLvObj.get(), type == StageType::Bonus);
  Show(stepBg.get(), type == StageType::Normal);
  Show(RaceProgressArea.get(), type == StageType::Contest);
  Show(restartBtn.get(), type != StageType::Bonus);
  const bool tutorial = Level() == 1;
  // The tutorial starts with just the first step visible; further ones appear when their box is
  // picked up.
  for (std::size_t i = 0; i < stepItems.size(); ++i) Show(stepItems[i].get(), !tutorial || i == 0);
  const int race = pMgr ? pMgr->cache.RaceLevel : 0;
  SetNumber(curRaceLevel, race);
  SetNumber(nextRaceLevel, race + 1);
}

void GameStepPanel::OnPanelStartClose() {
  if (pMgr) pMgr->DeathAdsLifeEvent.Unsubscribe(this);
}

void GameStepPanel::OnStepStateUpdate(StepState state, int n) {
  // Without step items there is nothing to index, but Finish touches only the finish image and
  // still goes through.
  if (stepItems.empty() && state != StepState::Finish) return;
  const int last = static_cast<int>(stepItems.size()) - 1;
  switch (state) {
    case StepState::GetedBox:
      if (StepItem* item = stepItems[static_cast<std::size_t>(stepIndex)].get()) {
        Show(item, true);
        item->SetState(2);
      }
      break;
    case StepState::DeliverBox:
      if (StepItem* item = stepItems[static_cast<std::size_t>(stepIndex)].get()) item->SetState(n);
      // The index stops at the last item: with three items it runs 0, 1, 2 and then stays at 2, so
      // a further delivery cannot index past the end.
      stepIndex = stepIndex + 1 > last ? last : stepIndex + 1;
      // In the tutorial the next step stays hidden here and is shown by GetedBox instead.
      if (Level() > 1) Show(stepItems[static_cast<std::size_t>(stepIndex)].get(), true);
      break;
    case StepState::Finish:
      if (finishImg) finishImg->color = n == 1 ? finishColor : loseColor;
      break;
    case StepState::UpGrade:
      break;
  }
}

void GameStepPanel::OnPlayerBooster() {
  if (emoteAnim) emoteAnim->SetTrigger("Show");
}

void GameStepPanel::OnDeathAdsLife() {
  // A second death within the delay replaces the waiting prompt, so only one can appear.
  _revivePanelTimerEvent.Cancel();
  eng::Ref<GameStepPanel> self(this);
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) return;  // shutting down
  _revivePanelTimerEvent = TimerHandle(timers->Add(
      REVIVE_PROMPT_DELAY,
      [self] {
        if (self) self->ShowRevivePanel();
      },
      TimeType::Scaled));
}

void GameStepPanel::ShowRevivePanel() {
  // The timer has just fired, so its handle is let go without a cancel.
  _revivePanelTimerEvent.Drop();
  Show(revivePanel.get(), true);
  timeStart = true;
  adsTimer = adsTime;
  if (reviveWaitTimeFill) reviveWaitTimeFill->fillAmount = 1.f;
}

void GameStepPanel::HideRevivePanel() { Show(revivePanel.get(), false); }

void GameStepPanel::OnLateUpdate() {
  if (!timeStart) return;
  if (adsTimer > 0) {
    adsTimer -= world()->time().deltaTime;
    // The fill is the share of time left: with adsTime at 5 and 2 s gone it is 3 / 5 = 0.6. The
    // frame that reaches zero only draws the empty bar; the game over follows on the next late
    // update.
    if (reviveWaitTimeFill) reviveWaitTimeFill->fillAmount = adsTimer > 0 ? adsTimer / adsTime : 0.f;
    return;
  }
  if (btlMgr) btlMgr->GameOver(true);
  timeStart = false;
  HideRevivePanel();
}

void GameStepPanel::OnAdsReviveClick() {
  // The countdown stands still while the question is open, so the race cannot end behind it.
  timeStart = false;
  AlertManager* alerts = AlertManager::Instance();
  if (!alerts) return;
  eng::Ref<GameStepPanel> self(this);
  alerts->OpenYesOrNoPanel(
      Texts::Get("hud.revive_tip"),
      [self](bool watched) {
        if (!self) return;
        if (watched) {
          if (self->pMgr) self->pMgr->Revive();
          self->HideRevivePanel();
        } else {
          // Declining resumes the countdown with the time that was left, as adsTimer was not
          // refilled.
          self->timeStart = true;
        }
      },
      Texts::Get("ad.done"), Texts::Get("ad.cancel"), true);
}

void GameStepPanel::OnClickNoReviveGameOver() {
  if (btlMgr) btlMgr->GameOver(true);
  timeStart = false;
  adsTimer = adsTime;
  HideRevivePanel();
}

void GameStepPanel::OnClickRestartGame() {
  if (!btlMgr) return;
  btlMgr->GamePuse();
  // A prompt still waiting from the old race would otherwise open in the new one.
  _revivePanelTimerEvent.Cancel();
  _revivePanelTimerEvent.Drop();
  if (btlMgr->CurStageType() == StageType::Contest) {
    // Both hooks are optional and tested before the call; the old opponents are cleared before
    // they are reset.
    if (auto& clearAis = RaceHooks::Get().clearAis) clearAis();
    if (auto& resetAis = RaceHooks::Get().resetAis) resetAis();
  }
  // Set before ReStartGame so that the restart already sees it. GamePlay comes last and ends the
  // pause begun above.
  btlMgr->RePlay = true;
  btlMgr->ReStartGame();
  btlMgr->GamePlay();
}

}  // namespace mc
