#pragma once
// The one entry point through which screens ask the player something. A request with a callback
// is answered by a rewarded video: only a watched video calls back, with true. A request without
// a callback is a message; it is shown in the alert panel and plays no video.
#include <functional>
#include <string>

#include "game/core/ASingleton.h"
#include "game/ui/AlertType.h"

namespace mc {

class AlertManager : public ASingleton<AlertManager> {
 public:
  using Callback = std::function<void(bool)>;

  void OpenYesOrNoPanel(const std::string& tips, Callback callback, const std::string& btnYesText = "",
                        const std::string& btnNoText = "", bool backCanClick = true);
  void OpenYesPanel(const std::string& tips, Callback callback, const std::string& btnYesText = "",
                    bool backClick = true);
  void OpenSimpleTips(const std::string& tips, const std::string& btnText = "");
  void ShowPopUpTips(const std::string& tips, TipsPivot pivot_ = TipsPivot::Center);
  void OpenAlertPanel(AlertType type, Callback callback, const std::string& tips, const std::string& btnYesText,
                      const std::string& btnNoText, bool cancelAsNo, TipsPivot pivot_);
  // Shows the request in the alert panel itself; its buttons answer callback (if any) through
  // ExecuteCallback. Message requests take this road.
  void OpenAlertDialog(AlertType type, Callback callback, const std::string& tips, const std::string& btnYesText,
                       const std::string& btnNoText, bool cancelAsNo, TipsPivot pivot_ = TipsPivot::Center);
  // Answers the pending callback of the alert panel once.
  void ExecuteCallback(AlertClickType type);

  AlertType AlertPanelType() const { return _alertPanelType; }
  const std::string& AlertTips() const { return _alertTips; }
  const std::string& AlertYesBtnText() const { return _alertYesBtnText; }
  const std::string& AlertNoBtnText() const { return _alertNoBtnText; }
  bool BackCanClick() const { return _cancelAsNo; }
  TipsPivot Tipspovot() const { return _tipsPivot; }
  bool HasPendingCallback() const { return static_cast<bool>(_callbackFunc); }

 private:
  AlertType _alertPanelType = AlertType::SimpleMessage;
  std::string _alertTips;
  std::string _alertYesBtnText;
  std::string _alertNoBtnText;
  bool _cancelAsNo = false;
  Callback _callbackFunc;
  TipsPivot _tipsPivot = TipsPivot::Center;
};

}  // namespace mc
