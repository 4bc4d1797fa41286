/*
 * Checks in-memory digests against fixed hex strings, then a file's digest against that of the
 * same bytes in memory, so the second test leans on the first.
 */
#include "engine/assets/Sha256.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The FIPS 180-2 examples and two lengths around the 64-byte block, where padding goes wrong.
TEST(Sha256, DigestsOfKnownMessages) {
  // 55 bytes plus the 0x80 marker and the 8-byte length fill one block exactly; 64 bytes need a
  // second block for padding alone.
  const struct {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
      {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.digest, eng::Sha256::Of(c.message)) << c.message.size() << " bytes";
}

TEST(Sha256, FileDigestEqualsTheBytesDigestAndMissingFileIsAnError) {
  const auto path = std::filesystem::temp_directory_path() / "mc_sha256_test.bin";
  std::string bytes;
  // 31 is odd, so the bytes take all 256 values, zero and newline included, before repeating.
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i * 31));
  // The temporary stream closes when this statement ends, flushing the bytes before OfFile reads
  // them.
  std::ofstream(path, std::ios::binary) << bytes;
  std::string err;
  EXPECT_EQ(eng::Sha256::Of(bytes), eng::Sha256::OfFile(path.string(), err).value_or("")) << err;
  std::filesystem::remove(path);
  EXPECT_FALSE(eng::Sha256::OfFile(path.string(), err).has_value());
  EXPECT_FALSE(err.empty());
}

}  // namespace
