/*
 * Sends requests either to a rewarded video or to the alert panel. OpenAlertPanel chooses by
 * whether a callback is given; on the video road the type, tips and button texts go unused.
 * OpenAlertDialog stores the request in the fields and opens the panel, which reads them through
 * the getters and calls ExecuteCallback when it has closed. One request is held at a time.
 */
#include "game/ui/AlertManager.h"

#include "game/host/ADHelper.h"
#include "game/ui/UIManager.h"

namespace mc {

void AlertManager::OpenYesOrNoPanel(const std::string& tips, Callback callback, const std::string& btnYesText,
                                    const std::string& btnNoText, bool backCanClick) {
  OpenAlertPanel(AlertType::YesOrNoMessage, std::move(callback), tips, btnYesText, btnNoText, backCanClick,
                 TipsPivot::Center);
}

void AlertManager::OpenYesPanel(const std::string& tips, Callback callback, const std::string& btnYesText,
                                bool backClick) {
  OpenAlertPanel(AlertType::YesMessage, std::move(callback), tips, btnYesText, "", backClick, TipsPivot::Center);
}

void AlertManager::OpenSimpleTips(const std::string& tips, const std::string& btnText) {
  OpenAlertPanel(AlertType::SimpleMessage, nullptr, tips, btnText, "", false, TipsPivot::Center);
}

void AlertManager::ShowPopUpTips(const std::string& tips, TipsPivot pivot_) {
  OpenAlertPanel(AlertType::PopUp, nullptr, tips, "", "", false, pivot_);
}

void AlertManager::OpenAlertPanel(AlertType type, Callback callback, const std::string& tips,
                                  const std::string& btnYesText, const std::string& btnNoText, bool cancelAsNo,
                                  TipsPivot pivot_) {
  if (!callback) {
    OpenAlertDialog(type, nullptr, tips, btnYesText, btnNoText, cancelAsNo, pivot_);
    return;
  }
  // The prompt is the advertisement itself: the host plays the video and only success answers.
  ADHelper::ShowVideo([callback = std::move(callback)] { callback(true); });
}

void AlertManager::OpenAlertDialog(AlertType type, Callback callback, const std::string& tips,
                                   const std::string& btnYesText, const std::string& btnNoText, bool cancelAsNo,
                                   TipsPivot pivot_) {
  UIManager* ui = UIManager::RawInstance();
  // An alert on screen is answered (by the click type it was left with) before this one replaces it.
  if (OpenClosePanel* shown = ui ? ui->GetPanel(PanelType::AlertPanel) : nullptr; shown && shown->IsOpen)
    shown->ClosePanel();
  // Written only after the old alert is told to close, since its answer still needs the previous
  // _callbackFunc and _cancelAsNo.
  _alertPanelType = type;
  _alertTips = tips;
  _alertYesBtnText = btnYesText;
  _alertNoBtnText = btnNoText;
  _cancelAsNo = cancelAsNo;
  _tipsPivot = pivot_;
  _callbackFunc = std::move(callback);
  if (ui) ui->OpenPanel(PanelType::AlertPanel);
}

void AlertManager::ExecuteCallback(AlertClickType type) {
  if (!_callbackFunc) return;
  // Taken out and cleared before the call, so a callback that opens another dialog does not have
  // its new request wiped afterwards.
  Callback cb = std::move(_callbackFunc);
  _callbackFunc = nullptr;
  // A cancel is dropped without a call when _cancelAsNo is false; otherwise it answers false, just
  // as No does.
  if (type == AlertClickType::Cancel && !_cancelAsNo) return;
  cb(type == AlertClickType::Yes);
}

}  // namespace mc
