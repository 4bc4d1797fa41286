/*
 * Covers the JSON form of the player record on its own, without files or a manager. Records are
 * written with ToJson and read with FromJson, which returns false with an error text on bad input.
 * Reading fills in a record the caller already has, so the tests also watch what remains of its
 * earlier contents.
 */
#include <gtest/gtest.h>

#include "game/save/PlayerSaveDataJson.h"

namespace {

using mc::PlayerSaveData;
using mc::PlayerSaveDataJson;

// Adds both skin lists and a leave time, so the round trip covers members that a default record
// leaves empty.
PlayerSaveData FirstStartRecord() {
  PlayerSaveData d = PlayerSaveData::FirstStart();
  for (int id = 1; id <= 36; ++id) d.SkinDataList.push_back({id, id == 1});
  for (int id = 1; id <= 18; ++id) d.MotoSkinDataList.push_back({id, id == 1});
  d.outLineTime = "2024/5/17 14:30:00";
  return d;
}

TEST(SavePlayerSaveDataJson, FloatsAreTheShortestSinglePrecisionText) {
  // The text has the fewest digits that read back as the same float: a third needs eight. Whole
  // numbers keep their .0, and a small exponent has two digits.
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
  // The record still holds the values read above. Equality shows that lists are replaced, not
  // added to.
  ASSERT_TRUE(PlayerSaveDataJson::FromJson(PlayerSaveDataJson::ToJson(full), d, error));
  EXPECT_EQ(full, d);
}

TEST(SavePlayerSaveDataJson, RejectsTextThatIsNotARecord) {
  // A whole number may be written as 4.0, but 2.5 is refused. 4294967296 is 2 to the power of 32
  // and would turn into 0 if it were simply cut to 32 bits.
  const char* cases[] = {
      "",                                    // nothing
      "{\"Level\":1",                        // cut short
      "[1,2]",                               // not an object
      "null",                                //
      R"({"Level":"3"})",                    // int as text
      R"({"Level":2.5})",                    // fraction in an int
      R"({"Moneys":1e20})",                  // beyond int
      R"({"Moneys":4294967296})",            // beyond int
      R"({"audioSwitch":1})",                // bool as number
      R"({"SkinDataList":{"Id":1}})",        // list as object
      R"({"SkinDataList":[{"open":"no"}]})"  // member of an entry
  };
  for (const char* text : cases) {
    PlayerSaveData d;
    d.Moneys = 99;
    std::string error;
    EXPECT_FALSE(PlayerSaveDataJson::FromJson(text, d, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(99, d.Moneys) << "a rejected text leaves the record alone: " << text;
  }
}

TEST(SavePlayerSaveDataJson, BrokenUtf8InANameDoesNotFailTheSave) {
  PlayerSaveData d;
  // The byte FF cannot occur in UTF-8 and is written as the replacement character, EF BF BD. The
  // literal is split so that the b is not read as part of the hex escape.
  d.PlayerName =
      "a\xFF"
      "b";
  const std::string json = PlayerSaveDataJson::ToJson(d);
  EXPECT_NE(std::string::npos, json.find("\"PlayerName\":\"a\xEF\xBF\xBD"
                                         "b\""));
}

}  // namespace
