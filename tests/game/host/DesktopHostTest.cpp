// The desktop host behind the bridge: the rewarded-video overlay and its answer after a delay,
// banner and interstitial flags, analytics as JSON lines, vibration through the wired function,
// quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/Application.h"
#include "game/host/DesktopHost.h"
#include "tests/game/host/HostFixture.h"

namespace host_test {
namespace {

using mc::ADHelper;

// Drives the desktop host through the game's own calls and checks what it shows and answers. Most
// requests enter through the static ADHelper functions and are checked on the host's Overlay()
// state, the drawn labels, the analytics file or the counters that the vibration callbacks fill.
// Time moves only when a test ticks the world, so delays are counted in frames and the tests don't
// sleep. The base fixture has already set the data path to a temporary folder when the host is
// added, and the bridge is made after the host and its callbacks are in place.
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
  // Both cases run on the same host, so the first video must have ended before the second starts.
  // The checks fall at 24 and 36 frames, either side of the 30 frames that 0.5 s takes.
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
  // Even with no delay the callback must not run inside ShowVideo itself: the count is still 0 on
  // return and becomes 1 with the next tick.
  ADHelper::ShowVideo([&] { ++successes; });
  EXPECT_EQ(successes, 0);
  Frames(1);
  EXPECT_EQ(successes, 1);
}

TEST_F(DesktopHostTest, BannerAndFloatIconShowWhileAskedFor) {
  ADHelper::ShowBanner();
  EXPECT_TRUE(host->Overlay().bannerVisible);
  EXPECT_EQ(host->Overlay().bannerKind, "BOTTOM");
  // No close comes in between: the newer banner request replaces the kind of the one already
  // showing.
  ADHelper::ShowNativeBannerAd();
  EXPECT_EQ(host->Overlay().bannerKind, "native");
  ADHelper::CloseBanner();
  EXPECT_FALSE(host->Overlay().bannerVisible);

  ADHelper::ShowFloatIcon();
  EXPECT_TRUE(host->Overlay().floatIconVisible);
  ADHelper::CloseFloatIcon();
  EXPECT_FALSE(host->Overlay().floatIconVisible);

  // The bottom banner is a filled strip along the bottom edge, not a line of text over the game.
  Seconds(1.1);
  ADHelper::ShowBanner();
  eng::OverlayGui::Clear();
  world.RunOverlayGui();
  ASSERT_FALSE(eng::OverlayGui::labels.empty());
  // This refers into the shared label list, so the list may be cleared only after the last check
  // on it. The rect holds x, y, width and height in x, y, z, w; hence y + w is the strip's lower
  // edge.
  const auto& strip = eng::OverlayGui::labels[0];
  const float h = static_cast<float>(eng::Screen::height);
  EXPECT_GT(strip.background.a, 0.f);
  EXPECT_FLOAT_EQ(strip.rect.y + strip.rect.w, h);
  EXPECT_FLOAT_EQ(strip.rect.w, mc::DesktopHost::BannerHeight(h));
  EXPECT_FLOAT_EQ(strip.rect.z, static_cast<float>(eng::Screen::width));
  eng::OverlayGui::Clear();
}

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsParseableJsonLines) {
  ADHelper::GameAnalytics(mc::GameAnalyticsType::level_pass_count, 7);
  ADHelper::GameAnalytics(mc::GameAnalyticsType::A03, 1);
  // The quote and the newline have to be escaped in the file. A raw newline would split the record
  // over two getline calls, and parse would throw on the first half.
  ADHelper::EventAnalytics("quote\"and\nnewline", "关卡 {0}");
  // The host is still alive and no frame has run, so each event must have reached the disk by the
  // time its call returned.
  std::ifstream in(dir.Path() / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["key"], "level_pass_count");
  EXPECT_EQ(lines[0]["value"], "0072");
  // For this type the key is a common one and the type's own name becomes the value; the 1 passed
  // in does not show up there.
  EXPECT_EQ(lines[1]["key"], "node_count");
  EXPECT_EQ(lines[1]["value"], "A03");
  EXPECT_EQ(lines[2]["key"], "quote\"and\nnewline");
  EXPECT_EQ(lines[2]["value"], "关卡 {0}");
  EXPECT_TRUE(lines[2]["time"].is_number_integer());
}

