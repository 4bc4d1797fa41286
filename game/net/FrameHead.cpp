/*
 * Converts signed 32-bit values to and from four bytes by shifts, so the result does not depend on
 * the machine's byte order.
 */
#include "game/net/FrameHead.h"

namespace mc {

void FrameHead::PutInt32(std::uint8_t* out, std::int32_t value) {
  // Unsigned for the shifts: 258 becomes 0, 0, 1, 2 and -1 becomes four 255s.
  const auto v = static_cast<std::uint32_t>(value);
  out[0] = static_cast<std::uint8_t>(v >> 24);
  out[1] = static_cast<std::uint8_t>(v >> 16);
  out[2] = static_cast<std::uint8_t>(v >> 8);
  out[3] = static_cast<std::uint8_t>(v);
}

std::int32_t FrameHead::GetInt32(const std::uint8_t* in) {
  return static_cast<std::int32_t>((std::uint32_t{in[0]} << 24) | (std::uint32_t{in[1]} << 16) |
                                   (std::uint32_t{in[2]} << 8) | std::uint32_t{in[3]});
}

}  // namespace mc
