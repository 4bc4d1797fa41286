/*
 * Looks up the label beside it once, fills it, and refills it on each Texts change until
 * destroyed; an empty key leaves the label's own text alone.
 */
#include "game/ui/LocalizedText.h"

#include "game/core/LogUtils.h"
#include "game/core/Texts.h"

namespace mc {

void LocalizedText::OnCreate() {
  label_ = GetComponent<eng::Text>();
  if (!label_) {
    LogUtils::LogWarningFormat("LocalizedText on {0}: no Text beside it", gameObject()->name);
    return;
  }
  Apply();
  Texts::Changed().Subscribe(this, [this] { Apply(); });
}

void LocalizedText::OnDestroyed() { Texts::Changed().Unsubscribe(this); }

void LocalizedText::Apply() {
  if (label_ && !key.empty()) label_->text = Texts::Get(key);
}

}  // namespace mc
