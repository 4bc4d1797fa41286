#pragma once
// The main panel of the level "Main": the home screen between races (top bar, upgrade bar, side
// bar, mode bar, the step dots of the five-level cycle, the current and next map zone) and the
// frame of a race (the HUD, then the result screen or the contest screens). Every part is a
// sub-panel that this panel opens and closes itself.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/core/StageType.h"
#include "game/race/TimerHandle.h"
#include "game/save/SkinBonusType.h"
#include "game/screens/HomeTopBarPanel.h"
#include "game/screens/RaceTick.h"
#include "game/screens/SwipeTipRoute.h"
#include "game/ui/BasePanel.h"
#include "game/ui/EffParticleMove.h"

namespace mc {

class BattleManager;
class HomePanelManager;
class OfflineManager;
class PlayerManager;

class HomePanel : public BasePanel {
 public:
  // Five levels make one cycle of the step dots.
  static constexpr int STEPS_PER_CYCLE = 5;
  // The upgrade bar from level 2, the mode bar from level 6, the contest offered once on level 6.
  static constexpr int ATTRIBUTE_BAR_LEVEL = 2;
  static constexpr int MODE_BAR_LEVEL = 6;
  static constexpr float OFFLINE_PANEL_DELAY = 1.f;

  // ---- sub-panels, any of which may be missing from the template ----
  eng::Ref<OpenClosePanel> m_TopBar;
  eng::Ref<OpenClosePanel> m_AttributeBar;
  eng::Ref<OpenClosePanel> m_RightBar;
  eng::Ref<OpenClosePanel> m_LeftBar;
  eng::Ref<OpenClosePanel> GamePanel;
  eng::Ref<OpenClosePanel> ResultPanel;
  eng::Ref<OpenClosePanel> SettingsPanel;
  eng::Ref<OpenClosePanel> ModeUnLockPanel;
  eng::Ref<OpenClosePanel> OfflinePanel;
  eng::Ref<OpenClosePanel> SettlementRaceRankPanel;
  eng::Ref<OpenClosePanel> RaceRankingPanel;
  eng::Ref<OpenClosePanel> SkinResultPanel;
  // ---- the rest of the home state ----
  eng::Ref<eng::Button> skinPanelBtn;
  eng::Ref<eng::Button> motoSkinPanelBtn;
  eng::Ref<eng::Button> settingBtn;
  std::vector<eng::Ref<eng::UiImage>> steps;
  std::string curStepSprite;
  std::string defaultStepSprite;
  eng::Ref<EffParticleMove> moneyParticleEff;
  eng::Ref<eng::SceneObject> contestTickObj;
  eng::Ref<RaceTick> raceTick;
  std::vector<std::string> zones;  // one sprite per map zone 1 … 5
  eng::Ref<eng::UiImage> curZoneImg;
  eng::Ref<eng::UiImage> nextZoneImg;

  static void Reflect(eng::TypeBuilder<HomePanel>& b) {
    b.Field("m_TopBar", &HomePanel::m_TopBar)
        .Field("m_AttributeBar", &HomePanel::m_AttributeBar)
        .Field("m_RightBar", &HomePanel::m_RightBar)
        .Field("m_LeftBar", &HomePanel::m_LeftBar)
        .Field("GamePanel", &HomePanel::GamePanel)
        .Field("ResultPanel", &HomePanel::ResultPanel)
        .Field("SettingsPanel", &HomePanel::SettingsPanel)
        .Field("ModeUnLockPanel", &HomePanel::ModeUnLockPanel)
        .Field("OfflinePanel", &HomePanel::OfflinePanel)
        .Field("SettlementRaceRankPanel", &HomePanel::SettlementRaceRankPanel)
        .Field("RaceRankingPanel", &HomePanel::RaceRankingPanel)
        .Field("SkinResultPanel", &HomePanel::SkinResultPanel)
        .Field("skinPanelBtn", &HomePanel::skinPanelBtn)
        .Field("motoSkinPanelBtn", &HomePanel::motoSkinPanelBtn)
        .Field("settingBtn", &HomePanel::settingBtn)
        .Field("steps", &HomePanel::steps)
        .Field("curStepSprite", &HomePanel::curStepSprite)
        .Field("defaultStepSprite", &HomePanel::defaultStepSprite)
        .Field("moneyParticleEff", &HomePanel::moneyParticleEff)
        .Field("contestTickObj", &HomePanel::contestTickObj)
        .Field("raceTick", &HomePanel::raceTick)
        .Field("zones", &HomePanel::zones)
        .Field("curZoneImg", &HomePanel::curZoneImg)
        .Field("nextZoneImg", &HomePanel::nextZoneImg);
  }

  int StepIndex() const { return stepIndex; }
  HomeTopBarPanel* TopPanel() const { return topPanel.get(); }

  void OnCreate() override;
  void OnDestroyed() override;
  void OnEnable() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnPanelOpenFinish() override;
  void OnPanelStartClose() override;
  void OnPanelCloseFinish() override;
  // The screen on top of the home screen takes the back key; on the home screen itself the
  // player is asked before the game quits; a race ignores it.
  bool OnBackKey() override;

 private:
  void OnRestartGame();
  void FlushStep();
  void OnGameStart(StageType type);
  void OnGameOver();
  void OnGameFinish();
  void OnChangeGameMode(StageType type);
  void OnStartContestTicking(int n);
  void OnRaceTick(int n);
  void OnOpenRaceRankingPanel();
  void OnSkinBonusGet(SkinBonusType type);
  void OpenRaceEnd();
  void Subscribe();
  void Unsubscribe();
  int Level() const;

  eng::Ref<HomeTopBarPanel> topPanel;
  eng::Ref<BattleManager> btlMgr;
  PlayerManager* pMgr = nullptr;
  HomePanelManager* _mgr = nullptr;
  OfflineManager* offlineMgr = nullptr;
  int stepIndex = 0;
  std::string completeStepSprite;
  TimerHandle offlineTimer;
  SwipeTipRoute swipeTip;
};

}  // namespace mc
