// db.data is the classic .lzma stream with its header fields reordered: rebuilt as a .lzma
// file, the xz program decodes it to the same payload.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "SaveTestFixture.h"

namespace save_test {

class XzInterop : public SaveFixture {};

TEST_F(XzInterop, XzDecodesTheDatabaseRebuiltAsLzma) {
  if (std::system("command -v xz >/dev/null 2>&1") != 0) GTEST_SKIP() << "xz is not on this machine";
  StartIn(true);
  ASSERT_TRUE(mc::CacheResource::Save("SaveData", R"({"Level":3,"Name":"我"})"));
  ASSERT_TRUE(mc::CacheResource::Save("Settings", "on"));
  ASSERT_TRUE(mc::CacheResource::SaveDB(1700000000));

  const std::vector<std::uint8_t> db = ReadFile(CacheDir() / "db.data");
  ASSERT_GT(db.size(), 13u);
  // db.data: 8-byte size, 5 property bytes, data. .lzma: 5 property bytes, 8-byte size, data.
  std::vector<std::uint8_t> lzma(db.begin() + 8, db.begin() + 13);
  lzma.insert(lzma.end(), db.begin(), db.begin() + 8);
  lzma.insert(lzma.end(), db.begin() + 13, db.end());
  const auto lzmaPath = tmp.Path() / "db.lzma", outPath = tmp.Path() / "payload.bin";
  WriteFile(lzmaPath, lzma);
  const std::string cmd = "xz --format=lzma -dc '" + lzmaPath.string() + "' > '" + outPath.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  const std::vector<std::uint8_t> payload = ReadFile(outPath);
  mc::CacheResource::_data.clear();
  ASSERT_TRUE(mc::CacheResource::DeserializeSaveData(payload));
  EXPECT_EQ(*mc::CacheResource::Load("SaveData"), R"({"Level":3,"Name":"我"})");
  EXPECT_EQ(*mc::CacheResource::Load("Settings"), "on");
  EXPECT_EQ(mc::CacheResource::cacheTime, 1700000000);
}

}  // namespace save_test
