#pragma once
// A save folder of its own for every test, a fixed local clock and an empty store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/save/CacheResource.h"
#include "game/save/LocalClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace save_test {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void WriteFile(const std::filesystem::path& path, const std::string& text);
std::vector<std::string> FilesIn(const std::filesystem::path& dir);

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Sets the mode and creates the folder, as the boot component does.
  void StartIn(bool saveInOne);
  std::filesystem::path CacheDir() const { return tmp.Path() / "GameCache"; }

  testing_support::TempDir tmp;
  testing_support::LogCapture logs;
  mc::LocalClock::TimePoint now = mc::LocalClock::Make(2024, 5, 17, 14, 30, 0);
  std::chrono::seconds elapsed{1'000'000};  // the monotonic clock, which clock changes leave alone
  // Real time passing: the wall clock and the monotonic clock move together.
  void Wait(std::chrono::seconds d) {
    now += d;
    elapsed += d;
  }
};

}  // namespace save_test
