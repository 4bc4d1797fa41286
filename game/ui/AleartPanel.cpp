/*
 * Shows the request held by the alert manager and reports which answer closed it. Opening reads
 * the request and fills one of three sub-panels; a button, a background click, the back key or the
 * timeout then records a click type and closes the panel through openClose. The answer goes out
 * when the close has finished, so _clickType has to carry it across the closing.
 */
#include "game/ui/AleartPanel.h"

#include "engine/scene/SceneObject.h"
#include "game/core/LogUtils.h"
#include "game/core/TimerEventMgr.h"
#include "game/core/Texts.h"
#include "game/ui/AlertManager.h"

namespace mc {

void AleartPanel::OnCreate() {
  BasePanel::OnCreate();
  // All or nothing: one missing binding leaves bound_ false, so no button is subscribed and
  // SetPanelInfo does nothing.
  if (!messagePanel || !labMessage || !hintPanel || !labHint || !btnYesHint || !labYesHint || !choicePanel ||
      !labChoice || !btnNoChoice || !labNoChoice || !btnYesChoice || !labYesChoice) {
    LogUtils::LogWarning("AlertPanel something bind error!!");
    return;
  }
  bound_ = true;
  btnYesHint->onClick.Subscribe(this, [this] { OnYesClick(); });
  btnYesChoice->onClick.Subscribe(this, [this] { OnYesClick(); });
  btnNoChoice->onClick.Subscribe(this, [this] { OnNoClick(); });
  HideAlearSubPanel();
  // On a background object of its own, so a click on the dialog box is no background click.
  _uiClick = gameObject()->GetComponentInChildren<SimpleUiClick>(true);
  if (_uiClick) _uiClick->OnClick.Subscribe(this, [this](eng::PointerEventData&) { OnCancelClick(); });
}

void AleartPanel::OnDestroyed() {
  ClearTimer();
  if (btnYesHint) btnYesHint->onClick.Unsubscribe(this);
  if (btnYesChoice) btnYesChoice->onClick.Unsubscribe(this);
  if (btnNoChoice) btnNoChoice->onClick.Unsubscribe(this);
  if (_uiClick) _uiClick->OnClick.Unsubscribe(this);
  BasePanel::OnDestroyed();
}

void AleartPanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  AlertManager* am = AlertManager::Instance();
  if (!am) return;
  SetPanelInfo(am->AlertPanelType(), am->AlertTips(), am->AlertYesBtnText(), am->AlertNoBtnText());
}

void AleartPanel::SetPanelInfo(AlertType type, const std::string& tips, const std::string& yesText,
                               const std::string& noText) {
  if (!bound_) return;
  HideAlearSubPanel();
  switch (type) {
    // A pop-up tip has no layout of its own; it reads as a message.
    case AlertType::PopUp:
    case AlertType::SimpleMessage: {
      labMessage->text = tips;
      messagePanel->SetActive(true);
      // Drops the timer of an earlier message, which would otherwise close this one too soon.
      ClearTimer();
      // The timer may fire after the panel is gone, so its callback tests this handle before using
      // it.
      eng::Ref<AleartPanel> self(this);
      TimerEventMgr* timers = TimerEventMgr::Instance();
      if (!timers) break;  // shutting down: the message stays until the panel goes
      _timer = timers->Add(
          MESSAGE_SECONDS,
          [self] {
            if (self) self->OnTimeOut();
          },
          TimeType::Scaled);
      _timerId = _timer ? _timer->Id() : 0;
      // The answer reported if the panel is closed other than through CloseWith. A message counts
      // as No, just as its timeout does; the other layouts preset Yes and Cancel.
      _clickType = AlertClickType::No;
      break;
    }
    case AlertType::YesMessage:
      labHint->text = tips;
      // Without a yes text the button reads as the table's "OK" (the authored "确定" in Chinese).
      labYesHint->text = yesText.empty() ? Texts::Get("alert.ok") : yesText;
      hintPanel->SetActive(true);
      _clickType = AlertClickType::Yes;
      break;
    case AlertType::YesOrNoMessage:
      labChoice->text = tips;
      labYesChoice->text = yesText.empty() ? Texts::Get("alert.ok") : yesText;
      labNoChoice->text = noText.empty() ? Texts::Get("alert.cancel") : noText;
      choicePanel->SetActive(true);
      _clickType = AlertClickType::Cancel;
      break;
  }
}

void AleartPanel::CloseWith(AlertClickType type) {
  // Stored before ClosePanel, because OnPanelCloseFinish reads it to answer the request.
  _clickType = type;
  HideAlearSubPanel();
  if (openClose) openClose->ClosePanel();
}

void AleartPanel::OnYesClick() { CloseWith(AlertClickType::Yes); }
void AleartPanel::OnNoClick() { CloseWith(AlertClickType::No); }

void AleartPanel::OnCancelClick() {
  AlertManager* am = AlertManager::RawInstance();
  // When the request does not allow back clicks, a click on the background leaves the alert open.
  if (am && am->BackCanClick()) CloseWith(AlertClickType::Cancel);
}

bool AleartPanel::OnBackKey() {
  if (!openClose || !openClose->IsOpen) return false;
  CloseWith(AlertClickType::Cancel);
  return true;
}

void AleartPanel::OnTimeOut() {
  ClearTimer();
  OnNoClick();
}

void AleartPanel::ClearTimer() {
  // The pooled object may serve someone else by now: if _timerId is 7 and the object's id is 9, it
  // is left running.
  if (_timer && _timer->Id() == _timerId && _timer->IsActive()) _timer->Cancel();
  _timer = nullptr;
  _timerId = 0;
}

void AleartPanel::HideAlearSubPanel() {
  if (messagePanel) messagePanel->SetActive(false);
  if (hintPanel) hintPanel->SetActive(false);
  if (choicePanel) choicePanel->SetActive(false);
}

// Stops the countdown as soon as closing begins, so a late timeout cannot replace the answer
// already chosen.
void AleartPanel::OnPanelStartClose() { ClearTimer(); }

void AleartPanel::OnPanelCloseFinish() {
  CloseBackEvent.Raise();
  if (AlertManager* am = AlertManager::Instance()) am->ExecuteCallback(_clickType);
}

}  // namespace mc
