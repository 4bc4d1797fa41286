#pragma once
// The UTF-8 stepping UI text needs: counting characters for limits, removing the last one for
// backspace, and cleaning typed text. Malformed bytes are dropped, never passed on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::utf8 {

// Length of the well-formed sequence starting at s[i], or 0 when it is malformed.
std::size_t SequenceLength(std::string_view s, std::size_t i);
// Decodes the character at s[i] and advances i; a malformed byte reads as U+FFFD and advances one.
std::uint32_t Next(std::string_view s, std::size_t& i);
std::size_t CountChars(std::string_view s);
// Removes the last character; false when s was empty.
bool PopBack(std::string& s);
// Keeps at most maxChars characters.
void Truncate(std::string& s, std::size_t maxChars);

}  // namespace eng::utf8
