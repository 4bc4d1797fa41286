/*
 * Splits tagged text into plain text and styled byte ranges in one left-to-right pass. Open
 * colours and sizes sit on separate stacks and bold is a depth count, so a run's style is the base
 * overridden by the innermost open tag of each kind. Each kind closes on its own, so tags of
 * different kinds may overlap without nesting properly.
 */
#include "engine/ui/RichTextParser.h"

#include <optional>

#include "engine/scene/NumberText.h"

namespace eng {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Six digits leave alpha at 1, eight set it: #FF8000 gives 1, 128/255, 0, 1. out is written only
// on success.
bool ParseColor(std::string_view v, Vec4& out) {
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  float ch[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < (v.size() - 1) / 2; ++i) {
    const int hi = HexDigit(v[1 + 2 * i]), lo = HexDigit(v[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

bool ParseSize(std::string_view v, float& out) {
  const std::optional<float> f = ParseFloat(v);
  // The negated comparison refuses NaN along with zero and negatives; 1000 itself is accepted.
  if (!f || !(*f > 0) || *f > 1000) return false;
  out = *f;
  return true;
}

}  // namespace

void RichTextParser::Parse(std::string_view src, const RichTextStyle& base, std::string& plain,
                           std::vector<RichTextSpan>& spans) {
  // src must not view plain's own storage, which is emptied here before src is read.
  plain.clear();
  spans.clear();
  std::vector<Vec4> colors;
  std::vector<float> sizes;
  int bold = 0;
  auto current = [&] {
    RichTextStyle s = base;
    if (!colors.empty()) s.color = colors.back();
    if (!sizes.empty()) s.fontSize = sizes.back();
    s.bold = base.bold || bold > 0;
    return s;
  };
  auto append = [&](std::string_view text) {
    const RichTextStyle s = current();
    const auto start = static_cast<std::uint32_t>(plain.size());
    plain.append(text);
    if (s == base) return;
    // A literal '<' splits a run: bold a<c arrives as three pieces, joined here into one span of
    // length 3.
    if (!spans.empty() && spans.back().style == s && spans.back().start + spans.back().length == start)
      spans.back().length += static_cast<std::uint32_t>(text.size());
    else
      spans.push_back({start, static_cast<std::uint32_t>(text.size()), s});
  };
  // Applies a tag's body; false when it is not one of ours (it then stays as text).
  auto applyTag = [&](std::string_view tag) {
    if (tag == "b") return ++bold, true;
    if (tag == "/b") return bold > 0 ? (--bold, true) : false;
    if (tag == "/color") return colors.empty() ? false : (colors.pop_back(), true);
    if (tag == "/size") return sizes.empty() ? false : (sizes.pop_back(), true);
    Vec4 c;
    if (tag.starts_with("color=") && ParseColor(tag.substr(6), c)) return colors.push_back(c), true;
    float f;
    if (tag.starts_with("size=") && ParseSize(tag.substr(5), f)) return sizes.push_back(f), true;
    return false;
  };
  std::size_t i = 0;
  while (i < src.size()) {
    const std::size_t open = src.find('<', i);
    if (open == std::string_view::npos) {
      append(src.substr(i));
      break;
    }
    if (open > i) append(src.substr(i, open - i));
    // Stopping at another '<' too keeps a stray one from swallowing a real tag that follows it.
    const std::size_t close = src.find_first_of("<>", open + 1);
    if (close != std::string_view::npos && src[close] == '>' &&
        applyTag(src.substr(open + 1, close - open - 1))) {
      i = close + 1;
    } else {
      append(src.substr(open, 1));
      i = open + 1;
    }
  }
}

}  // namespace eng
