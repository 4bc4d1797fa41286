#include "engine/scene/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace eng {
namespace {

// Significant digits and decimal exponent of the shortest round-trip form: value = 0.d1d2... ×
// 10^(exp10 + 1), that is d1.d2... × 10^exp10. printf's "%.*e" rounds correctly, and the first
// precision whose text reads back exactly is the shortest one.
template <typename T>
void ShortestDigits(T v, std::string& digits, int& exp10) {
  constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
  char buf[64];
  for (int p = 1; p <= kMaxDigits; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
    T back;
    if constexpr (sizeof(T) == sizeof(float)) back = std::strtof(buf, nullptr);
    else back = std::strtod(buf, nullptr);
    if (back == v || p == kMaxDigits) break;
  }
  // buf is "d.ddde±XX" (or "de±XX" for one digit).
  digits.clear();
  const char* c = buf;
  for (; *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') digits += *c;
  exp10 = std::atoi(c + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string Scientific(const std::string& digits, int exp10) {
  std::string s(1, digits[0]);
  if (digits.size() > 1) s += '.' + digits.substr(1);
  char e[16];
  std::snprintf(e, sizeof e, "e%c%02d", exp10 < 0 ? '-' : '+', exp10 < 0 ? -exp10 : exp10);
  return s + e;
}

// A whole number longer than its shortest digits is written exactly: every text of that length
// reads back, and the exact one is nearest the value.
template <typename T>
std::string Fixed(T v, const std::string& digits, int exp10) {
  const int n = static_cast<int>(digits.size());
  if (exp10 < 0) return "0." + std::string(static_cast<std::size_t>(-exp10 - 1), '0') + digits;
  if (exp10 + 1 >= n) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    return buf;
  }
  return digits.substr(0, static_cast<std::size_t>(exp10 + 1)) + '.' + digits.substr(static_cast<std::size_t>(exp10 + 1));
}

template <typename T>
std::string Shortest(T v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  const std::string sign = std::signbit(v) ? "-" : "";
  if (v == 0) return sign + "0";
  std::string digits;
  int exp10 = 0;
  ShortestDigits(std::fabs(v), digits, exp10);
  std::string fixed = Fixed(std::fabs(v), digits, exp10), sci = Scientific(digits, exp10);
  return sign + (sci.size() < fixed.size() ? sci : fixed);
}

bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

// from_chars' grammar for the general format, checked before strtod sees the text: strtod
// itself would also take spaces, '+', hexadecimal and trailing text.
bool IsDecimal(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  std::string_view rest = t.substr(i);
  if (IEquals(rest, "inf") || IEquals(rest, "infinity") || IEquals(rest, "nan")) return true;
  std::size_t mantissa = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++mantissa;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++mantissa;
  }
  if (mantissa == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j, ++expDigits;
    // An exponent without digits is not part of the number, as from_chars reads it.
    if (expDigits == 0) return false;
    i = j;
  }
  return i == t.size();
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
  if (!IsDecimal(text)) return std::nullopt;
  const std::string s(text);
  errno = 0;
  T v;
  if constexpr (sizeof(T) == sizeof(float)) v = std::strtof(s.c_str(), nullptr);
  else v = std::strtod(s.c_str(), nullptr);
  // ERANGE marks overflow and underflow: from_chars refuses a value beyond the type's range and
  // one that rounds to zero, and takes a subnormal one.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return std::nullopt;
  return v;
}

}  // namespace

std::string ShortestText(double v) { return Shortest(v); }
std::string ShortestText(float v) { return Shortest(v); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }

}  // namespace eng
