#pragma once
// Composite formatting with numbered placeholders: "{0}", "{1:F2}", "{0:P2}", "{0:00}".
// The texts the game logs and shows are written in this notation, so one small formatter
// serves both the log and the UI labels.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

class FormatArg {
 public:
  enum class Kind { Int, Float, Double, Bool, Text };

  FormatArg(bool v) : kind_(Kind::Bool), i_(v ? 1 : 0) {}
  FormatArg(float v) : kind_(Kind::Float), d_(v) {}
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
  FormatArg(I v) : kind_(Kind::Int), i_(static_cast<long long>(v)) {}
  template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  FormatArg(E v) : kind_(Kind::Int), i_(static_cast<long long>(v)) {}
  FormatArg(const char* v) : kind_(Kind::Text), s_(v ? v : "") {}
  FormatArg(std::string_view v) : kind_(Kind::Text), s_(v) {}
  FormatArg(const std::string& v) : kind_(Kind::Text), s_(v) {}

  // Appends the value formatted with a pattern ("", "F2", "P2", "00", "D3", "N0").
  void AppendTo(std::string& out, std::string_view pattern) const;

 private:
  Kind kind_;
  long long i_ = 0;
  double d_ = 0;
  std::string_view s_;
};

// Shortest text that reads back as the same single-precision value ("0.2", "1", "1E-05").
std::string FloatToShortest(float v);

std::string FormatArgs(std::string_view fmt, const FormatArg* args, std::size_t count);

template <class... A>
std::string Format(std::string_view fmt, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return FormatArgs(fmt, nullptr, 0);
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatArgs(fmt, list, sizeof...(A));
  }
}

}  // namespace eng
