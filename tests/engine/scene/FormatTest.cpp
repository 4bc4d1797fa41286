/*
 * Checks text building in two parts: eng::Format, which fills numbered placeholders such as {0} or
 * {0:F2}, and eng::FloatToShortest, which writes a float in the fewest digits that still read back
 * as the same value. The first test is a table of literal results, the second a round trip through
 * std::stof.
 */
#include "engine/scene/Format.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
  const char* name;
  std::string expected;
  std::string actual;
};

TEST(SceneFormat, CompositePlaceholdersAsTheGameTextsUseThem) {
  // The table's initialiser has already run each Format call by the time the loop starts, so the
  // loop merely compares strings. P2 scales by 100 first: 0.12345 becomes 12.345, printed as
  // 12.35%.
  const FormatCase cases[] = {
      {"plain ints", "Current resolution 1440 x 2560, cur time: 0.5",
       eng::Format("Current resolution {0} x {1}, cur time: {2}", 1440, 2560, 0.5f)},
      {"float shortest", "0.2", eng::Format("{0}", 0.2f)},
      {"float whole", "3", eng::Format("{0}", 3.0f)},
      {"fixed two", "framRate: 59.94", eng::Format("framRate: {0:F2}", 59.9371f)},
      {"percent two", "12.35%", eng::Format("{0:P2}", 0.12345)},
      {"percent of one", "100.00%", eng::Format("{0:P2}", 1.0f)},
      {"two digits", "05:07:00", eng::Format("{0:00}:{1:00}:{2:00}", 5, 7, 0)},
      {"two digits wide", "123", eng::Format("{0:00}", 123)},
      {"text and reuse", "Use FP32! FP32", eng::Format("Use {0}! {0}", "FP32")},
      {"bool", "True", eng::Format("{0}", true)},
      {"escaped braces", "{0} 1", eng::Format("{{0}} {0}", 1)},
      {"missing argument stays visible", "a {1}", eng::Format("a {1}", 5)},
      {"utf8 passes through", "比赛胜利 第12关", eng::Format("比赛胜利 第{0}关", 12)},
      {"grouped", "1,234,567", eng::Format("{0:N0}", 1234567)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, c.actual) << c.name;
}

TEST(SceneFormat, ShortestFloatReadsBackAsTheSameSingle) {
  for (float v : {0.0f, 0.2f, 0.1f, 1.5f, 123.456f, 1e-5f, 0.05f}) {
    std::string s = eng::FloatToShortest(v);
    // Compared exactly, without a tolerance, because a single lost digit would give a neighbouring
    // float.
    EXPECT_EQ(v, std::stof(s)) << s;
  }
  EXPECT_EQ("0.2", eng::FloatToShortest(0.2f));
  EXPECT_EQ("1E-05", eng::FloatToShortest(1e-5f));
}

}  // namespace
