#pragma once
// The 8 bytes in front of every message on the wire: N (the data length) and the message id,
// each a signed 32-bit big-endian value. Both ends check N by the same rule: a peer drops a
// frame with no data or one that does not fit its receive buffer, so neither end may send one.
#include <cstdint>

#include "game/net/NetDefine.h"

namespace mc {

struct FrameHead {
  static constexpr int kLengthSize = 4;
  static constexpr int kSize = 8;  // length and id

  static void PutInt32(std::uint8_t* out, std::int32_t value);
  static std::int32_t GetInt32(const std::uint8_t* in);

  // Whether a received length may be read: 0 < N and the id with the data fit the receive buffer.
  static bool ReceivableLength(std::int64_t n) { return n > 0 && n + 4 <= NetDefine::MAX_REVEIVE_BUFFER_LENGTH; }
  // Whether data of n bytes may be sent: not empty, and the whole frame shorter than the send limit.
  static bool SendableLength(std::int64_t n) { return n > 0 && n + kSize < NetDefine::MAX_SEND_BUFFER_LENGTH; }
};

}  // namespace mc
