#include <gtest/gtest.h>

#include "game/save/LocalClock.h"
#include "game/save/OfflineManager.h"
#include "tests/support/LogCapture.h"

namespace {

using mc::LocalClock;

class SaveOfflineManager : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalClock::SetNow([] { return LocalClock::Make(2024, 5, 17, 14, 30, 0); });
  }
  // The clock override is static and outlives the fixture, so it is cleared before another test
  // runs.
  void TearDown() override { LocalClock::SetNow(nullptr); }
  testing_support::LogCapture logs;
};

TEST_F(SaveOfflineManager, BonusIsDueFromAnHourAway) {
  const struct {
    const char* left;
    bool bonus;
    float hours;
  } cases[] = {
      {"2024/5/17 13:00:00", true, 1.5f},   // 90 minutes
      {"2024/5/17 13:30:00", true, 1.0f},   // exactly an hour
      {"2024/5/17 13:31:00", false, 0.0f},  // 59 minutes
      {"2024/5/17 14:30:00", false, 0.0f},  // just now
      {"2024/5/16 14:30:00", true, 24.0f},
      {"2024/5/16 13:30:00", true, 24.0f},  // 25 hours: a day is what the bonus pays for
      {"0001/1/1 0:00:00", true, 24.0f},    // a leave time in year 1 (2023 years away)
      {"2024/5/17 16:30:00", false, 0.0f},   // in the future: the clock was set back, nothing to pay
      {"5/17/2024 1:00:00 PM", true, 1.5f},  // written under a month-first culture
  };
  for (const auto& c : cases) {
    mc::OfflineManager m;
    m.SetData(c.left);
    EXPECT_EQ(c.left, m.baseData);
    EXPECT_EQ(c.bonus, m.LoginBonus) << c.left;
    EXPECT_FLOAT_EQ(c.hours, m.offLineTimes) << c.left;
  }
  std::vector<std::string> warnings;
  for (const auto& l : logs.Lines())
    if (l.level != eng::LogLevel::Info) warnings.push_back(l.text);
  ASSERT_EQ(1u, warnings.size()) << "only the future leave time is warned about";
  EXPECT_NE(std::string::npos, warnings[0].find("in the future"));
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Info, "Away 25 hours since \"2024/5/16 13:30:00\"; the offline bonus pays for 24"));
}

TEST_F(SaveOfflineManager, UnreadableLeaveTimeCountsAsLessThanAnHour) {
  for (const char* text : {"", "17.05.2024 13:00:00", "not a time", "\x1B[2J wiped"}) {
    mc::OfflineManager m;
    m.SetData(text);
    EXPECT_FALSE(m.LoginBonus) << text;
    EXPECT_EQ(0.0f, m.offLineTimes);
  }
  ASSERT_EQ(4u, logs.Lines().size());
  EXPECT_EQ(eng::LogLevel::Warning, logs.Lines()[0].level);
  // A stored text reaches the log escaped: no terminal control byte gets through.
  EXPECT_EQ(std::string::npos, logs.Lines()[3].text.find('\x1B'));
  EXPECT_NE(std::string::npos, logs.Lines()[3].text.find("\\x1B[2J wiped"));
}

}  // namespace
