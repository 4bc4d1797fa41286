/*
 * Listens to the level manager from creation to destruction and, on each level start, asks the UI
 * manager to open activePanel; the pre-start event has an empty handler.
 */
#include "game/screens/BluePrint.h"

#include "game/core/LevelManager.h"
#include "game/ui/UIManager.h"

namespace mc {

void BluePrint::OnCreate() {
  if (LevelManager* lm = LevelManager::Instance()) {
    lm->LevelPreStartEvent.Subscribe(this, [this] { OnLevelPreStart(); });
    lm->LevelStartEvent.Subscribe(this, [this] { OnLevelStart(); });
  }
}

void BluePrint::OnDestroyed() {
  if (LevelManager* lm = LevelManager::RawInstance()) {
    lm->LevelPreStartEvent.Unsubscribe(this);
    lm->LevelStartEvent.Unsubscribe(this);
  }
}

void BluePrint::OnLevelStart() {
  if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(activePanel);
}

}  // namespace mc
