// The daily reward's claim record: one claim a day measured from the last claim (midnight does
// not matter), a clock set back, the stored form, and a claim surviving a restart.
#include <gtest/gtest.h>

#include "game/config/RewardConfigBean.h"
#include "game/save/DailyRewardRecord.h"
#include "game/save/PlayerManager.h"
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
  const auto evening = LocalClock::Make(2024, 5, 17, 23, 59, 30);
  EXPECT_TRUE(r.Due(evening)) << "never claimed: due at once";
  ASSERT_TRUE(r.Claim(evening));
  EXPECT_FALSE(r.Claim(evening));
  // A minute later it is another calendar day, but not another day of waiting.
  EXPECT_FALSE(r.Due(evening + minutes(1)));
  EXPECT_EQ(r.TimeLeft(evening + minutes(1)), hours(24) - minutes(1));
  EXPECT_EQ(r.TimeLeft(evening + hours(23) + minutes(59) + seconds(59)), seconds(1));
  // Exactly 24 hours is enough; one second less, as checked above, is not.
  EXPECT_TRUE(r.Claim(evening + hours(24)));
  EXPECT_EQ(r.claimedDays, 2);
  // Rows count from 0, so after two claims the next is row 2, and after seven of seven it wraps to
  // 0.
  EXPECT_EQ(r.NextRow(7), 2);
  r.claimedDays = 7;
  EXPECT_EQ(r.NextRow(7), 0) << "the calendar starts again after its last row";
}

TEST_F(SaveDailyReward, ClockSetBackCountsTheDayFromNow) {
  DailyRewardRecord r;
  ASSERT_TRUE(r.Claim(now + hours(30)));  // claimed with the clock a day ahead
  // Counting from the future claim would give 24 + 30 = 54 hours, so the wait is capped.
  EXPECT_EQ(r.TimeLeft(now), hours(24)) << "never more than a day to wait";
  // Moves the last claim to now and reports the change. A second call finds nothing in the future,
  // so it returns false and adds no log line.
  EXPECT_TRUE(r.Rebase(now));
  EXPECT_FALSE(r.Rebase(now));
  EXPECT_FALSE(r.Due(now + hours(23)));
  EXPECT_TRUE(r.Due(now + hours(24)));
  ASSERT_EQ(logs.Lines().size(), 1u);
  EXPECT_NE(logs.Lines()[0].text.find("in the future"), std::string::npos);
}

TEST_F(SaveDailyReward, StoredFormAndDamage) {
  DailyRewardRecord r;
  r.Claim(now);
  DailyRewardRecord back;
  ASSERT_TRUE(back.FromJson(r.ToJson()));
  EXPECT_EQ(back.claimedDays, 1);
  EXPECT_EQ(back.lastClaim, "2024/5/17 14:30:00");
  // Empty text, an array, a number given as text and a missing field are all refused, and a
  // refusal must leave the record's old values in place.
  for (const char* bad : {"", "[]", "{\"claimedDays\":\"x\",\"lastClaim\":\"\"}", "{\"claimedDays\":1}"}) {
    DailyRewardRecord kept = back;
    EXPECT_FALSE(kept.FromJson(bad)) << bad;
    EXPECT_EQ(kept.claimedDays, 1);
  }
  DailyRewardRecord wild;
  // Well-formed JSON with impossible values is accepted but corrected: the negative count becomes
  // 0 and the unreadable time is emptied.
  ASSERT_TRUE(wild.FromJson(R"({"claimedDays":-5,"lastClaim":"yesterday"})"));
  EXPECT_EQ(wild.claimedDays, 0);
  EXPECT_TRUE(wild.lastClaim.empty());
}

TEST_F(SaveDailyReward, AClaimSurvivesARestart) {
  {
    auto pm = Started();
    EXPECT_TRUE(pm->ClaimDailyReward(Row(mc::RewardType::Coin, 100)));
    EXPECT_EQ(pm->cache.Moneys, 100);
    EXPECT_FALSE(pm->ClaimDailyReward(Row(mc::RewardType::Coin, 100)));
    EXPECT_EQ(pm->cache.Moneys, 100);
  }
  now += hours(2);
  auto pm = Started();
  EXPECT_EQ(pm->dailyReward.claimedDays, 1);
  EXPECT_FALSE(pm->ClaimDailyReward(Row(mc::RewardType::Coin, 100))) << "a restart must not claim again";
  EXPECT_EQ(pm->cache.Moneys, 100);
  // Together with the 2 hours above this makes 24 since the first claim, so the reward is due
  // again.
  now += hours(22);
  EXPECT_TRUE(pm->ClaimDailyReward(Row(mc::RewardType::Hammer, 1)));
  EXPECT_EQ(pm->cache.Moneys, 100) << "a hammer has no store";
  // The day counts as claimed even though this reward changed no balance.
  EXPECT_EQ(pm->dailyReward.claimedDays, 2);
}

}  // namespace
