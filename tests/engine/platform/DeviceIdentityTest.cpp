// The per-device id survives restarts and heals a damaged file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/DeviceIdentity.h"
#include "engine/platform/HeadlessPlatform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Checks that a device id is made in a data directory on first use, read back unchanged
// afterwards, and replaced when the stored text is not a UUID. Each test that stores an id has its
// own temporary directory, so a second LoadOrCreate on the same path plays the part of a restart.
TEST(DeviceIdentityTest, IsMadeOnceAndKept) {
  testing_support::TempDir dir;
  const std::string first = eng::DeviceIdentity::LoadOrCreate(dir.Path());
  EXPECT_TRUE(eng::DeviceIdentity::IsUuid(first));
  EXPECT_EQ(first[14], '4');  // version 4 (random)
  EXPECT_EQ(eng::DeviceIdentity::LoadOrCreate(dir.Path()), first);
  eng::HeadlessPlatformConfig c;
  c.dataDirectory = dir.Path();
  EXPECT_EQ(eng::HeadlessPlatform(c).DeviceId(), first);
}

TEST(DeviceIdentityTest, DamagedFileIsReplacedWithAWarning) {
  testing_support::TempDir dir;
  std::ofstream(dir.Path() / "device_id") << "not-an-id\n";
  testing_support::LogCapture log;
  const std::string id = eng::DeviceIdentity::LoadOrCreate(dir.Path());
  EXPECT_TRUE(eng::DeviceIdentity::IsUuid(id));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "Device id file " + (dir.Path() / "device_id").string() + " is damaged; making a new id"));
  // Loading again must give the replacement, which shows that the new id was written over the
  // damaged text and not merely returned.
  EXPECT_EQ(eng::DeviceIdentity::LoadOrCreate(dir.Path()), id);
}

TEST(DeviceIdentityTest, DifferentDevicesGetDifferentIds) {
  EXPECT_NE(eng::DeviceIdentity::NewUuid(), eng::DeviceIdentity::NewUuid());
}

}  // namespace
