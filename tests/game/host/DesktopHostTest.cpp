// The desktop host behind the bridge: the rewarded-video overlay and its answer after a delay,
// banner and interstitial flags, analytics as JSON lines, vibration through the wired function,
// quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/Application.h"
#include "game/host/DesktopHost.h"
#include "tests/game/host/HostFixture.h"

namespace host_test {
namespace {

using mc::ADHelper;

class DesktopHostTest : public HostFixture {
 protected:
  mc::DesktopHost* host = world.AddSystem<mc::DesktopHost>(world);
  mc::SDKManager* bridge = nullptr;
  std::vector<int> vibrations;
  int cancels = 0;

  DesktopHostTest() {
    host->vibrate = [this](int ms) { vibrations.push_back(ms); };
    host->cancelVibrate = [this] { ++cancels; };
    bridge = MakeBridge();
  }
};

TEST_F(DesktopHostTest, RewardedVideoAnswersAfterItsDelayAsTheSettingSays) {
  struct Case {
    bool succeeds;
    int successes, failures;
  } cases[] = {{true, 1, 0}, {false, 0, 1}};
  host->videoSeconds = 0.5f;
  for (const Case& c : cases) {
    host->rewardedVideoSucceeds = c.succeeds;
    int successes = 0, failures = 0;
    ADHelper::ShowVideo([&] { ++successes; }, [&] { ++failures; });
    EXPECT_TRUE(host->Overlay().videoPlaying);
    EXPECT_EQ(host->Overlay().videoPlacement, "1");
    Seconds(0.4);
    EXPECT_EQ(successes + failures, 0) << "answered before the video ended";
    Seconds(0.2);
    EXPECT_FALSE(host->Overlay().videoPlaying);
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(failures, c.failures);
  }
}

TEST_F(DesktopHostTest, ZeroDelayStillAnswersOnALaterFrame) {
  host->videoSeconds = 0.f;
  int successes = 0;
  ADHelper::ShowVideo([&] { ++successes; });
  EXPECT_EQ(successes, 0);
  Frames(1);
  EXPECT_EQ(successes, 1);
}

TEST_F(DesktopHostTest, BannerAndInterstitialOverlays) {
  ADHelper::ShowBanner();
  EXPECT_TRUE(host->Overlay().bannerVisible);
  EXPECT_EQ(host->Overlay().bannerKind, "BOTTOM");
  ADHelper::ShowNativeBannerAd();
  EXPECT_EQ(host->Overlay().bannerKind, "native");
  ADHelper::CloseBanner();
  EXPECT_FALSE(host->Overlay().bannerVisible);

  host->interstitialSeconds = 1.f;
  ADHelper::ShowInter2();
  EXPECT_EQ(host->Overlay().interstitialKind, 2);
  Seconds(1.1);
  EXPECT_EQ(host->Overlay().interstitialKind, 0);

  ADHelper::ShowFloatIcon();
  EXPECT_TRUE(host->Overlay().floatIconVisible);
  ADHelper::CloseFloatIcon();
  EXPECT_FALSE(host->Overlay().floatIconVisible);

  // The overlay pass draws what is showing, and only then.
  ADHelper::ShowBanner();
  eng::OverlayGui::labels.clear();
  world.RunOverlayGui();
  ASSERT_EQ(eng::OverlayGui::labels.size(), 1u);
  EXPECT_EQ(eng::OverlayGui::labels[0].text, "AD banner (BOTTOM)");
  eng::OverlayGui::labels.clear();
}

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsParseableJsonLines) {
  ADHelper::GameAnalytics(mc::GameAnalyticsType::level_pass_count, 7);
  ADHelper::GameAnalytics(mc::GameAnalyticsType::A03, 1);
  ADHelper::EventAnalytics("quote\"and\nnewline", "关卡 {0}");
  std::ifstream in(dir.Path() / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["key"], "level_pass_count");
  EXPECT_EQ(lines[0]["value"], "0072");
  EXPECT_EQ(lines[1]["key"], "node_count");
  EXPECT_EQ(lines[1]["value"], "A03");
  EXPECT_EQ(lines[2]["key"], "quote\"and\nnewline");
  EXPECT_EQ(lines[2]["value"], "关卡 {0}");
  EXPECT_TRUE(lines[2]["time"].is_number_integer());
}

TEST_F(DesktopHostTest, AnUnwritableAnalyticsFileIsLoggedNotThrown) {
  std::filesystem::create_directories(dir.Path() / "analytics.jsonl");  // a folder where the file goes
  ADHelper::EventAnalytics("k", "v");
  EXPECT_TRUE(
      logs.Contains(eng::LogLevel::Error, "Host call onEventAnalytics failed: IOException: analytics file"));
}

TEST_F(DesktopHostTest, VibrationReachesTheDeviceOnlyWhileEnabled) {
  ADHelper::Vibrate(30);
  ADHelper::VibrateEnabled = false;
  ADHelper::Vibrate(40);
  ADHelper::VibrateEnabled = true;
  ADHelper::Vibrate(50);
  EXPECT_EQ(vibrations, (std::vector<int>{30, 50}));
  EXPECT_EQ(host->VibrateCount(), 2);
  bridge->CancelVirate();
  EXPECT_EQ(cancels, 1);
}

TEST_F(DesktopHostTest, SwitchesAnswerTheirSettings) {
  EXPECT_EQ(ADHelper::IsShowMode(), "1");
  EXPECT_EQ(ADHelper::IsShowModeGame(), "11");
  EXPECT_EQ(ADHelper::IsShowModeGameName(), "5");
  EXPECT_TRUE(ADHelper::GetSDKConfig().is_object());
  host->showModeGameName = "2";
  EXPECT_EQ(ADHelper::IsShowModeGameName(), "2");
}

TEST_F(DesktopHostTest, UnknownMethodsAndWrongArgumentsFail) {
  EXPECT_TRUE(host->Call("launchRocket", {}).failed);
  EXPECT_TRUE(host->Call("vibrateShort", {std::string("30")}).failed);
  EXPECT_TRUE(host->Call("showRewardVideoAd", {}).failed);
  EXPECT_FALSE(host->Overlay().videoPlaying);
}

TEST_F(DesktopHostTest, BackKeyQuitsTheApplication) {
  eng::Application::quitRequested = false;
  eng::Input::SetFrame({}, true);
  Frames(1);
  EXPECT_TRUE(eng::Application::quitRequested);
  eng::Application::quitRequested = false;
}

}  // namespace
}  // namespace host_test
