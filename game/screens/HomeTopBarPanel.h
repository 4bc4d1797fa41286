#pragma once
// The top bar of the home screen: money, the level (or the bonus-level title), the start hint,
// the settings button and the normal / contest mode badges.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/StageType.h"
#include "game/ui/BasePanel.h"

namespace mc {

class HomePanelManager;
class PlayerManager;

class HomeTopBarPanel : public BasePanel {
 public:
  eng::Ref<eng::Button> settingBtn;
  eng::Ref<eng::SceneObject> goldBar;
  eng::Ref<eng::Text> goldLabel;
  eng::Ref<eng::Text> levelLabel;
  eng::Ref<eng::SceneObject> clickStartTipNode;
  eng::Ref<eng::SceneObject> normalModeNode;
  eng::Ref<eng::SceneObject> raceModeNode;
  eng::Ref<eng::Text> RaceDisplayLabel;

  static void Reflect(eng::TypeBuilder<HomeTopBarPanel>& b) {
    b.Field("settingBtn", &HomeTopBarPanel::settingBtn)
        .Field("goldBar", &HomeTopBarPanel::goldBar)
        .Field("goldLabel", &HomeTopBarPanel::goldLabel)
        .Field("levelLabel", &HomeTopBarPanel::levelLabel)
        .Field("clickStartTipNode", &HomeTopBarPanel::clickStartTipNode)
        .Field("normalModeNode", &HomeTopBarPanel::normalModeNode)
        .Field("raceModeNode", &HomeTopBarPanel::raceModeNode)
        .Field("RaceDisplayLabel", &HomeTopBarPanel::RaceDisplayLabel);
  }

  StageType CurType() const { return curType; }

  void FlushLevelUI(int lv);
  // The contest race number, "竞赛 {0}/3".
  void FlushRaceUI();
  void FlushCoinUI(int num);
  // The home state between races.
  void RestartGame();
  // The race has started.
  void SetStartDisplay(StageType type);
  void ModeChange(StageType type);

  void OnCreate() override;
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;

 private:
  PlayerManager* playerMgr = nullptr;
  HomePanelManager* homeMgr = nullptr;
  StageType curType = StageType::Normal;
};

}  // namespace mc
