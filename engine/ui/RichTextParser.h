#pragma once
// The rich text tags labels use: <color=#RRGGBB> (or #RRGGBBAA), <size=N>, <b>, each closed by
// its </...> tag and nestable. Anything else that looks like a tag, and a closing tag with
// nothing open, stays in the text as written; a tag left open runs to the end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Mathf.h"

namespace eng {

struct RichTextStyle {
  Vec4 color{1.f};
  float fontSize = 36;
  bool bold = false;
  bool operator==(const RichTextStyle&) const = default;
};

struct RichTextSpan {
  std::uint32_t start = 0;  // byte range in the plain text
  std::uint32_t length = 0;
  RichTextStyle style;
  bool operator==(const RichTextSpan&) const = default;
};

class RichTextParser {
 public:
  // Fills plain with the text without tags and spans with the ranges whose style differs from
  // base (adjacent ranges of the same style merged).
  static void Parse(std::string_view source, const RichTextStyle& base, std::string& plain,
                    std::vector<RichTextSpan>& spans);
};

}  // namespace eng
