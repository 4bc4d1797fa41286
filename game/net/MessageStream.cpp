/*
 * Moves a cursor that stays between 0 and the length, so short or repeated reads end at the last
 * byte instead of passing it.
 */
#include "game/net/MessageStream.h"

#include <algorithm>
#include <cstring>

namespace mc {

void MessageStream::SetPosition(int position) {
  pos_ = static_cast<std::size_t>(std::clamp(position, 0, Length()));
}

int MessageStream::Read(std::span<std::uint8_t> out) {
  const std::size_t n = std::min(out.size(), bytes_.size() - pos_);
  if (n > 0) std::memcpy(out.data(), bytes_.data() + pos_, n);
  pos_ += n;
  return static_cast<int>(n);
}

std::int32_t MessageStream::ReadInt32() {
  if (Remaining() < 4) {
    // Drops the partial tail. Since 0 can also be a real value, check Remaining() beforehand to
    // tell them apart.
    pos_ = bytes_.size();
    return 0;
  }
  const std::uint8_t* p = bytes_.data() + pos_;
  pos_ += 4;
  const std::uint32_t v = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
                          std::uint32_t{p[3]};
  return static_cast<std::int32_t>(v);
}

}  // namespace mc
