#pragma once
// The alert dialog: shows the alert manager's stored request in one of three layouts (a message
// that closes itself after 3 s, a message with one button, a yes/no choice) and answers it with
// the button that closed it.
#include "engine/scene/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/TimerEvent.h"
#include "game/ui/AlertType.h"
#include "game/ui/BasePanel.h"
#include "game/ui/SimpleUiClick.h"

namespace mc {

class AleartPanel : public BasePanel {
 public:
  static constexpr float MESSAGE_SECONDS = 3.f;

  eng::Ref<eng::SceneObject> messagePanel;
  eng::Ref<eng::Text> labMessage;
  eng::Ref<eng::SceneObject> hintPanel;
  eng::Ref<eng::Text> labHint;
  eng::Ref<eng::Button> btnYesHint;
  eng::Ref<eng::Text> labYesHint;
  eng::Ref<eng::SceneObject> choicePanel;
  eng::Ref<eng::Text> labChoice;
  eng::Ref<eng::Button> btnNoChoice;
  eng::Ref<eng::Text> labNoChoice;
  eng::Ref<eng::Button> btnYesChoice;
  eng::Ref<eng::Text> labYesChoice;

  static void Reflect(eng::TypeBuilder<AleartPanel>& b) {
    b.Field("messagePanel", &AleartPanel::messagePanel)
        .Field("labMessage", &AleartPanel::labMessage)
        .Field("hintPanel", &AleartPanel::hintPanel)
        .Field("labHint", &AleartPanel::labHint)
        .Field("btnYesHint", &AleartPanel::btnYesHint)
        .Field("labYesHint", &AleartPanel::labYesHint)
        .Field("choicePanel", &AleartPanel::choicePanel)
        .Field("labChoice", &AleartPanel::labChoice)
        .Field("btnNoChoice", &AleartPanel::btnNoChoice)
        .Field("labNoChoice", &AleartPanel::labNoChoice)
        .Field("btnYesChoice", &AleartPanel::btnYesChoice)
        .Field("labYesChoice", &AleartPanel::labYesChoice);
  }

  // Raised after every close, before the request is answered.
  eng::Event<> CloseBackEvent;

  void SetPanelInfo(AlertType type, const std::string& tips, const std::string& yesText, const std::string& noText);
  void OnYesClick();
  void OnNoClick();
  void OnCancelClick();
  // The back key answers the alert as a click beside it would, whatever its back-click flag: the
  // alert goes, and the flag decides whether its callback hears a "no" or nothing.
  bool OnBackKey() override;
  void OnTimeOut();
  void ClearTimer();
  void HideAlearSubPanel();
  AlertClickType ClickType() const { return _clickType; }

  void OnCreate() override;
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnPanelStartClose() override;
  void OnPanelCloseFinish() override;

 private:
  void CloseWith(AlertClickType type);

  bool bound_ = false;
  // Timer events are pooled: the id tells whether the object still is our timer.
  TimerEvent* _timer = nullptr;
  int _timerId = 0;
  AlertClickType _clickType = AlertClickType::Cancel;
  eng::Ref<SimpleUiClick> _uiClick;
};

}  // namespace mc
