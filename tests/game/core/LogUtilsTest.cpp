/*
 * Sends one message through each logging call and checks the level it arrives at, with {0} filled
 * from the argument. A subscriber also receives the action message, until it unsubscribes.
 */
#include "game/core/LogUtils.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace {

TEST(CoreLogUtils, LevelsAndActionSubscribers) {
  testing_support::LogCapture logs;
  std::vector<std::string> seen;
  int owner = 0;
  mc::LogUtils::LogAction().Subscribe(&owner, [&](const std::string& s) { seen.push_back(s); });
  mc::LogUtils::LogWarningFormat("Instance {0} failed!", "Road");
  mc::LogUtils::LogErrorFormat("{0} load faild!!!", "PanelPrefabsConfig");
  mc::LogUtils::LogToActionEvent("hello");
  // The callback refers to local variables, so it has to be removed before they go out of scope.
  mc::LogUtils::LogAction().Unsubscribe(&owner);
  mc::LogUtils::LogToActionEvent("after");

  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Instance Road failed!"));
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "PanelPrefabsConfig load faild!!!"));
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Info, "hello"));
  EXPECT_EQ(std::vector<std::string>{"hello"}, seen);
}

}  // namespace
