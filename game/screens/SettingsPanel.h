#pragma once
// Sound, vibration and language switches, a sub-panel of the main panel. Each press saves at
// once; sound goes through the sound manager so the mixer follows, vibration shows itself with
// one sample, and the language switches every text on screen at once.
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace mc {

class AudioSourceManager;
class PlayerManager;
class SimpleUiClick;

class SettingsPanel : public BasePanel {
 public:
  eng::Ref<eng::Button> audioBtn;
  eng::Ref<eng::Button> shockBtn;
  eng::Ref<eng::Text> audioLabel;
  eng::Ref<eng::Text> shockLabel;
  eng::Ref<eng::Button> languageBtn;

  static void Reflect(eng::TypeBuilder<SettingsPanel>& b) {
    b.Field("audioBtn", &SettingsPanel::audioBtn)
        .Field("shockBtn", &SettingsPanel::shockBtn)
        .Field("audioLabel", &SettingsPanel::audioLabel)
        .Field("shockLabel", &SettingsPanel::shockLabel)
        .Field("languageBtn", &SettingsPanel::languageBtn);
  }

  void OnClickOffOrOnAudio();
  void OnClickOffOrOnShock();
  // Chinese to English and back.
  void OnClickLanguage();
  // A click whose top object is the background named "Mask" closes the panel.
  void OnUiClick(eng::PointerEventData& eventData);
  void OnClosePanel();
  void OnOpenPrivacyPolicyPanel() {}
  void FlushUiState();

  void OnCreate() override;
  bool OnBackKey() override {
    OnClosePanel();
    return true;
  }
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;

 private:
  PlayerManager* pMgr = nullptr;
  eng::Ref<AudioSourceManager> audioMgr;
  eng::Ref<SimpleUiClick> onUiClick;
};

}  // namespace mc