// What stands at the analytics file's name and is not a regular file (a link, a folder) is moved
// aside with a warning, never written through, and the event goes into a new file.
TEST_F(DesktopHostTest, AnalyticsGoOnlyIntoARegularFileOfTheirOwn) {
  const auto file = dir.Path() / "analytics.jsonl";
  const auto outside = dir.Path() / "elsewhere.txt";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // link to it is made.
  std::ofstream(outside) << "keep\n";
  std::filesystem::create_symlink(outside, file);
  ADHelper::EventAnalytics("k", "v");
  auto text = [](const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(text(outside), "keep\n") << "written through the link";
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "analytics.jsonl.moved-1"));
  EXPECT_NE(text(file).find("\"key\":\"k\""), std::string::npos);
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "The analytics file's place " + file.string() +
                                                        " held no regular file; moved to " + file.string() +
                                                        ".moved-1 (it was a symbolic link)"));
  // The place is spoiled again after a successful write, so the host has to check it anew for the
  // later event. The name ending in 1 is taken by the link, so the folder gets 2.
  std::filesystem::remove(file);
  std::filesystem::create_directories(file);
  ADHelper::EventAnalytics("k", "v");
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "analytics.jsonl.moved-2"));
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST_F(DesktopHostTest, VibrationReachesTheDeviceOnlyWhileEnabled) {
  ADHelper::Vibrate(30);
  // This switch is static and outlives the test; the fixture's destructor turns it back on for the
  // next one.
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
  // These go straight to the host, without the bridge, to see the failure in the returned result.
  // The string "30" is not converted to a number, and the refused video call leaves the overlay
  // untouched.
  EXPECT_TRUE(host->Call("launchRocket", {}).failed);
  EXPECT_TRUE(host->Call("vibrateShort", {std::string("30")}).failed);
  EXPECT_TRUE(host->Call("showRewardVideoAd", {}).failed);
  EXPECT_FALSE(host->Overlay().videoPlaying);
}

TEST_F(DesktopHostTest, BackKeyQuitsTheApplication) {
  // The flag is global: clearing it first keeps an earlier quit from passing this test, and
  // clearing it last keeps this quit from reaching later ones.
  eng::Application::quitRequested = false;
  eng::Input::SetFrame({}, true);
  Frames(1);
  EXPECT_TRUE(eng::Application::quitRequested);
  eng::Application::quitRequested = false;
}

class AdOverlayTest : public DesktopHostTest {
 protected:
  // Taps the full-screen ads' close button for one frame.
  void TapClose() {
    const eng::Vec4 r = mc::DesktopHost::CloseButtonRect(static_cast<float>(eng::Screen::width),
                                                       static_cast<float>(eng::Screen::height));
    eng::Input::finger.down = eng::Input::finger.pressed = true;
    eng::Input::finger.position = {r.x + r.z / 2, r.y + r.w / 2};
    Frames(1);
    // Without the reset the finger would stay down and count as touching in the frames that
    // follow.
    eng::Input::Reset();
  }
  // Labels drawn by one overlay pass.
  std::vector<std::string> Drawn() {
    // Labels left by earlier passes are dropped first, so the result holds this pass alone. No
    // tick happens here, so looking at the screen does not advance a countdown.
    eng::OverlayGui::Clear();
    world.RunOverlayGui();
    std::vector<std::string> out;
    for (const auto& l : eng::OverlayGui::labels)
      if (!l.text.empty()) out.push_back(l.text);
    eng::OverlayGui::Clear();
    return out;
  }
  bool Shows(const std::string& text) {
    const auto d = Drawn();
    return std::find(d.begin(), d.end(), text) != d.end();
  }
};

