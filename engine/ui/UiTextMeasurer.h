#pragma once
// How UI layout learns the size of a text. The renderer's font library answers it in a real
// run; EstimateTextMeasurer stands in when there is none (tests, a missing font).
#include <string_view>

#include "engine/scene/Mathf.h"

namespace eng {

class UiTextMeasurer {
 public:
  virtual ~UiTextMeasurer() = default;
  // Width and height of utf8 at fontSize (canvas units); wrapWidth > 0 breaks lines to fit it.
  virtual Vec2 Measure(std::string_view utf8, float fontSize, float wrapWidth) = 0;
};

// Half an em per ASCII character, one em per other character, lines 1.2 em apart; wrapping
// breaks at spaces and between non-ASCII characters (CJK text has no spaces).
class EstimateTextMeasurer : public UiTextMeasurer {
 public:
  Vec2 Measure(std::string_view utf8, float fontSize, float wrapWidth) override;
  static EstimateTextMeasurer& Shared();
};

}  // namespace eng
