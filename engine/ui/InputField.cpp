/*
 * Edits a UTF-8 string while focused and mirrors it into the label and placeholder. Typing,
 * backspace and SetText run SyncDisplay before raising onValueChanged, so listeners see the
 * display already updated. Focus starts in OnSelect and ends in OnDeselect, which raises
 * onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/Utf8.h"

namespace eng {

void InputField::Reflect(TypeBuilder<InputField>& b) {
  b.Base<Selectable>()
      .Field("text", &InputField::text)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder);
}

void InputField::SetTextWithoutNotify(std::string_view s) {
  text.assign(s);
  if (characterLimit > 0) utf8::Truncate(text, static_cast<std::size_t>(characterLimit));
  SyncDisplay();
}

void InputField::SetText(std::string_view s) {
  const std::string before = text;
  SetTextWithoutNotify(s);
  // Compared after truncation, so text cut back to its old value raises nothing.
  if (text != before) onValueChanged.Raise(text);
}

void InputField::OnSelect() { focused_ = IsInteractable(); }

void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared before the event, so a second call, such as the one from OnDisable, raises nothing.
  focused_ = false;
  onEndEdit.Raise(text);
}

void InputField::OnTextInput(std::string_view in) {
  if (!focused_ || !IsInteractable()) return;
  std::size_t count = utf8::CountChars(text);
  const std::size_t limit =
      characterLimit > 0 ? static_cast<std::size_t>(characterLimit) : std::numeric_limits<std::size_t>::max();
  bool changed = false;
  for (std::size_t i = 0; i < in.size() && count < limit;) {
    const std::size_t n = utf8::SequenceLength(in, i);
    if (n == 0) {  // malformed byte
      ++i;
      continue;
    }
    const auto b = static_cast<unsigned char>(in[i]);
    // Multi-byte sequences are taken whole; control bytes are skipped without counting towards the
    // limit.
    if (n > 1 || (b >= 0x20 && b != 0x7F)) {
      text.append(in.substr(i, n));
      ++count;
      changed = true;
    }
    i += n;
  }
  if (!changed) return;
  SyncDisplay();
  onValueChanged.Raise(text);
}

void InputField::OnBackspace() {
  if (!focused_ || !IsInteractable() || !utf8::PopBack(text)) return;
  SyncDisplay();
  onValueChanged.Raise(text);
}

// Picks up writes made straight to the public text field, which bypass SyncDisplay.
void InputField::OnCanvasRefresh() {
  Selectable::OnCanvasRefresh();
  SyncDisplay();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  OnDeselect();
}

void InputField::SyncDisplay() {
  if (Text* t = textComponent.get(); t && t->text != text) t->text = text;
  if (Graphic* p = placeholder.get()) p->SetShownAlpha(text.empty() ? 1.f : 0.f);
}

}  // namespace eng
