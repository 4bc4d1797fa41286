#pragma once
// The host activity on the desktop and headless: it plays a rewarded video as an overlay that
// answers success or failure (a setting) after a delay of real engine time, shows banners and
// interstitials as overlay flags, appends analytics as JSON lines to a file in the data
// directory, vibrates through a function the application wires to the platform, and quits the
// application on "quit". The switch queries answer with settings.
#include <functional>
#include <memory>
#include <string>

#include "game/host/AnalyticsLog.h"
#include "game/host/HostActivity.h"
#include "game/host/HostOverlayState.h"
#include "game/host/InterstitialCap.h"

namespace mc {

class DesktopHost : public HostActivity {
 public:
  explicit DesktopHost(eng::World& world);
  ~DesktopHost() override;

  // ---- settings ----
  // How the next rewarded videos end.
  bool rewardedVideoSucceeds = true;
  // Seconds of unscaled engine time a video plays before it answers (a paused game clock does
  // not hold the answer back). 0 answers at the start of the next frame, never inside the call.
  float videoSeconds = 1.f;
  // Seconds an interstitial counts down before its close button shows, and how long it then
  // waits for the tap before it closes by itself (unattended runs go on).
  float interstitialSeconds = 1.5f;
  float interstitialCloseAfter = 3.f;
  // Seconds the line saying a video gave no reward stays on screen.
  float noticeSeconds = 2.5f;
  // File name in the persistent data directory.
  std::string analyticsFileName = "analytics.jsonl";
  // Switch answers.
  bool showAdButton = true;
  std::string showMode = "1";
  std::string showModeGame = "11";
  std::string showModeGameName = "5";
  std::string sdkConfig = "{}";
  std::string apkChannel = "desktop";
  bool showMoreGame = true;
  bool showPrivacyPolicy = true;
  bool showFeedback = true;
  // The device: the application points these at its platform (vibration through SDL haptics).
  std::function<void(int milliseconds)> vibrate;
  std::function<void()> cancelVibrate;

  const HostOverlayState& Overlay() const { return overlay_; }
  int VibrateCount() const { return vibrateCount_; }
  // Interstitials asked for and shown (the rest were held back by the cap).
  int InterstitialsAsked() const { return interstitialsAsked_; }
  int InterstitialsShown() const { return interstitialsShown_; }
  int LastVibrateMilliseconds() const { return lastVibrateMs_; }
  // Global::PersistentDataPath() + "/" + analyticsFileName.
  std::string AnalyticsPath() const;

  HostResult Call(const std::string& method, const HostArgs& args) override;
  // Ends the video and the interstitial whose time has come.
  void DeliverAsync() override;
  // Stand-ins that look like the phone's ads: the banner as a strip along the bottom, the video
  // and the interstitial full screen with a countdown and a close button, and a line saying so
  // when a video gave no reward.
  void DrawOverlay() override;

  // Where the full-screen ads' close button is, in window pixels (x, y, width, height). A tap
  // there closes the interstitial once it may be closed, and skips a video (no reward).
  static eng::Vec4 CloseButtonRect(float screenWidth, float screenHeight);
  // The banner strip's height in window pixels.
  static float BannerHeight(float screenHeight);
  // A full-screen ad is over the game: touches go to it.
  bool Covered() const { return overlay_.interstitialKind != 0 || overlay_.videoPlaying; }
  float BottomBannerPixels(float screenHeight) const override;

 private:
  class VibratorService;
  using Method = HostResult (*)(DesktopHost&, const HostArgs&);
  struct MethodEntry {
    const char* name;
    Method fn;
  };
  static const MethodEntry kMethods[];

  double Now() const;
  HostResult ShowRewardVideoAd(const HostArgs& args);
  HostResult ShowInterstitialAd(const HostArgs& args);
  HostResult ShowBanner(const std::string& kind);
  HostResult OnEventAnalytics(const HostArgs& args);
  HostResult VibrateShort(const HostArgs& args);
  HostResult GetSystemService(const HostArgs& args);

  void EndVideo(bool succeeded);
  bool CloseTapped() const;

  // A touch that began on a full-screen ad, up to its lift: the game under the ad hears none of
  // it, as under a phone's ad screen (its close button would also press what lies beneath).
  bool withholding_ = false;

  HostOverlayState overlay_;
  std::string countdown_;  // rebuilt in place each frame: keeps its storage
  double videoAnswerAt_ = 0;
  double interstitialEndsAt_ = 0;
  InterstitialCap interstitialCap_;
  int interstitialsAsked_ = 0;
  int interstitialsShown_ = 0;
  int vibrateCount_ = 0;
  int lastVibrateMs_ = 0;
  std::shared_ptr<VibratorService> vibrator_;
};

}  // namespace mc
