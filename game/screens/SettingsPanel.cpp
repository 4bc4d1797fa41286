/*
 * Lets the player flip sound, vibration and language, with the player cache as the one source of
 * what the labels say. Each handler changes the setting first and then calls FlushUiState, which
 * reads the cache again. The panel keeps no copy of the switches, so opening it is enough to pick
 * up changes made elsewhere.
 */
#include "game/screens/SettingsPanel.h"

#include "engine/scene/SceneObject.h"
#include "game/audio_fx/AudioSourceManager.h"
#include "game/core/GameManager.h"
#include "game/core/Texts.h"
#include "game/race/RaceHooks.h"
#include "game/save/PlayerManager.h"
#include "game/ui/SimpleUiClick.h"

namespace mc {

void SettingsPanel::OnCreate() {
  BasePanel::OnCreate();
  if (audioBtn) audioBtn->onClick.Subscribe(this, [this] { OnClickOffOrOnAudio(); });
  if (shockBtn) shockBtn->onClick.Subscribe(this, [this] { OnClickOffOrOnShock(); });
  if (languageBtn) languageBtn->onClick.Subscribe(this, [this] { OnClickLanguage(); });
  onUiClick = GetComponent<SimpleUiClick>();
  if (onUiClick) onUiClick->OnClick.Subscribe(this, [this](eng::PointerEventData& e) { OnUiClick(e); });
  GameManager* gm = GameManager::Instance();
  pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  audioMgr = AudioSourceManager::RawInstance();
  // Must follow the pMgr lookup, as the refresh returns early without it.
  FlushUiState();
}

void SettingsPanel::OnDestroyed() {
  if (audioBtn) audioBtn->onClick.Unsubscribe(this);
  if (shockBtn) shockBtn->onClick.Unsubscribe(this);
  if (languageBtn) languageBtn->onClick.Unsubscribe(this);
  if (onUiClick) onUiClick->OnClick.Unsubscribe(this);
  pMgr = nullptr;
  BasePanel::OnDestroyed();
}

void SettingsPanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  FlushUiState();
}

void SettingsPanel::FlushUiState() {
  if (!pMgr) return;
  if (audioLabel) audioLabel->text = Texts::Get(pMgr->cache.audioSwitch ? "settings.sound_on" : "settings.sound_off");
  if (shockLabel)
    shockLabel->text = Texts::Get(pMgr->cache.shockSwitch ? "settings.vibration_on" : "settings.vibration_off");
}

void SettingsPanel::OnClickOffOrOnAudio() {
  if (!pMgr) return;
  // The sound manager may not have existed yet when the panel was created, so a missing one is
  // looked up again on each press.
  if (!audioMgr) audioMgr = AudioSourceManager::RawInstance();
  // Without a sound manager the switch is still kept, and the next start applies it.
  if (audioMgr)
    audioMgr->SetAudioOnOrOff(!pMgr->cache.audioSwitch);
  else
    pMgr->SetAudio(!pMgr->cache.audioSwitch);
  FlushUiState();
}

void SettingsPanel::OnClickOffOrOnShock() {
  if (!pMgr) return;
  pMgr->SetShock(!pMgr->cache.shockSwitch);
  // Reads the switch after it was flipped, so the sample comes on turning vibration on and not on
  // turning it off.
  if (pMgr->cache.shockSwitch) RaceHooks::Vibrate();
  FlushUiState();
}

void SettingsPanel::OnClickLanguage() {
  if (!pMgr) return;
  // Any current language other than Chinese leads to Chinese.
  pMgr->SetLanguage(Texts::Current() == Language::Chinese ? Language::English : Language::Chinese);
  // The two switch labels get their text from code, so they are fetched again in the new language.
  FlushUiState();
}

void SettingsPanel::OnUiClick(eng::PointerEventData& eventData) {
  eng::SceneObject* hit = eventData.pointerPress.get();
  if (hit && hit->name == "Mask") OnClosePanel();
}

void SettingsPanel::OnClosePanel() {
  if (openClose) openClose->ClosePanel();
}

}  // namespace mc
