#include "engine/platform/PlatformEvent.h"

namespace eng {

PlatformEvent PlatformEvent::TextOf(std::string_view utf8) {
  PlatformEvent e;
  e.type = PlatformEventType::TextInput;
  std::size_t n = utf8.size() < e.text.size() - 1 ? utf8.size() : e.text.size() - 1;
  // Back up over continuation bytes so a cut never leaves half a character.
  if (n < utf8.size()) {
    while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
  }
  for (std::size_t i = 0; i < n; ++i) e.text[i] = utf8[i];
  e.text[n] = '\0';
  return e;
}

}  // namespace eng
