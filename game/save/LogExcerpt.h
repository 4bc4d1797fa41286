#pragma once
// A stored text as it may go into the log: a damaged save can hold anything (NUL bytes, escape
// sequences that drive a terminal, megabytes of noise), so only its start is shown, with every
// byte outside printable ASCII written as \xNN and the full length said when it was cut.
#include <cstddef>
#include <string>
#include <string_view>

namespace mc {

class LogExcerpt {
 public:
  static constexpr std::size_t kDefaultBytes = 200;

  static std::string Of(std::string_view text, std::size_t maxBytes = kDefaultBytes);
};

}  // namespace mc
