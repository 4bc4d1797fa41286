// The daily reward's claim record: one claim a day of real time since the last claim (midnight
// does not matter, clock changes gain nothing), the stored form, and a claim surviving a restart.
#include <gtest/gtest.h>

#include "game/config/RewardConfigBean.h"
#include "game/save/DailyRewardRecord.h"
#include "game/save/PlayerManager.h"
#include "game/save/PlayerSaveDataLimits.h"
#include "tests/game/save/SaveTestFixture.h"

namespace {

using mc::DailyRewardRecord;
using mc::LocalClock;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class SaveDailyReward : public save_test::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    StartIn(false);
    // The lambda reads the fixture's now at each call, so a test moves time by changing that
    // member. It is set after StartIn.
    LocalClock::SetNow([this] { return now; });
  }
  // Stands for a game start: a new manager has just what Init loads, so calling it twice in a test
  // acts as a restart.
  std::unique_ptr<mc::PlayerManager> Started() {
    auto pm = std::make_unique<mc::PlayerManager>();
    pm->Init();
    return pm;
  }
  static mc::RewardConfigBean Row(mc::RewardType type, int num) {
    mc::RewardConfigBean r;
    r.Id = 1;
    r.type = type;
    r.num = num;
    return r;
  }
};

TEST_F(SaveDailyReward, OneClaimADayAcrossMidnight) {
  DailyRewardRecord r;
  now = LocalClock::Make(2024, 5, 17, 23, 59, 30);
  r.Start(now);
  EXPECT_TRUE(r.Due(now)) << "never claimed: due at once";
  ASSERT_TRUE(r.Claim(now));
  EXPECT_FALSE(r.Claim(now));
  // A minute later it is another calendar day, but not another day of waiting.
  Wait(minutes(1));
  EXPECT_FALSE(r.Due(now));
  EXPECT_EQ(r.TimeLeft(now), hours(24) - minutes(1));
  Wait(hours(23) + minutes(58) + seconds(59));
  EXPECT_EQ(r.TimeLeft(now), seconds(1));
  Wait(seconds(1));
  EXPECT_TRUE(r.Claim(now));
  EXPECT_EQ(r.claimedDays, 2);
  EXPECT_EQ(r.NextRow(7), 2);
  r.claimedDays = 7;
  EXPECT_EQ(r.NextRow(7), 0) << "the calendar starts again after its last row";
}

// Setting the clock, in the game or between two runs, pays no claim that a day of real time
// has not: forward, claim and back again (three times in a row), or forward in steps.
TEST_F(SaveDailyReward, ClockChangesClaimNothingExtra) {
  auto pm = Started();
  const auto realNow = now;
  ASSERT_TRUE(pm->ClaimDailyReward(Row(mc::RewardType::Coin, 100)));
  for (int trick = 0; trick < 3; ++trick) {
    now = realNow + hours(25);  // in the running game
    EXPECT_FALSE(pm->ClaimDailyReward(Row(mc::RewardType::Coin, 100))) << "clock forward, trick " << trick;
    now = realNow;
    Wait(seconds(8));
  }
  // The same between runs: forward, claim, back; forward again pays nothing, as the day counts
  // only once the clock passes the time it was set to.
  pm->Save(0);
  now = realNow + hours(25);
  pm = Started();
  EXPECT_TRUE(pm->ClaimDailyReward(Row(mc::RewardType::Coin, 100))) << "a closed game cannot tell this from a day away";
  pm->Save(0);
  now = realNow;
  pm = Started();
  EXPECT_FALSE(pm->dailyReward.Due(now));
  pm->Save(0);
  now = realNow + hours(25);
  pm = Started();
  EXPECT_FALSE(pm->ClaimDailyReward(Row(mc::RewardType::Coin, 100)));
  EXPECT_EQ(pm->dailyReward.TimeLeft(now), hours(24));
  pm->Save(0);
  now = realNow + hours(49);  // a day past the time the clock was set to
  pm = Started();
  EXPECT_TRUE(pm->ClaimDailyReward(Row(mc::RewardType::Coin, 100)));
  EXPECT_EQ(pm->cache.Moneys, 300);
  EXPECT_EQ(pm->dailyReward.claimedDays, 3);

  // While the game runs, the wall clock does not count at all: a day of it pays only with a day
  // of real time.
  now += hours(30);
  EXPECT_FALSE(pm->dailyReward.Due(now));
  Wait(hours(24));
  EXPECT_TRUE(pm->dailyReward.Due(now));
}

