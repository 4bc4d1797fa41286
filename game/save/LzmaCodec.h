#pragma once
// The compressed container of the save database: the payload length (8 bytes, little-endian),
// the 5 LZMA property bytes (lc 3, lp 0, pb 2, dictionary 4 MiB), then a raw LZMA stream with
// no end marker. liblzma's LZMA1EXT filter writes and reads such streams; the length in front
// tells the decoder where the stream stops.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mc {

class LzmaCodec {
 public:
  static constexpr std::size_t kHeaderSize = 13;
  static constexpr std::uint32_t kDictionarySize = 1u << 22;
  // A save holds one progress record of a few kilobytes. Far larger lengths, and a window
  // larger than the one a save announces, only come from a damaged or edited file; decoding
  // them would ask for gigabytes, so they are refused before anything is allocated.
  static constexpr std::size_t kMaxPayloadSize = 1u << 20;
  static constexpr std::uint32_t kMaxDictionarySize = kDictionarySize;

  // Returns false (and a reason) when the payload is over kMaxPayloadSize (it could not be read
  // back) or the encoder itself fails.
  static bool Compress(std::span<const std::uint8_t> payload, std::vector<std::uint8_t>& out,
                       std::string& error);
  // Returns false with a reason for a short header, bad properties, a length or window over the
  // caps, a stream that fails to decode or that ends before the announced length.
  static bool Decompress(std::span<const std::uint8_t> container, std::vector<std::uint8_t>& out,
                         std::string& error);
};

}  // namespace mc
