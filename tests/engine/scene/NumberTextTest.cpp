// The number text path is the one every build uses, the browser's included, whose standard
// library lacks the floating-point <charconv>. Here, where <charconv> has them, its outputs are
// the reference: the same text for every value, the same reading of every text.
#include "engine/scene/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>

namespace {

// Checks the engine's number formatting and parsing against std::to_chars and std::from_chars.
// Reference gives the expected text and FromBits turns random integers into floating-point values,
// while ExpectSameReading compares the parsers on whole texts. The last test joins both directions
// by parsing what ShortestText wrote.
template <typename T>
std::string Reference(T v) {
  // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308.
  // to_chars writes no terminator, so the string is cut at r.ptr.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Copies the bits rather than converting the value, so subnormals, infinities and NaNs can come
// out too. A 4-byte type takes the low 32 bits, which is why the float failure message masks them.
template <typename T>
T FromBits(std::uint64_t bits) {
  T v;
  if constexpr (sizeof(T) == 4) {
    auto b = static_cast<std::uint32_t>(bits);
    std::memcpy(&v, &b, 4);
  } else {
    std::memcpy(&v, &bits, 8);
  }
  return v;
}

// Includes the smallest subnormal, the smallest normal and the largest finite double.
// 9007199254740993 is 2^53 + 1, which a double cannot hold, so it is stored as 9007199254740992
// and must print that way.
const double kDoubles[] = {0.0, -0.0, 1.0, -1.0, 0.1, 0.2, 0.3, 1.5, 100.0, 123456.0, 1234567.0, 1e10, 1e15, 1e16,
                           1e21, 1e22, 1e23, 0.001, 0.0001, 1e-5, 1.5e-5, 123.456, 59.9371, 1.0 / 3.0, 2.0 / 3.0,
                           9007199254740993.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                           443990150.0, 0.30000000000000004, 1e100, 12345678901234567890.0};
const float kFloats[] = {0.f, -0.f, 1.f, 0.1f, 0.2f, 0.05f, 1.5f, 3.f, 123.456f, 1e-5f, 1e-45f, 1.17549435e-38f,
                         3.40282347e38f, 16777216.f, 16777217.f, 1e10f, 59.9371f, 0.016666668f, 10.f, 1e7f, 1e8f};

TEST(NumberText, ShortestTextMatchesToCharsOnTheTable) {
  for (double v : kDoubles) EXPECT_EQ(Reference(v), eng::ShortestText(v)) << v;
  for (float v : kFloats) EXPECT_EQ(Reference(v), eng::ShortestText(v)) << v;
  EXPECT_EQ("inf", eng::ShortestText(std::numeric_limits<double>::infinity()));
  EXPECT_EQ("-inf", eng::ShortestText(-std::numeric_limits<float>::infinity()));
  EXPECT_EQ("nan", eng::ShortestText(std::numeric_limits<double>::quiet_NaN()));
}

TEST(NumberText, ShortestTextMatchesToCharsOnRandomBitPatterns) {
  // A fixed seed repeats the same patterns in each run, so a failure can be reproduced.
  std::mt19937_64 rng(20270102);
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = rng();
    const double d = FromBits<double>(bits);
    const float f = FromBits<float>(bits);
    // Infinities and NaNs are skipped here; the table test states their texts outright.
    if (std::isfinite(d)) {
      ASSERT_EQ(Reference(d), eng::ShortestText(d)) << "bits " << bits;
    }
    if (std::isfinite(f)) {
      ASSERT_EQ(Reference(f), eng::ShortestText(f)) << "bits " << (bits & 0xffffffffu);
    }
    ++compared;
  }
  EXPECT_EQ(compared, 20000);
}

// A text reads as a number exactly when from_chars reads all of it, and as the same value.
template <typename T>
void ExpectSameReading(std::string_view text, std::optional<T> (*parse)(std::string_view)) {
  T ref = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), ref);
  // Both conditions matter: "12abc" parses without error but stops after two characters, and
  // "1e400" is consumed entirely but reported out of range. Either way the engine's parser must
  // return nothing.
  const bool whole = r.ec == std::errc() && r.ptr == text.data() + text.size();
  const std::optional<T> got = parse(text);
  EXPECT_EQ(whole, got.has_value()) << '"' << text << "\" as a " << sizeof(T) << "-byte number";
  // NaN never equals itself, so for "nan" the test compares just whether both sides accepted the
  // text.
  if (whole && got && !std::isnan(ref)) {
    EXPECT_EQ(ref, *got) << text;
  }
}

TEST(NumberText, ParseAgreesWithFromCharsOnWholeTexts) {
  const char* texts[] = {"0", "-0", "1", "0.2", ".5", "5.", "1e5", "1E-05", "1e+10", "-12.75", "123456789012345678901234567890",
                         "inf", "-INF", "Infinity", "nan", "1e400", "-1e400", "1e-400",
                         // not whole numbers in from_chars' form
                         "", "-", ".", "+1", " 1", "1 ", "0x10", "1e", "1e+", "e5", "1.2.3", "--1", "abc", "12abc", "nanx"};
  for (const char* t : texts) {
    ExpectSameReading<double>(t, eng::ParseDouble);
    ExpectSameReading<float>(t, eng::ParseFloat);
  }
}

TEST(NumberText, ShortestTextReadsBackExactly) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 5000; ++i) {
    const double d = FromBits<double>(rng());
    if (!std::isfinite(d)) continue;
    // A failed parse becomes NaN, which equals nothing, so it fails the assertion instead of
    // reading an empty optional. Equality is exact because the shortest text must still identify
    // the same double.
    ASSERT_EQ(d, eng::ParseDouble(eng::ShortestText(d)).value_or(std::nan(""))) << eng::ShortestText(d);
  }
}

}  // namespace
