// The chest record: a chest opens once, a set lasts a day from its first chest, a clock set
// back cannot deal extra sets, the stored form and its damage, and a set surviving a restart.
#include <gtest/gtest.h>

#include "game/save/ChestRecord.h"
#include "game/save/PlayerManager.h"
#include "tests/game/save/SaveTestFixture.h"

namespace {

using mc::ChestRecord;
using mc::LocalClock;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class SaveChests : public save_test::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    StartIn(false);
    // FromJson and PlayerManager are given no time by these tests, so the clock is tied to the
    // fixture's now.
    LocalClock::SetNow([this] { return now; });
  }
  bool Logged(const std::string& text) const {
    for (auto& l : logs.Lines())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(SaveChests, EachChestOpensOnceAndASetLastsADayFromItsFirstChest) {
  ChestRecord r;
  EXPECT_FALSE(r.Renew(now)) << "an untouched set never runs out";
  ASSERT_TRUE(r.Open(4, {0, 60}, now));
  EXPECT_FALSE(r.Open(4, {0, 70}, now)) << "an open chest stays open with its first prize";
  // Chests are numbered 0 to 8: StoredFormAndDamage opens 8, while 9 and -1 are refused.
  EXPECT_FALSE(r.Open(9, {0, 70}, now));
  EXPECT_FALSE(r.Open(-1, {0, 70}, now));
  EXPECT_EQ(r.Opened(4), (ChestRecord::Prize{0, 60}));
  EXPECT_FALSE(r.Opened(3));
  // A later chest does not move the set's day.
  ASSERT_TRUE(r.Open(0, {2, 1}, now + hours(20)));

  struct Case {
    const char* what;
    LocalClock::TimePoint at;
    bool renewed;
  };
  // The second chest was opened at 20 hours, so a renewal at 24 shows that the day runs from the
  // first. now is 14:30, which puts the 10-hour case at 00:30 the next day.
  for (const Case& c : {Case{"a second short of a day", now + hours(24) - seconds(1), false},
                        Case{"past midnight is not a new day", now + hours(10), false},
                        Case{"a day after the first chest", now + hours(24), true}}) {
    // Renew empties the record when the day is over, so each case works on its own copy.
    ChestRecord copy = r;
    EXPECT_EQ(copy.Renew(c.at), c.renewed) << c.what;
    EXPECT_EQ(copy.OpenedCount(), c.renewed ? 0 : 2) << c.what;
  }
}

TEST_F(SaveChests, AClockSetBackStartsTheSetsDayFromNow) {
  ChestRecord r;
  ASSERT_TRUE(r.Open(0, {0, 50}, now + hours(30)));  // opened with the clock a day ahead
  // True here means that the record changed, not that it was emptied: its start moves from 30
  // hours ahead to now. Left alone, the set would last 54 hours instead of 24.
  EXPECT_TRUE(r.Renew(now));
  EXPECT_TRUE(Logged("in the future"));
  EXPECT_EQ(r.OpenedCount(), 1) << "the chest stays open";
  EXPECT_FALSE(r.Renew(now + hours(23)));
  EXPECT_TRUE(r.Renew(now + hours(24)));
}

TEST_F(SaveChests, StoredFormAndDamage) {
  ChestRecord r;
  r.Open(2, {0, 75}, now);
  r.Open(8, {1, 1}, now);
  ChestRecord back;
  ASSERT_TRUE(back.FromJson(r.ToJson()));
  EXPECT_EQ(back.Opened(2), (ChestRecord::Prize{0, 75}));
  EXPECT_EQ(back.Opened(8), (ChestRecord::Prize{1, 1}));
  EXPECT_EQ(back.OpenedCount(), 2);
  EXPECT_FALSE(back.Renew(now + hours(23)));

  for (const char* bad : {"", "[]", R"({"firstOpened":3,"chests":[]})", R"({"chests":[]})"}) {
    // Starts from a record with two open chests, so a count of 0 proves that the failed read
    // cleared them.
    ChestRecord damaged = back;
    EXPECT_FALSE(damaged.FromJson(bad)) << bad;
    EXPECT_EQ(damaged.OpenedCount(), 0) << "a damaged record is a fresh set: " << bad;
  }
  ChestRecord wild;
  // A bad start time and four entries without a prize do not spoil the one good prize. Entries
  // count from 0, so the warning about chest 1 means the one whose kind is a string.
  ASSERT_TRUE(wild.FromJson(
      R"({"firstOpened":"yesterday","chests":[{"kind":0,"num":60},{"kind":"x"},{"kind":0,"num":-4},7,null]})"));
  EXPECT_EQ(wild.OpenedCount(), 1) << "entries that are not prizes stay closed";
  EXPECT_TRUE(Logged("chest 1 is not a prize"));
  EXPECT_TRUE(Logged("is not a date and time"));
  EXPECT_FALSE(wild.Renew(now + hours(23))) << "its day starts when it was read";
}

TEST_F(SaveChests, OpenedChestsAndTheirPaySurviveARestart) {
  {
    // Nothing here calls Save, so the chests and the money have to reach disk without it before
    // the second manager starts.
    mc::PlayerManager pm;
    pm.Init();
    // The last argument is the amount added to Moneys: 66 here and 0 for chest 5, so the total
    // stays 66.
    EXPECT_TRUE(pm.OpenChest(3, {0, 66}, 66));
    EXPECT_FALSE(pm.OpenChest(3, {0, 66}, 66)) << "the same chest pays once";
    EXPECT_TRUE(pm.OpenChest(5, {2, 1}, 0));
    EXPECT_EQ(pm.cache.Moneys, 66);
  }
  mc::PlayerManager pm;
  pm.Init();
  EXPECT_EQ(pm.cache.Moneys, 66);
  EXPECT_EQ(pm.chests.Opened(3), (ChestRecord::Prize{0, 66}));
  EXPECT_EQ(pm.chests.Opened(5), (ChestRecord::Prize{2, 1}));
  EXPECT_FALSE(pm.OpenChest(3, {0, 66}, 66));
  EXPECT_EQ(pm.cache.Moneys, 66);
}

// A stored set that is not a record is kept aside before a fresh set is dealt.
TEST_F(SaveChests, ADamagedRecordIsKeptAside) {
  // Written before Init, which does the reading; the text breaks off inside the list, so it is not
  // valid JSON.
  save_test::WriteFile(CacheDir() / "ChestBox.txt", std::string("{\"chests\":[null,"));
  mc::PlayerManager pm;
  pm.Init();
  EXPECT_EQ(pm.chests.OpenedCount(), 0);
  EXPECT_TRUE(std::filesystem::exists(CacheDir() / "ChestBox.txt.corrupt-20240517-143000"));
  EXPECT_TRUE(Logged("ChestBox is damaged; a fresh set of chests"));
}

}  // namespace
