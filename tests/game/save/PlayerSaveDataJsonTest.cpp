/*
 * Checks the text form of the save record on its own, calling ToJson and FromJson directly with no
 * store behind them. FromJson reads into a record the caller has already filled and replaces only
 * what the text supplies, so the tests set values first and look at what stayed. A text that is
 * not a record is refused with an error; a bad member is repaired and listed in the optional
 * repairs. Only the limits of the field types apply here, so a large negative Moneys passes.
 */
#include <gtest/gtest.h>

#include "game/save/PlayerSaveDataJson.h"

namespace {

using mc::PlayerSaveData;
using mc::PlayerSaveDataJson;

// A record with both lists filled and only id 1 open in each, so that the round trip covers list
// entries too.
PlayerSaveData FirstStartRecord() {
  PlayerSaveData d = PlayerSaveData::FirstStart();
  for (int id = 1; id <= 36; ++id) d.SkinDataList.push_back({id, id == 1});
  for (int id = 1; id <= 18; ++id) d.MotoSkinDataList.push_back({id, id == 1});
  d.outLineTime = "2024/5/17 14:30:00";
  return d;
}

TEST(SavePlayerSaveDataJson, FloatsAreTheShortestSinglePrecisionText) {
  // The text is the shortest that reads back as the same float: the sum 0.6f + 0.2f prints as 0.8,
  // while a third needs 0.33333334. Whole values keep a ".0", and small ones switch to an
  // exponent.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0.0"},        {0.2f, "0.2"},   {0.6f + 0.2f, "0.8"}, {1.0f, "1.0"}, {1.0f / 3, "0.33333334"},
      {0.7f + 0.2f, "0.9"}, {1e-5f, "1e-05"}};
  for (const auto& c : cases) {
    PlayerSaveData d;
    d.curFreeMotoSkinProgress = c.value;
    d.curFreeSkinProgress = c.value;
    const std::string json = PlayerSaveDataJson::ToJson(d);
    // Searching for both members in one piece also checks that they stand next to each other in
    // this order.
    const std::string member =
        std::string("\"curFreeMotoSkinProgress\":") + c.text + ",\"curFreeSkinProgress\":" + c.text + ",";
    EXPECT_NE(std::string::npos, json.find(member)) << c.text << " in " << json;
    PlayerSaveData back;
    std::string error;
    ASSERT_TRUE(PlayerSaveDataJson::FromJson(json, back, error)) << error;
    EXPECT_EQ(c.value, back.curFreeMotoSkinProgress) << c.text;  // bit-exact after the round trip
  }
}

TEST(SavePlayerSaveDataJson, ReadsAnyOrderIgnoresUnknownAndKeepsWhatIsMissing) {
  PlayerSaveData d;
  std::string error;
  // 4.0 is accepted for the int Level because it has no fraction. The member "extra" is passed
  // over, nested content included.
  ASSERT_TRUE(PlayerSaveDataJson::FromJson(
      R"({"totalTrophy":7,"extra":{"a":[1]},"PlayerName":"骑手","Level":4.0,"SkinDataList":[{"open":true,"Id":3}],"audioSwitch":true})",
      d, error))
      << error;
  EXPECT_EQ(7, d.totalTrophy);
  EXPECT_EQ("骑手", d.PlayerName);
  EXPECT_EQ(4, d.Level);
  EXPECT_EQ((std::vector<mc::SkinData>{{3, true}}), d.SkinDataList);
  EXPECT_TRUE(d.audioSwitch);
  // Missing members keep what the record held before reading (here the zero values).
  EXPECT_EQ(0, d.RaceLevel);
  EXPECT_EQ(0, d.speedLevel);
  EXPECT_FALSE(d.shockSwitch);
  EXPECT_TRUE(d.MotoSkinDataList.empty());

  const PlayerSaveData full = FirstStartRecord();
  // `d` still holds the values read above. Equality shows that stored lists replace the old
  // entries and are not appended to them.
  ASSERT_TRUE(PlayerSaveDataJson::FromJson(PlayerSaveDataJson::ToJson(full), d, error));
  EXPECT_EQ(full, d);
}

