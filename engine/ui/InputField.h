#pragma once
// A one-line text entry. A press on it focuses it (the event system selects it); while focused,
// typed text and backspace edit it, and each change raises onValueChanged. Losing focus (a press
// elsewhere, Submit) raises onEndEdit. characterLimit counts characters, not bytes; control
// characters and malformed UTF-8 in typed text are dropped.
#include <limits>
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng {

class InputField : public Selectable {
 public:
  std::string text;
  int characterLimit = 0;    // 0: no limit
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  static void Reflect(TypeBuilder<InputField>& b);

  bool isFocused() const { return focused_; }
  // Cut to characterLimit; SetText raises onValueChanged when the text changed.
  void SetText(std::string_view s);
  void SetTextWithoutNotify(std::string_view s);

  unsigned EventMask() const override { return Selectable::EventMask() | kSelect; }
  bool WantsTextInput() const override { return focused_; }
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnBackspace() override;
  void OnCanvasRefresh() override;
  void OnDisable() override;

 private:
  void SyncDisplay();
  bool focused_ = false;
};

}  // namespace eng
