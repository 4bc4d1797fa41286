/*
 * Turns integers, byte runs and strings into payload bytes and back. The 16, 32 and 64-bit calls
 * share two templates that fix the byte order by shifting, so the result does not depend on the
 * machine's own order. The bytes carry no type marks, so reads must follow the order and widths of
 * the writes.
 */
#include "game/save/SerializeUtils.h"

#include <algorithm>
#include <cstring>

namespace mc {
namespace {

// Shifts the highest byte out first: for a 32-bit 0x01020304 the shifts are 24, 16, 8 and 0,
// giving 01 02 03 04. Callers cast to an unsigned type beforehand, so -1 goes out as FF FF FF FF.
template <class U>
void WriteBigEndian(ByteStream& stream, U v) {
  std::uint8_t buf[sizeof(U)];
  for (std::size_t i = 0; i < sizeof(U); ++i)
    buf[i] = static_cast<std::uint8_t>(v >> (8 * (sizeof(U) - 1 - i)));
  stream.Write(buf, sizeof(U));
}

template <class U>
U ReadBigEndian(ByteStream& stream) {
  std::uint8_t buf[sizeof(U)];
  stream.Read(buf, sizeof(U));
  U v = 0;
  // Each step moves the earlier bytes up and adds one below, so 01 then 02 gives 0x0102. The cast
  // narrows the int that a 16-bit value is promoted to.
  for (std::size_t i = 0; i < sizeof(U); ++i) v = static_cast<U>((v << 8) | buf[i]);
  return v;
}

// Validates a length prefix against what the stream still holds, so a damaged count cannot
// ask for gigabytes.
bool CheckLength(ByteStream& stream, std::int64_t length) {
  // The sign is tested before the cast, which would turn a negative count into a huge one. A count
  // equal to what remains passes.
  if (length < 0 || static_cast<std::uint64_t>(length) > stream.Remaining()) {
    stream.MarkFailed();
    return false;
  }
  return true;
}

}  // namespace

void SerializeUtils::WriteInt(ByteStream& stream, std::int32_t value) {
  WriteBigEndian(stream, static_cast<std::uint32_t>(value));
}
void SerializeUtils::WriteLong(ByteStream& stream, std::int64_t value) {
  WriteBigEndian(stream, static_cast<std::uint64_t>(value));
}
void SerializeUtils::WriteShort(ByteStream& stream, std::int16_t value) {
  WriteBigEndian(stream, static_cast<std::uint16_t>(value));
}
void SerializeUtils::WriteByte(ByteStream& stream, std::uint8_t value) { stream.Write(value); }
void SerializeUtils::WriteByte(ByteStream& stream, int value) {
  // 300 is stored as 44 and -1 as 255.
  stream.Write(static_cast<std::uint8_t>(value & 0xFF));
}

void SerializeUtils::WriteBytes(ByteStream& stream, std::span<const std::uint8_t> value) {
  WriteInt(stream, static_cast<std::int32_t>(value.size()));
  stream.Write(value.data(), value.size());
}

void SerializeUtils::WriteString(ByteStream& stream, std::string_view value) {
  WriteInt(stream, static_cast<std::int32_t>(value.size()));
  stream.Write(reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
}

void SerializeUtils::WriteString(ByteStream& stream, const char* value) {
  // Building a string_view from a null pointer is undefined, hence the test.
  WriteString(stream, value ? std::string_view(value) : std::string_view());
}

std::int32_t SerializeUtils::ReadInt(ByteStream& stream) {
  return static_cast<std::int32_t>(ReadBigEndian<std::uint32_t>(stream));
}
std::int64_t SerializeUtils::ReadLong(ByteStream& stream) {
  return static_cast<std::int64_t>(ReadBigEndian<std::uint64_t>(stream));
}
std::int16_t SerializeUtils::ReadShort(ByteStream& stream) {
  return static_cast<std::int16_t>(ReadBigEndian<std::uint16_t>(stream));
}
std::uint8_t SerializeUtils::ReadByte(ByteStream& stream) {
  std::uint8_t b = 0;
  stream.Read(&b, 1);
  return b;
}

std::vector<std::uint8_t> SerializeUtils::ReadBytes(ByteStream& stream) {
  return ReadBytes(stream, ReadInt(stream));
}

std::vector<std::uint8_t> SerializeUtils::ReadBytes(ByteStream& stream, int length) {
  if (!CheckLength(stream, length)) return {};
  std::vector<std::uint8_t> out(static_cast<std::size_t>(length));
  stream.Read(out.data(), out.size());
  return out;
}

std::string SerializeUtils::ReadString(ByteStream& stream) {
  const std::int32_t length = ReadInt(stream);
  // A refused count and a stored empty string both return empty; the refusal also marks the stream
  // failed.
  if (!CheckLength(stream, length)) return {};
  std::string out(static_cast<std::size_t>(length), '\0');
  stream.Read(reinterpret_cast<std::uint8_t*>(out.data()), out.size());
  return out;
}

std::int32_t SerializeUtils::ReadInt(std::span<std::uint8_t> buffer) {
  // The buffer stays reversed for the caller, even when it is too short. The four bytes 00 00 01
  // 02 read as 258, but a second call on them reads 0x02010000.
  std::reverse(buffer.begin(), buffer.end());
  if (buffer.size() < 4) return 0;
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | buffer[static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(v);
}

}  // namespace mc