TEST(SavePlayerSaveDataJson, RejectsTextThatIsNotARecord) {
  const char* cases[] = {
      "",            // nothing
      "{\"Level\":1",  // cut short
      "[1,2]",       // not an object
      "null",        //
  };
  for (const char* text : cases) {
    PlayerSaveData d;
    // A value no case contains, so any write to the record before the refusal would show.
    d.Moneys = 99;
    std::string error;
    EXPECT_FALSE(PlayerSaveDataJson::FromJson(text, d, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(99, d.Moneys) << "a rejected text leaves the record alone: " << text;
  }
}

// A member that is not what its field can hold costs that member only: it saturates, is cut to a
// whole number or keeps the value it had, and is listed once; the other members are read.
TEST(SavePlayerSaveDataJson, OneBadMemberCostsThatMemberOnly) {
  // `used` is the value after the repair, as text. 18446744073709551615 is 2^64 - 1 and has to
  // saturate, not wrap to -1. A list of the wrong type keeps its 2 old entries; in the last row
  // only the entry with Id 2 is usable, and the three bad ones share one repair.
  const struct {
    const char* member;
    const char* value;
    const char* used;
    const char* why;
  } cases[] = {
      {"Level", "\"3\"", "7", "has the wrong type"},
      {"Level", "2.5", "2", "is not a whole number"},
      {"Moneys", "1e300", "2147483647", "is outside the 32-bit range"},
      {"Moneys", "-1e300", "-2147483648", "is outside the 32-bit range"},
      {"Moneys", "2147483648", "2147483647", "is outside the 32-bit range"},
      {"Moneys", "-2147483649", "-2147483648", "is outside the 32-bit range"},
      {"Moneys", "18446744073709551615", "2147483647", "is outside the 32-bit range"},
      {"audioSwitch", "1", "true", "has the wrong type"},
      {"curFreeSkinProgress", "1e300", "3.4028235E+38", "is outside the float range"},
      {"curFreeSkinProgress", "\"half\"", "0.5", "has the wrong type"},
      {"PlayerName", "42", "\"kept\"", "has the wrong type"},
      {"SkinDataList", "{\"Id\":1}", "2 entries", "has the wrong type"},
      {"SkinDataList", "[{\"open\":\"no\"},{\"Id\":2,\"open\":true},7,{\"Id\":1.5}]", "1 entries",
       "holds entries that are not skins"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.value);
    PlayerSaveData d;
    d.Level = 7;
    d.audioSwitch = true;
    d.curFreeSkinProgress = 0.5f;
    d.PlayerName = "kept";
    d.SkinDataList = {{1, true}, {2, false}};
    std::string error;
    std::vector<PlayerSaveDataJson::Repair> repairs;
    // A good member stands on each side of the bad one, so reading must go on after the repair.
    const std::string text = std::string("{\"raceNum\":3,\"") + c.member + "\":" + c.value + ",\"totalTrophy\":4}";
    ASSERT_TRUE(PlayerSaveDataJson::FromJson(text, d, error, &repairs)) << error;
    ASSERT_EQ(repairs.size(), 1u);
    EXPECT_EQ(repairs[0].member, c.member);
    EXPECT_EQ(repairs[0].used, c.used);
    EXPECT_EQ(repairs[0].why, c.why);
    EXPECT_EQ(d.raceNum, 3);
    EXPECT_EQ(d.totalTrophy, 4);
  }
  // null reads as a missing member, silently.
  PlayerSaveData d;
  d.Level = 7;
  std::string error;
  std::vector<PlayerSaveDataJson::Repair> repairs;
  ASSERT_TRUE(PlayerSaveDataJson::FromJson(R"({"Level":null,"audioSwitch":null,"Moneys":5})", d, error, &repairs));
  EXPECT_TRUE(repairs.empty());
  EXPECT_EQ(d.Level, 7);
  EXPECT_EQ(d.Moneys, 5);
}

TEST(SavePlayerSaveDataJson, BrokenUtf8InANameDoesNotFailTheSave) {
  PlayerSaveData d;
  // FF cannot occur in UTF-8. The literal is split because "b" is a hex digit and would otherwise
  // be read as part of the escape.
  d.PlayerName =
      "a\xFF"
      "b";
  const std::string json = PlayerSaveDataJson::ToJson(d);
  // The bad byte is written as EF BF BD, the replacement character U+FFFD, and its neighbours
  // stay.
  EXPECT_NE(std::string::npos, json.find("\"PlayerName\":\"a\xEF\xBF\xBD"
                                         "b\""));
}

}  // namespace
