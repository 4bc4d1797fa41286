#pragma once
// A label whose text carries the small tag set of RichTextParser (colour, size, bold). The tags
// are parsed once per change of the text, not every frame.
#include <vector>

#include "engine/ui/RichTextParser.h"
#include "engine/ui/Text.h"

namespace eng {

class RichText : public Text {
 public:
  static void Reflect(TypeBuilder<RichText>& b) { b.Base<Text>(); }
  void Emit(UiEmitContext& ctx) const override;

  // The text without its tags.
  const std::string& PlainText() const;
  const std::vector<RichTextSpan>& Spans() const;

 private:
  void Parse() const;
  mutable std::string parsedFrom_, plain_;
  mutable RichTextStyle parsedBase_;
  mutable bool parsed_ = false;
  mutable std::vector<RichTextSpan> spans_;
};

}  // namespace eng
