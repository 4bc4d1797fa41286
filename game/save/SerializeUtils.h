#pragma once
// Byte-level primitives of the save database payload. Every multi-byte integer is written most
// significant byte first; a string is a 32-bit byte count followed by its UTF-8 bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/ByteStream.h"

namespace mc {

class SerializeUtils {
 public:
  static void WriteInt(ByteStream& stream, std::int32_t value);
  static void WriteLong(ByteStream& stream, std::int64_t value);
  static void WriteShort(ByteStream& stream, std::int16_t value);
  static void WriteByte(ByteStream& stream, std::uint8_t value);
  // Writes the low 8 bits.
  static void WriteByte(ByteStream& stream, int value);
  static void WriteBytes(ByteStream& stream, std::span<const std::uint8_t> value);
  static void WriteString(ByteStream& stream, std::string_view value);
  // An absent string is written as an empty one (count 0).
  static void WriteString(ByteStream& stream, const char* value);

  static std::int32_t ReadInt(ByteStream& stream);
  static std::int64_t ReadLong(ByteStream& stream);
  static std::int16_t ReadShort(ByteStream& stream);
  static std::uint8_t ReadByte(ByteStream& stream);
  // Length-prefixed bytes; a negative or over-long count fails the stream and yields nothing.
  static std::vector<std::uint8_t> ReadBytes(ByteStream& stream);
  static std::vector<std::uint8_t> ReadBytes(ByteStream& stream, int length);
  static std::string ReadString(ByteStream& stream);

  // Interprets the first four bytes as a big-endian int. Reverses the whole buffer in place
  // first, which saved files rely on; a buffer shorter than four bytes reads as 0.
  static std::int32_t ReadInt(std::span<std::uint8_t> buffer);
};

}  // namespace mc
