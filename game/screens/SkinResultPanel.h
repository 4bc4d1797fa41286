#pragma once
// The skin reward, a sub-panel of the main panel opened when the free-skin progress is full: one
// random locked skin of the kind being filled, granted and worn after a rewarded video. Closing
// it, with or without the skin, hands back to the screen that paid the progress.
#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/save/SkinData.h"
#include "game/ui/BasePanel.h"

namespace mc {

class PlayerManager;

class SkinResultPanel : public BasePanel {
 public:
  eng::Ref<eng::UiImage> skinIcon;
  eng::Ref<eng::Button> adsBtn;
  eng::Ref<eng::Button> noThanksBtn;
  eng::Ref<eng::Text> NameLabel;
  eng::Ref<eng::Text> adsBtnLabel;

  static void Reflect(eng::TypeBuilder<SkinResultPanel>& b) {
    b.Field("skinIcon", &SkinResultPanel::skinIcon)
        .Field("adsBtn", &SkinResultPanel::adsBtn)
        .Field("noThanksBtn", &SkinResultPanel::noThanksBtn)
        .Field("NameLabel", &SkinResultPanel::NameLabel)
        .Field("adsBtnLabel", &SkinResultPanel::adsBtnLabel);
  }

  // The skin on offer; none when every skin of the kind is already open.
  const std::optional<SkinData>& Offer() const { return curSkinData; }

  void SetData() {}
  void OnAdsBtnClick();
  void OnClickClose();

  void OnCreate() override;
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnPanelStartClose() override;

 private:
  // Shows the drawing under skinIcon named after the skin's template (or its icon sprite).
  void ShowSkin(bool moto, int id);

  PlayerManager* pMgr = nullptr;
  std::optional<SkinData> curSkinData;
};

}  // namespace mc
