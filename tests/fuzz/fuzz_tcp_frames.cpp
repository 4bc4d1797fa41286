// A received TCP byte stream cut into frames by the connection's rules: each head is checked as
// the connection checks it, and each accepted body is read through a message stream the way a
// consumer would (the id, then data in pieces, with seeks). Any bytes must be refused or read
// without touching memory outside the frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/net/FrameHead.h"
#include "game/net/MessageStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  std::vector<std::uint8_t> piece;
  while (size - at >= static_cast<std::size_t>(mc::FrameHead::kLengthSize)) {
    const std::int32_t n = mc::FrameHead::GetInt32(data + at);
    at += mc::FrameHead::kLengthSize;
    if (!mc::FrameHead::ReceivableLength(n)) return 0;  // the connection drops here
    const std::size_t body = static_cast<std::size_t>(n) + 4;
    if (size - at < body) return 0;  // the rest has not arrived
    mc::MessageStream stream(std::span<const std::uint8_t>(data + at, body));
    stream.ReadInt32();
    // Piece sizes and seeks come from the data itself, so the fuzzer steers them.
    while (stream.Remaining() > 0) {
      const int before = stream.Position();
      const std::size_t want = 1 + stream.Data()[static_cast<std::size_t>(before)] % 17;
      piece.resize(want);
      const int got = stream.Read(piece);
      if (got <= 0 || static_cast<std::size_t>(got) > want || stream.Position() != before + got) std::abort();
      if (stream.Position() > stream.Length()) std::abort();
      if (got == 3) stream.SetPosition(static_cast<int>(piece[0]) - 64);
      if (stream.Position() <= before && got != 3) std::abort();
      if (stream.Position() <= before) break;  // a seek backwards: done with this frame
    }
    stream.SetPosition(stream.Length() + 5);
    if (stream.ReadInt32() != 0 || stream.Remaining() != 0) std::abort();
    at += body;
  }
  return 0;
}
