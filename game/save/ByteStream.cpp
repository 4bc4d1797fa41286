/*
 * Clamps each read to the bytes left, so the cursor stops at the end and later reads yield only
 * zeros.
 */
#include "game/save/ByteStream.h"

#include <algorithm>
#include <cstring>

namespace mc {

bool ByteStream::Read(std::uint8_t* out, std::size_t count) {
  const std::size_t n = std::min(count, Remaining());
  if (n > 0) std::memcpy(out, bytes_.data() + pos_, n);
  pos_ += n;
  if (n < count) {
    std::memset(out + n, 0, count - n);
    failed_ = true;
    return false;
  }
  return true;
}

}  // namespace mc
