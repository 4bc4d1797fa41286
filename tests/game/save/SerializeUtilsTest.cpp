/*
 * Checks the binary layout of values in a ByteStream and the way back. Numbers are stored most
 * significant byte first, and strings and byte arrays follow a four-byte length. Errors in reading
 * do not throw here but mark the stream as failed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/save/SerializeUtils.h"

namespace {

using mc::ByteStream;
using mc::SerializeUtils;
using Bytes = std::vector<std::uint8_t>;

struct WriteCase {
  const char* name;
  std::function<void(ByteStream&)> write;
  Bytes expected;
};

TEST(SaveSerializeUtils, WritesMostSignificantByteFirst) {
  // The length counts bytes, not characters, so one Chinese character gives 3. A null string is
  // written as length 0.
  const WriteCase cases[] = {
      {"int 1", [](ByteStream& s) { SerializeUtils::WriteInt(s, 1); }, {0, 0, 0, 1}},
      {"int -2", [](ByteStream& s) { SerializeUtils::WriteInt(s, -2); }, {0xFF, 0xFF, 0xFF, 0xFE}},
      {"short 1", [](ByteStream& s) { SerializeUtils::WriteShort(s, 1); }, {0, 1}},
      {"long",
       [](ByteStream& s) { SerializeUtils::WriteLong(s, 0x0102030405060708); },
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {"byte from int keeps low bits", [](ByteStream& s) { SerializeUtils::WriteByte(s, 0x1AB); }, {0xAB}},
      {"bytes",
       [](ByteStream& s) {
         SerializeUtils::WriteBytes(s, Bytes{9, 8});
       },
       {0, 0, 0, 2, 9, 8}},
      {"utf-8 string",
       [](ByteStream& s) { SerializeUtils::WriteString(s, "我"); },
       {0, 0, 0, 3, 0xE6, 0x88, 0x91}},
      {"null string",
       [](ByteStream& s) { SerializeUtils::WriteString(s, static_cast<const char*>(nullptr)); },
       {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    ByteStream s;
    c.write(s);
    EXPECT_EQ(c.expected, s.Bytes()) << c.name;
  }
}

TEST(SaveSerializeUtils, ReadsBackWhatWasWritten) {
  ByteStream s;
  SerializeUtils::WriteInt(s, -123456);
  SerializeUtils::WriteLong(s, -5000000000LL);
  SerializeUtils::WriteShort(s, -7);
  SerializeUtils::WriteByte(s, std::uint8_t{200});
  SerializeUtils::WriteBytes(s, Bytes{1, 2, 3});
  // The layout does not tell null from empty, so this comes back as an empty string.
  SerializeUtils::WriteString(s, static_cast<const char*>(nullptr));
  SerializeUtils::WriteString(s, "SaveData");
  SerializeUtils::WriteByte(s, 5);
  SerializeUtils::WriteByte(s, 6);

  ByteStream r(s.TakeBytes());
  EXPECT_EQ(-123456, SerializeUtils::ReadInt(r));
  EXPECT_EQ(-5000000000LL, SerializeUtils::ReadLong(r));
  EXPECT_EQ(-7, SerializeUtils::ReadShort(r));
  EXPECT_EQ(200, SerializeUtils::ReadByte(r));
  EXPECT_EQ((Bytes{1, 2, 3}), SerializeUtils::ReadBytes(r));
  EXPECT_EQ("", SerializeUtils::ReadString(r));
  EXPECT_EQ("SaveData", SerializeUtils::ReadString(r));
  // This overload takes the count from the caller and reads no length prefix, so it can pick up
  // the two bytes written singly.
  EXPECT_EQ((Bytes{5, 6}), SerializeUtils::ReadBytes(r, 2));
  EXPECT_FALSE(r.Failed());
  EXPECT_EQ(0u, r.Remaining());
}

TEST(SaveSerializeUtils, DamagedLengthsFailTheStreamInsteadOfAllocating) {
  const Bytes cases[] = {
      {0x7F, 0xFF, 0xFF, 0xFF, 'a'},  // count far beyond the data
      {0xFF, 0xFF, 0xFF, 0xFF, 'a'},  // negative count
      {0, 0, 0},                      // count itself cut short
  };
  for (const auto& bytes : cases) {
    ByteStream r(bytes);
    // A failed read also returns an empty string, so only Failed tells it from a stored empty one.
    EXPECT_EQ("", SerializeUtils::ReadString(r));
    EXPECT_TRUE(r.Failed());
  }
}

TEST(SaveSerializeUtils, ReadIntOfArrayReversesItInPlace) {
  // 0x012C is 1 * 256 + 44 = 300. The call turns the caller's buffer around, so reading the same
  // buffer again would give another number.
  Bytes buffer{0x00, 0x00, 0x01, 0x2C};
  EXPECT_EQ(300, SerializeUtils::ReadInt(std::span<std::uint8_t>(buffer)));
  EXPECT_EQ((Bytes{0x2C, 0x01, 0x00, 0x00}), buffer);
}

}  // namespace
