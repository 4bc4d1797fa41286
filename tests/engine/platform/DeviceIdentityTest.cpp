// The per-device id survives restarts and heals a damaged file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/platform/DeviceIdentity.h"
#include "engine/platform/HeadlessPlatform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

TEST(DeviceIdentityTest, IsMadeOnceAndKept) {
  testing_support::TempDir dir;
  const std::string first = eng::DeviceIdentity::LoadOrCreate(dir.Path());
  EXPECT_TRUE(eng::DeviceIdentity::IsUuid(first));
  // The text form groups its digits 8-4-4-4-12, so the dashes sit at 8, 13, 18 and 23 and the
  // version digit comes right after the second one, at index 14.
  EXPECT_EQ(first[14], '4');  // version 4 (random)
  EXPECT_EQ(eng::DeviceIdentity::LoadOrCreate(dir.Path()), first);
  // A platform given the same directory must report the stored id rather than make one of its own.
  eng::HeadlessPlatformConfig c;
  c.dataDirectory = dir.Path();
  EXPECT_EQ(eng::HeadlessPlatform(c).DeviceId(), first);
}

TEST(DeviceIdentityTest, DamagedFileIsReplacedWithAWarning) {
  testing_support::TempDir dir;
  // The temporary stream closes at the end of this statement, so the bad text is on disk before
  // the load reads it.
  std::ofstream(dir.Path() / "device_id") << "not-an-id\n";
  testing_support::LogCapture log;
  const std::string id = eng::DeviceIdentity::LoadOrCreate(dir.Path());
  EXPECT_TRUE(eng::DeviceIdentity::IsUuid(id));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "Device id file " + (dir.Path() / "device_id").string() + " is damaged; making a new id"));
  // A second load giving the same id shows that the replacement was written to the file, not just
  // returned.
  EXPECT_EQ(eng::DeviceIdentity::LoadOrCreate(dir.Path()), id);
}

TEST(DeviceIdentityTest, DifferentDevicesGetDifferentIds) {
  EXPECT_NE(eng::DeviceIdentity::NewUuid(), eng::DeviceIdentity::NewUuid());
}

}  // namespace

namespace {

// The id file is written as a save is: a link at its name is replaced, never written through,
// and a FIFO there neither holds up start-up nor keeps the id from being made.
TEST(DeviceIdentityTest, NeverWritesThroughALinkNorWaitsOnAFifo) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / "device_id";
  const auto outside = dir.Path() / "precious.txt";
  std::ofstream(outside) << "not yours\n";
  // The target exists and has known text, so a write that followed the link would show up as
  // changed content.
  std::filesystem::create_symlink(outside, file);
  testing_support::LogCapture log;
  const std::string id = eng::DeviceIdentity::LoadOrCreate(dir.Path());
  EXPECT_TRUE(eng::DeviceIdentity::IsUuid(id));
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not yours\n");
  // is_symlink looks at the name itself without following it, so this fails if the link was left
  // in place.
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Device id file unusable (" + file.string() +
                                                      " is a symbolic link, not the file itself; not read through); making a new id"));
  EXPECT_EQ(eng::DeviceIdentity::LoadOrCreate(dir.Path()), id);

  // mkfifo fails with EEXIST when the name is taken, so the file made above has to go first.
  std::filesystem::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  // Nothing holds the other end of the FIFO, so a plain blocking open would hang the test here.
  const std::string fresh = eng::DeviceIdentity::LoadOrCreate(dir.Path());
  EXPECT_TRUE(eng::DeviceIdentity::IsUuid(fresh));
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Device id file unusable (" + file.string() +
                                                      " is a FIFO, not a regular file; not read); making a new id"));
}

}  // namespace
