/*
 * Moves a panel between hidden and shown, raising its own event before telling the manager at each
 * stage. IsOpen changes before any handler runs, so a nested call for the same state returns at
 * once. Panels of type None take the same path without the manager.
 */
#include "game/ui/OpenClosePanel.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/UIManager.h"

namespace mc {

void OpenClosePanel::OnCreate() {
  if (type != PanelType::None) {
    if (UIManager* ui = UIManager::Instance()) ui->RegisterPanel(this);
  }
  if (initOpenAwake) Init();
}

void OpenClosePanel::OnFirstFrame() {
  // A panel opened between its creation and its first frame is left alone; Init would hide it
  // again.
  if (!IsOpen && !initOpenAwake) Init();
}

void OpenClosePanel::OnDestroyed() {
  // A panel that dies with its level (or under a destroyed parent) must not stay listed.
  if (type != PanelType::None) {
    if (UIManager* ui = UIManager::RawInstance()) ui->PanelDestroyed(this);
  }
}

void OpenClosePanel::Init() {
  if (isInitialOpened) Open();
  else gameObject()->SetActive(false);
}

void OpenClosePanel::OpenPanel(const std::any& param_) {
  if (IsOpen) return;
  IsOpen = true;
  _openFinish = false;
  PanelStartOpenEvent.Raise(param_);
  UIManager* ui = type != PanelType::None ? UIManager::RawInstance() : nullptr;
  if (ui) ui->PanelStartOpen(this);
  gameObject()->SetActive(true);
  _openFinish = true;
  PanelOpenFinishEvent.Raise();
  if (ui) ui->PanelOpenFinished(this);
}

void OpenClosePanel::ClosePanel() {
  if (!IsOpen) return;
  IsOpen = false;
  // Reset before the handlers run: if one reopens and closes the panel, the inner close sets this
  // to true and the outer one stops, so the finish events are not raised twice.
  _closeFinish = false;
  PanelStartCloseEvent.Raise();
  UIManager* ui = type != PanelType::None ? UIManager::RawInstance() : nullptr;
  if (ui) ui->PanelStartClose(this);
  // A start-close handler may have opened the panel again.
  if (IsOpen || _closeFinish) return;
  _closeFinish = true;
  gameObject()->SetActive(false);
  PanelCloseFinishEvent.Raise();
  if (ui) ui->PanelCloseFinised(this);
}

}  // namespace mc