TEST_F(SaveDailyReward, StoredFormAndDamagedMembers) {
  DailyRewardRecord r;
  r.Start(now);
  r.Claim(now);
  Wait(hours(2));
  DailyRewardRecord back;
  ASSERT_TRUE(back.FromJson(r.ToJson()));
  EXPECT_EQ(back.claimedDays, 1);
  EXPECT_EQ(back.lastClaim, "2024/5/17 14:30:00");
  EXPECT_EQ(back.sinceClaim, hours(2));
  EXPECT_EQ(back.latestSeen, "2024/5/17 16:30:00");
  for (const char* bad : {"", "[]", "7", "{\"claimedDays\":1"}) {
    DailyRewardRecord kept = back;
    EXPECT_FALSE(kept.FromJson(bad)) << bad;
    EXPECT_EQ(kept.claimedDays, 1);
  }
  // One bad member costs that member, with one warning each.
  const struct {
    const char* text;
    int days;
    const char* lastClaim;
    int warnings;
  } cases[] = {
      {R"({"claimedDays":-5,"lastClaim":"yesterday"})", 0, "", 2},
      {R"({"claimedDays":"x","lastClaim":"2024/5/17 14:30:00"})", 0, "2024/5/17 14:30:00", 1},
      {R"({"claimedDays":3,"lastClaim":7})", 3, "", 1},
      {R"({"claimedDays":1e300,"lastClaim":"2024/5/17 14:30:00","sinceClaim":null})", mc::PlayerSaveDataLimits::kMaxCount,
       "2024/5/17 14:30:00", 1},
      {R"({"claimedDays":2.5,"sinceClaim":-7,"latestSeen":true})", 2, "", 3},
      {R"({"claimedDays":4})", 4, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    logs.Clear();
    DailyRewardRecord d;
    ASSERT_TRUE(d.FromJson(c.text));
    EXPECT_EQ(d.claimedDays, c.days);
    EXPECT_EQ(d.lastClaim, c.lastClaim);
    EXPECT_GE(d.sinceClaim.count(), 0);
    EXPECT_EQ(static_cast<int>(logs.Lines().size()), c.warnings);
    for (const auto& l : logs.Lines()) EXPECT_EQ(l.level, eng::LogLevel::Warning) << l.text;
  }
}

// A record that is not a record is kept aside before the reward starts over.
TEST_F(SaveDailyReward, ADamagedRecordIsKeptAside) {
  save_test::WriteFile(CacheDir() / "DailyReward.txt", std::string("\xEF\xBB\xBF{\"claimedDays\":"));
  auto pm = Started();
  EXPECT_EQ(pm->dailyReward.claimedDays, 0);
  EXPECT_TRUE(std::filesystem::exists(CacheDir() / "DailyReward.txt.corrupt-20240517-143000"));
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "DailyReward is damaged; no day counted as claimed: {\"claimedDays\":"));
}

TEST_F(SaveDailyReward, AClaimSurvivesARestart) {
  {
    auto pm = Started();
    EXPECT_TRUE(pm->ClaimDailyReward(Row(mc::RewardType::Coin, 100)));
    EXPECT_EQ(pm->cache.Moneys, 100);
    EXPECT_FALSE(pm->ClaimDailyReward(Row(mc::RewardType::Coin, 100)));
    EXPECT_EQ(pm->cache.Moneys, 100);
    Wait(hours(1));
    pm->Save(0);
  }
  Wait(hours(1));
  auto pm = Started();
  EXPECT_EQ(pm->dailyReward.claimedDays, 1);
  EXPECT_FALSE(pm->ClaimDailyReward(Row(mc::RewardType::Coin, 100))) << "a restart must not claim again";
  EXPECT_EQ(pm->cache.Moneys, 100);
  Wait(hours(22));
  EXPECT_TRUE(pm->ClaimDailyReward(Row(mc::RewardType::Hammer, 1)));
  EXPECT_EQ(pm->cache.Moneys, 100) << "a hammer has no store";
  EXPECT_EQ(pm->dailyReward.claimedDays, 2);
}

}  // namespace
