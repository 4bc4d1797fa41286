#pragma once
// The chest screen: nine chests appear one after another; each opens once and holds money (70 %),
// a bomb or a hammer (15 % each). Money is paid at once; bombs and hammers are only shown. Opened
// chests are kept in the save (ChestRecord), so they show opened at every opening until the
// set's day is over. On closing it opens the panel it was given as its open parameter.
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/ChestBoxItem.h"
#include "game/ui/BasePanel.h"

namespace mc {

class PlayerManager;

class ChestBoxPanel : public BasePanel {
 public:
  static constexpr int CHEST_COUNT = 9;
  static constexpr float APPEAR_INTERVAL = 0.1f;
  static constexpr int GRID_COLUMNS = 3;
  static constexpr float CELL_GAP = 40.f;

  eng::Ref<eng::Text> goldLabel;
  eng::Ref<eng::SceneObject> addKeyBtnObj;
  eng::Ref<eng::Button> adsAddKeysBtn;
  eng::Ref<eng::Button> noAdsBtn;
  eng::Ref<eng::Button> closeBtn;
  eng::Ref<ChestBoxItem> itemObj;  // the chest the grid is filled with (a child of the grid)
  std::vector<eng::Ref<eng::SceneObject>> keys;

  static void Reflect(eng::TypeBuilder<ChestBoxPanel>& b) {
    b.Field("goldLabel", &ChestBoxPanel::goldLabel)
        .Field("addKeyBtnObj", &ChestBoxPanel::addKeyBtnObj)
        .Field("adsAddKeysBtn", &ChestBoxPanel::adsAddKeysBtn)
        .Field("noAdsBtn", &ChestBoxPanel::noAdsBtn)
        .Field("closeBtn", &ChestBoxPanel::closeBtn)
        .Field("itemObj", &ChestBoxPanel::itemObj)
        .Field("keys", &ChestBoxPanel::keys);
  }

  const std::vector<eng::Ref<ChestBoxItem>>& Items() const { return items; }
  bool AdsLooked() const { return adsLooked; }

  void OnAdsAddKeys();
  void Close();

  void OnCreate() override;
  bool OnBackKey() override {
    Close();
    return true;
  }
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnPanelOpenFinish() override;
  void OnPanelStartClose() override;

 private:
  void OnOpenChest(ChestBoxItem* item);
  void OnChangeCoin(int n);
  void ShowRecordedSet();
  eng::Routine ShowChests();

  eng::Ref<eng::Transform> grid;
  std::vector<eng::Ref<ChestBoxItem>> items;
  PlayerManager* pMgr = nullptr;
  std::any closeParam;
  bool adsLooked = false;
};

}  // namespace mc
