/*
 * Builds display text from a format string in one pass: literal characters are copied, and each
 * numbered placeholder picks an argument, which appends itself using the pattern after the colon.
 * The pattern's first character selects a helper for fixed, percent, grouped, zero-padded or
 * integer text; with no pattern, a number takes its shortest round-trip form. All helpers append
 * to the caller's string, so a result grows in place from left to right.
 */
#include "engine/scene/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/scene/NumberText.h"

namespace eng {
namespace {

void AppendFixed(std::string& out, double v, int decimals) {
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  if (n > 0) out.append(buf, static_cast<std::size_t>(n));
}

// Custom pattern of zeros ("00", "000.0"): minimum integer digits and fixed decimals.
void AppendZeroPattern(std::string& out, double v, std::string_view pattern) {
  // For "000.0" this gives 3 integer digits and 1 decimal, so the width is 3 + 1 + 1 = 5 and 7.5
  // becomes "007.5".
  auto dot = pattern.find('.');
  int intDigits = static_cast<int>(dot == std::string_view::npos ? pattern.size() : dot);
  int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
  char buf[64];
  int width = intDigits + (decimals > 0 ? decimals + 1 : 0);
  // printf counts the minus sign in the width; the extra column keeps the digit count, so -7.5
  // becomes "-007.5".
  if (v < 0) ++width;
  int n = std::snprintf(buf, sizeof buf, "%0*.*f", width, decimals, v);
  if (n > 0) out.append(buf, static_cast<std::size_t>(n));
}

bool IsZeroPattern(std::string_view pattern) {
  if (pattern.empty()) return false;
  for (char c : pattern)
    if (c != '0' && c != '.') return false;
  return pattern.front() == '0';
}

// Reads the number after the pattern letter: "F3" gives 3, while a bare "F" or a letter followed
// by no number gives the fallback.
int PatternDigits(std::string_view pattern, int fallback) {
  if (pattern.size() < 2) return fallback;
  int v = 0;
  auto r = std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), v);
  return r.ec == std::errc() ? v : fallback;
}

void AppendShortest(std::string& out, double v, bool single) {
  if (std::isnan(v)) { out += "NaN"; return; }
  if (std::isinf(v)) { out += v > 0 ? "Infinity" : "-Infinity"; return; }
  // A float arrives widened to double, so it is narrowed again first; otherwise 0.2f would show
  // the extra digits of its double value.
  const std::string s = single ? ShortestText(static_cast<float>(v)) : ShortestText(v);
  // The shortest form is written "1e-05"; the game's texts use the "1E-05" form.
  for (char c : s) out += (c == 'e') ? 'E' : c;
}

void AppendGrouped(std::string& out, double v, int decimals) {
  std::string tmp;
  AppendFixed(tmp, std::fabs(v), decimals);
  auto dot = tmp.find('.');
  std::string intPart = tmp.substr(0, dot);
  // The sign is decided on the rounded text: -0.001 with two decimals reads "0.00", not "-0.00".
  if (v < 0 && tmp.find_first_not_of("0.") != std::string::npos) out += '-';
  for (std::size_t i = 0; i < intPart.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: "1234567" gets one before the 2
    // and one before the 5.
    if (i > 0 && (intPart.size() - i) % 3 == 0) out += ',';
    out += intPart[i];
  }
  if (dot != std::string::npos) out += tmp.substr(dot);
}

}  // namespace

std::string FloatToShortest(float v) {
  std::string out;
  AppendShortest(out, v, true);
  return out;
}

void FormatArg::AppendTo(std::string& out, std::string_view pattern) const {
  // Text and booleans ignore the pattern.
  if (kind_ == Kind::Text) { out += s_; return; }
  if (kind_ == Kind::Bool) { out += i_ ? "True" : "False"; return; }
  const bool isInt = kind_ == Kind::Int;
  const double v = isInt ? static_cast<double>(i_) : d_;
  if (pattern.empty()) {
    if (isInt) out += std::to_string(i_);
    else AppendShortest(out, v, kind_ == Kind::Float);
    return;
  }
  // Must come before the switch, which looks only at the first character and would send "00" to
  // the default case.
  if (IsZeroPattern(pattern)) { AppendZeroPattern(out, v, pattern); return; }
  switch (pattern.front()) {
    case 'F': case 'f': AppendFixed(out, v, PatternDigits(pattern, 2)); return;
    // The value is a fraction: 0.256 with "P1" becomes "25.6%".
    case 'P': case 'p': AppendFixed(out, v * 100.0, PatternDigits(pattern, 2)); out += '%'; return;
    case 'N': case 'n': AppendGrouped(out, v, PatternDigits(pattern, 2)); return;
    case 'D': case 'd': {
      char buf[64];
      int n = std::snprintf(buf, sizeof buf, "%0*lld", PatternDigits(pattern, 1), static_cast<long long>(v));
      if (n > 0) out.append(buf, static_cast<std::size_t>(n));
      return;
    }
    // An unrecognised pattern letter formats the value as if no pattern were given.
    default:
      if (isInt) out += std::to_string(i_);
      else AppendShortest(out, v, kind_ == Kind::Float);
  }
}

std::string FormatArgs(std::string_view fmt, const FormatArg* args, std::size_t count) {
  std::string out;
  out.reserve(fmt.size() + 16 * count);
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    if (c == '{') {
      if (i + 1 < fmt.size() && fmt[i + 1] == '{') { out += '{'; ++i; continue; }
      auto close = fmt.find('}', i);
      // With no closing brace, the rest of the string is copied as it stands and the scan ends.
      if (close == std::string_view::npos) { out += fmt.substr(i); break; }
      std::string_view inner = fmt.substr(i + 1, close - i - 1);
      std::string_view pattern;
      if (auto colon = inner.find(':'); colon != std::string_view::npos) {
        pattern = inner.substr(colon + 1);
        inner = inner.substr(0, colon);
      }
      std::size_t index = 0;
      // The index is unsigned, so empty, non-numeric and negative text all fail here.
      auto r = std::from_chars(inner.data(), inner.data() + inner.size(), index);
      if (r.ec != std::errc() || index >= count) {
        // An unknown placeholder stays visible rather than vanishing from the text.
        out += fmt.substr(i, close - i + 1);
      } else {
        args[index].AppendTo(out, pattern);
      }
      // The loop's own increment then steps past the closing brace.
      i = close;
    } else if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
      out += '}';
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace eng
