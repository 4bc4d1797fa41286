#pragma once
// The skin reward, a sub-panel of the main panel opened when the free-skin progress is full: one
// random locked skin of the kind being filled, granted and worn after a rewarded video. Closing
// it, with or without the skin, hands back to the screen that paid the progress.
#include <optional>
#include <string>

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
  bool OnBackKey() override {
    OnClickClose();
    return true;
  }
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnPanelStartClose() override;

  // The template of the offered skin's drawing, "SkinDrawing_" and the skin's template.
  const std::string& DrawingKey() const { return drawingKey; }

 private:
  // Shows the skin's icon sprite when the content has it, else makes its drawing under skinIcon.
  void ShowSkin(bool moto, int id);
  void DropDrawing();

  PlayerManager* pMgr = nullptr;
  std::optional<SkinData> curSkinData;
  std::string drawingKey;
  eng::Ref<eng::SceneObject> drawing;
  int drawingRequest = 0;  // a drawing that arrives after a newer request is dropped
};

}  // namespace mc
