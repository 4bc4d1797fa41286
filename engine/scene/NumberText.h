#pragma once
// Numbers to text and back without the floating-point <charconv> overloads, which not every
// standard library the game builds with has (the web build's does not). Every build goes
// through these, so a number reads and prints the same on the desktop and in the browser.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The shortest text that reads back as the same value, in the form std::to_chars writes
// without a format: fixed or scientific, whichever is shorter, fixed on a tie
// ("0.2", "100", "1e+10", "1.5e-05"). NaN and infinities are "nan", "inf", "-inf".
std::string ShortestText(double v);
std::string ShortestText(float v);

// Reads a whole decimal number in the form std::from_chars takes: an optional '-', digits with
// an optional point, an optional exponent; "inf", "infinity" and "nan" in any case. No leading
// space or '+', no hexadecimal, nothing after the number. nullopt when the text is not such a
// number or its value is out of the type's range.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace eng
