// The bridge and the facade against a recording host: the video slots, call order, analytics
// texts, the vibration gate, fallbacks when the host fails or is missing, the back key.
#include <gtest/gtest.h>

#include "engine/scene/Application.h"
#include "tests/game/host/HostFixture.h"

namespace host_test {
namespace {

using mc::ADHelper;
using mc::GameAnalyticsType;
using mc::HostValue;

// The recording host does nothing on its own: a video stays pending until the test calls Answer,
// which lets each test choose the order and number of answers.
class BridgeTest : public HostFixture {
 protected:
  RecordingHost* host = world.AddSystem<RecordingHost>(world);
  mc::SDKManager* bridge = MakeBridge();
};

TEST_F(BridgeTest, RewardedVideoSuccessCallsBackOnceAndFailureNever) {
  int successes = 0;
  ADHelper::ShowVideo([&] { ++successes; });
  // The switch is asked first, then the video with the placement as a 32-bit int.
  ASSERT_EQ(host->Methods(), (std::vector<std::string>{"isShowAdButton", "showRewardVideoAd"}));
  EXPECT_EQ(host->calls[1].args, (mc::HostArgs{std::int32_t{1}}));

  // The text sent with the answer is not compared with the placement, so any id completes the
  // pending video. The second answer finds the slot empty and adds nothing.
  host->Answer("OnShowVideoSuccessed", "whatever id");
  host->Answer("OnShowVideoSuccessed", "1");
  EXPECT_EQ(successes, 1);

  ADHelper::ShowVideo([&] { ++successes; });
  // A failure without a failure handler still empties both slots, so the late success that follows
  // cannot give a reward.
  host->Answer("OnShowVideoFailed", "1");
  host->Answer("OnShowVideoSuccessed", "1");
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(bridge->ON_VIDEO_SUCCESSED);
  EXPECT_FALSE(bridge->ON_VIDEO_FAILED);
}

TEST_F(BridgeTest, FailureHandlerRunsWhenGivenAndALaterRequestReplacesAPendingOne) {
  int first = 0, second = 0, failed = 0;
  ADHelper::ShowVideo([&] { ++first; }, [&] { ++failed; });
  // The new request replaces both handlers, including the failure one with null, so nothing of the
  // first request can run any more.
  ADHelper::ShowVideo([&] { ++second; }, nullptr);
  host->Answer("OnShowVideoSuccessed", "1");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  ADHelper::ShowVideo(nullptr, [&] { ++failed; });
  host->Answer("OnShowVideoSuccessed", "1");  // a null success action is skipped
  ADHelper::ShowVideo([&] { ++first; }, [&] { ++failed; });
  host->Answer("OnShowVideoFailed", "1");
  // Of the three requests that carried this failure handler, the first was replaced and the second
  // succeeded, which leaves one call.
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(first, 0);
}

TEST_F(BridgeTest, AHandlerThatStartsTheNextVideoKeepsItsHandlers) {
  int rewards = 0;
  ADHelper::ShowVideo([&] {
    ++rewards;
    // The slots have to be emptied before the handler runs. Clearing them afterwards would wipe
    // the handler set here, and the second answer would leave the total at 1 instead of 11.
    ADHelper::ShowVideo([&] { rewards += 10; });
  });
  host->Answer("OnShowVideoSuccessed", "1");
  host->Answer("OnShowVideoSuccessed", "1");
  EXPECT_EQ(rewards, 11);
}

TEST_F(BridgeTest, BannerClosesTwiceBeforeShowingAtTheBottom) {
  ADHelper::ShowBanner();
  // Both closes must come before the show, or they would take down the banner just asked for.
  ASSERT_EQ(host->Methods(), (std::vector<std::string>{"closeBannerAd", "closeBannerAd", "showBannerAd"}));
  EXPECT_EQ(host->calls[2].args, (mc::HostArgs{std::string("BOTTOM")}));
  EXPECT_TRUE(logs.Contains("展示banner"));
  EXPECT_TRUE(logs.Contains("关闭banner"));
}

TEST_F(BridgeTest, GameAnalyticsTexts) {
  // A level event's value is the level padded to three digits plus one digit for the type: level
  // 42 with level_revive2_count gives "042" and "5". The A types send their own name under
  // "node_count" and drop the level.
  struct Case {
    GameAnalyticsType type;
    int level;
    std::string key, value;
  } cases[] = {
      {GameAnalyticsType::level_start_count, 0, "level_start_count", "0001"},
      {GameAnalyticsType::level_pass_count, 7, "level_pass_count", "0072"},
      {GameAnalyticsType::level_revive2_count, 42, "level_revive2_count", "0425"},
      {GameAnalyticsType::level_over_count, 100, "level_over_count", "1003"},
      {GameAnalyticsType::A01, 3, "node_count", "A01"},
      {GameAnalyticsType::A12, 50, "node_count", "A12"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so calls[0] belongs to the event just sent.
    host->calls.clear();
    ADHelper::GameAnalytics(c.type, c.level);
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].method, "onEventAnalytics");
    EXPECT_EQ(host->calls[0].args, (mc::HostArgs{c.key, c.value})) << c.key << " level " << c.level;
  }
}

TEST_F(BridgeTest, VibrateSendsA32BitCountOnlyWhileEnabled) {
  ADHelper::Vibrate(30);
  ADHelper::Vibrate((std::int64_t{1} << 32) + 45);  // narrowed as the host's int would be
  ADHelper::VibrateEnabled = false;
  ADHelper::Vibrate(30);
  // Two calls, not three, since the one made while disabled never gets to the host. Of 2^32 + 45
  // the low 32 bits remain, which is 45.
  ASSERT_EQ(host->calls.size(), 2u);
  EXPECT_EQ(host->calls[0].args, (mc::HostArgs{std::int32_t{30}}));
  EXPECT_EQ(host->calls[1].args, (mc::HostArgs{std::int32_t{45}}));
}

TEST_F(BridgeTest, SwitchQueriesAnswerTheHostOrTheirFallback) {
  // The table is keyed by the host's method name and holds the raw answer. The config travels as
  // JSON text and is parsed on the game's side.
  host->answers["isShowMode"] = std::string("3");
  host->answers["isShowMoreGame"] = false;
  host->answers["getSDKConf"] = std::string(R"({"ads": true})");
  EXPECT_EQ(ADHelper::IsShowMode(), "3");
  EXPECT_FALSE(ADHelper::IsShowMoreGame());
  EXPECT_EQ(ADHelper::GetSDKConfig()["ads"], true);

  // A wrong kind of answer counts as a failed call.
  host->answers["isShowModeGame"] = true;
  EXPECT_EQ(ADHelper::IsShowModeGame(), "11");
  EXPECT_TRUE(
      logs.Contains(eng::LogLevel::Error, "Host call isShowModeGame failed: the answer is not a text"));

  // From here each call is still recorded but returns a failure, so the table's answers no longer
  // count and the queries give their fallbacks, a null config among them.
  host->failAll = true;
  EXPECT_EQ(ADHelper::IsShowMode(), "1");
  EXPECT_EQ(ADHelper::IsShowModeGameName(), "5");
  EXPECT_TRUE(ADHelper::IsShowPrivacyPolicy());
  EXPECT_EQ(ADHelper::GetAPKChannel(), "");
  EXPECT_TRUE(ADHelper::GetSDKConfig().is_null());
  // Calls the phone does not guard fail, are logged, and reach no further.
  ADHelper::ShowFeedback();
  // This reaches the host as getSystemService, the name that appears in the log.
  bridge->CancelVirate();
  EXPECT_TRUE(
      logs.Contains(eng::LogLevel::Error, "Host call showFeedback failed: RuntimeException: host broke"));
  EXPECT_TRUE(
      logs.Contains(eng::LogLevel::Error, "Host call getSystemService failed: RuntimeException: host broke"));
}

TEST_F(BridgeTest, InterstitialAfterADelayCountsRealTime) {
  world.SetTimeScale(0.f);  // a paused game clock does not hold it back
  // The two waits run independently. The 500 ms one is due at frame 30 and the 1500 ms one at
  // frame 90, so the later request is sent first: 84 frames have run at the first check and 93 at
  // the second.
  ADHelper::ShowInter(1500);
  ADHelper::ShowInter2(500);
  Seconds(1.4);
  ASSERT_EQ(host->Methods(), (std::vector<std::string>{"showInterstitialAd"}));
  EXPECT_EQ(host->calls[0].args, (mc::HostArgs{std::int32_t{2}}));
  Seconds(0.15);
  ASSERT_EQ(host->calls.size(), 2u);
  EXPECT_EQ(host->calls[1].args, (mc::HostArgs{std::int32_t{1}}));
}

TEST_F(BridgeTest, ASecondBridgeRemovesItself) {
  // The extra bridge is gone after the next frame, so this pointer must not be followed after
  // that.
  mc::SDKManager* second = MakeBridge();
  Frames(1);
  EXPECT_EQ(mc::SDKManager::Instance(), bridge);
  EXPECT_EQ(world.FindObjectsOfType<mc::SDKManager>().size(), 1u);
  (void)second;
}

TEST_F(BridgeTest, BackKeyAsksTheHostToQuit) {
  // The empty first argument means no touches; the second reports the back key.
  eng::Input::SetFrame({}, true);
  Frames(1);
  EXPECT_TRUE(logs.Contains("sdkmanager quit"));
  EXPECT_EQ(host->Methods(), (std::vector<std::string>{"quit"}));
}

TEST_F(BridgeTest, GenericResultMessageIsLogged) {
  // The message goes to the world's object named "SDKManager", where the bridge receives it.
  host->Answer("callback", "abc");
  EXPECT_TRUE(logs.Contains("result string = abc....."));
}

class NoHostTest : public HostFixture {
 protected:
  mc::SDKManager* bridge = MakeBridge();
};

TEST_F(NoHostTest, GatedCallsReturnAtOnceAndTheOthersAreLoggedAsFailed) {
  EXPECT_FALSE(bridge->HasHost());
  // Drops anything logged while the bridge was set up, so the check below covers just the three
  // gated calls.
  logs.Clear();
  ADHelper::ShowBanner();
  ADHelper::ShowInter();
  EXPECT_TRUE(bridge->GetSwitch());
  EXPECT_FALSE(logs.Contains(eng::LogLevel::Warning, "no host activity"));

  EXPECT_EQ(ADHelper::IsShowModeGameName(), "5");
  EXPECT_EQ(ADHelper::IsShowModeGame(), "11");
  EXPECT_EQ(ADHelper::IsShowMode(), "1");
  EXPECT_TRUE(ADHelper::IsShowFeedback());
  ADHelper::EventAnalytics("k", "v");
  // A missing host is logged as a warning, while a host that fails is logged as an error.
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Host call onEventAnalytics failed: no host activity"));

  // No video ever completes: the handlers wait and nothing runs.
  int successes = 0;
  ADHelper::ShowVideo([&] { ++successes; });
  Frames(120);
  EXPECT_EQ(successes, 0);
  // The slot still holds the handler after two seconds of frames; without a host there is no
  // timeout that clears it.
  EXPECT_TRUE(bridge->ON_VIDEO_SUCCESSED);
}

TEST_F(NoHostTest, BackKeyOnlyLogs) {
  eng::Application::quitRequested = false;
  eng::Input::SetFrame({}, true);
  Frames(1);
  EXPECT_TRUE(logs.Contains("quit"));
  // This text belongs to the path that asks a host to quit. With none, the application is left
  // running.
  EXPECT_FALSE(logs.Contains("sdkmanager quit"));
  EXPECT_FALSE(eng::Application::quitRequested);
}

// No fixture here, so this world has no bridge. The bridge is reached through a static Instance(),
// so one left by an earlier test must have unregistered with its world.
TEST(ADHelperWithoutBridge, CallsAreIgnoredWithAWarning) {
  testing_support::LogCapture logs;
  eng::World world;
  int successes = 0;
  ADHelper::ShowVideo([&] { ++successes; });
  EXPECT_EQ(ADHelper::IsShowMode(), "1");
  EXPECT_TRUE(
      logs.Contains(eng::LogLevel::Warning, "ADHelper.ShowVideo: no SDKManager in the game, ignored"));
  EXPECT_EQ(successes, 0);
}

}  // namespace
}  // namespace host_test