TEST_F(AdOverlayTest, InterstitialCountsDownThenClosesOnTheButtonOrByItself) {
  host->interstitialSeconds = 2.f;
  // This time starts when the countdown ends, so an unattended ad lasts 2 + 3 = 5 s; the checks
  // below fall at 4.9 s and 5.1 s.
  host->interstitialCloseAfter = 3.f;
  ADHelper::ShowInter2();
  Frames(1);
  // The seconds shown are rounded up: after one frame about 1.98 s remain, which reads as 2.
  EXPECT_TRUE(Shows("Close in 2"));
  EXPECT_FALSE(Shows("X")) << "no close button during the countdown";
  TapClose();
  EXPECT_EQ(host->Overlay().interstitialKind, 2) << "a tap before the countdown ends does nothing";
  Seconds(1.0);
  EXPECT_TRUE(Shows("Close in 1"));
  Seconds(1.0);
  EXPECT_FLOAT_EQ(host->Overlay().interstitialSecondsLeft, 0.f);
  EXPECT_TRUE(Shows("X"));
  TapClose();
  EXPECT_EQ(host->Overlay().interstitialKind, 0);

  ADHelper::ShowInter2();
  Seconds(4.9);
  EXPECT_EQ(host->Overlay().interstitialKind, 2);
  Seconds(0.2);
  EXPECT_EQ(host->Overlay().interstitialKind, 0) << "unattended, it closes by itself";
}

// A touch that lands on a full-screen ad, its close button included, is the ad's: the game under
// it hears neither the press nor the lift. A touch after the ad is the game's again.
TEST_F(AdOverlayTest, TouchesOnAFullScreenAdDoNotReachTheGame) {
  host->interstitialSeconds = 0.f;
  ADHelper::ShowInter2();
  Frames(1);
  const eng::Vec4 r = mc::DesktopHost::CloseButtonRect(static_cast<float>(eng::Screen::width),
                                                     static_cast<float>(eng::Screen::height));
  auto frame = [&](bool down, bool pressed, bool released) {
    eng::Input::finger.down = down;
    eng::Input::finger.pressed = pressed;
    eng::Input::finger.released = released;
    eng::Input::finger.position = {r.x + r.z / 2, r.y + r.w / 2};
    host->DeliverAsync();  // where the frame hands the host its turn, before the game reads the finger
    // Returns a copy of the finger as the host left it, which is what the game would read in that
    // frame.
    return eng::Input::finger;
  };
  const eng::FingerState press = frame(true, true, false);
  EXPECT_EQ(host->Overlay().interstitialKind, 0) << "the tap closed the ad";
  EXPECT_FALSE(press.pressed || press.down) << "the press went to the ad";
  // The ad is already gone here, so the host must remember that this touch began on it until the
  // finger lifts.
  const eng::FingerState hold = frame(true, false, false);
  EXPECT_FALSE(hold.down) << "held on, it is still the ad's touch";
  const eng::FingerState lift = frame(false, false, true);
  EXPECT_FALSE(lift.released) << "and so is its lift";
  const eng::FingerState next = frame(true, true, false);
  EXPECT_TRUE(next.pressed) << "the next touch is the game's";
  eng::Input::Reset();
}

TEST_F(AdOverlayTest, VideoCountsDownAndAFailedOrSkippedOneSaysSoOnScreen) {
  host->videoSeconds = 3.f;
  host->noticeSeconds = 1.f;
  int successes = 0, failures = 0;
  ADHelper::ShowVideo([&] { ++successes; }, [&] { ++failures; });
  Frames(1);
  EXPECT_TRUE(Shows("Reward in 3"));
  Seconds(1.0);
  EXPECT_TRUE(Shows("Reward in 2"));
  TapClose();
  EXPECT_FALSE(host->Overlay().videoPlaying) << "the close button skips the video";
  Frames(1);
  EXPECT_EQ(failures, 1) << "a skipped video gives no reward";
  EXPECT_TRUE(Shows("Video not available - no reward this time"));
  Seconds(1.1);
  EXPECT_TRUE(host->Overlay().notice.empty()) << "the line goes after a while";

  host->rewardedVideoSucceeds = false;
  ADHelper::ShowVideo([&] { ++successes; }, [&] { ++failures; });
  Seconds(3.1);
  // The counters run on through all three videos: one failure from the skip and one from this
  // video.
  EXPECT_EQ(failures, 2);
  EXPECT_FALSE(host->Overlay().notice.empty()) << "a failed video says so";

  host->rewardedVideoSucceeds = true;
  ADHelper::ShowVideo([&] { ++successes; }, [&] { ++failures; });
  // The old line was due to stay for 60 frames and only about 6 have passed, so it is ShowVideo
  // itself that clears it, before any tick.
  EXPECT_TRUE(host->Overlay().notice.empty()) << "a new video clears the old line";
  Seconds(3.1);
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(host->Overlay().notice.empty());
}

}  // namespace
}  // namespace host_test
