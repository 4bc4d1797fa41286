#pragma once
// The bridge to the host activity: calls the activity's methods by name and receives its answers
// (the rewarded-video outcome, a generic result text) as named messages on its scene object.
// One instance lives for the whole run; a second one destroys its own object at creation.
//
// Platform gates: calls that the phone makes only on Android are made only when a host activity
// is attached (the desktop stand-in counts as one); without a host they return at once with
// their neutral answer. Every other call is attempted and, without a host, logged as failed.
// No host failure reaches the game: each is logged and the call returns its fallback.
//
// Behind the named operations: HostCaller makes the calls, RewardedVideo keeps the pending video's
// handlers and HostAnswers routes the host's messages here.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/host/HostActivity.h"
#include "game/host/HostCaller.h"
#include "game/host/RewardedVideo.h"

namespace mc {

class SDKManager : public eng::Component {
 public:
  // Analytics application key; the host reads its own copy, the game never does.
  std::string UMENG_KEY = "c83f0e6b1d94a2750b6e1f39";
  // Where every call goes; looked up among the world's systems by InitSDK, null without a host.
  HostActivity* currActivity = nullptr;
  // The pending rewarded video's handlers: one pair, not a queue.
  AD_CALLBACK ON_VIDEO_SUCCESSED;
  AD_CALLBACK ON_VIDEO_FAILED;

  static void Reflect(eng::TypeBuilder<SDKManager>& b) { b.Field("UMENG_KEY", &SDKManager::UMENG_KEY); }

  // The live bridge of the current world, or null.
  static SDKManager* Instance();
  // The live bridge, making one on an object "SDKManager" when there is none.
  static SDKManager* getInstance();

  void InitSDK();
  bool HasHost() const { return currActivity != nullptr; }
  // Asks the host to end the game (the host decides); without a host only logs "quit".
  void QuitToHost();
  // What the back key does; set by the screens at start-up. Unset, the back key quits at once.
  static inline std::function<void()> backKey{};

  // ---- ads ----
  // The handlers are stored before the host is asked, so a host that answers at once is served.
  void ShowVideo(const std::string& id, std::function<void()> on_successed, std::function<void()> on_failed);
  bool GetSwitch();
  void ShowPage();
  void ShowPage2();
  void ShowBanner();
  void CloseBanner();
  // Window pixels along the bottom the host's banner covers now; 0 without a host.
  float BottomBannerPixels(float screenHeight) const {
    return currActivity ? currActivity->BottomBannerPixels(screenHeight) : 0.f;
  }
  void ShowDefaultBannerAd();
  void ShowNativeBannerAd();
  void ShowFloatIconAd();
  void CloseFloatIconAd();
  // ---- analytics, vibration, host screens ----
  void OnEventAnalytics(const std::string& key, const std::string& value);
  // The host takes a 32-bit count; larger values are narrowed as the host's int would be.
  void Vibrate(std::int64_t milliseconds);
  void CancelVirate();
  void OnRenderMain();
  void ShowMoreGame();
  void ShowPrivacyPolicy();
  void ShowFeedback();
  // ---- switches (the host's answer, or the fallback when the call fails) ----
  std::string IsShowMode();          // "1"
  std::string IsShowModeGame();      // "11"
  std::string IsShowModeGameName();  // "5"
  std::string GetSDKConfig();        // ""
  std::string GetAPKChannel();       // ""
  bool IsShowMoreGame();             // true
  bool IsShowPrivacyPolicy();        // true
  bool IsShowFeedback();             // true

  // ---- answers the host sends (also reachable as named messages of the same names) ----
  void OnShowVideoSuccessed(const std::string& id);
  void OnShowVideoFailed(const std::string& id);
  void callback(const std::string& resultStr);

  // Shows interstitial `kind` after `seconds` of real time (slow motion does not stretch it).
  eng::Routine ShowPageAfter(float seconds, int kind);

  void OnCreate() override;
  void OnUpdate() override;
  void OnOverlayGui() override;
  void OnDestroyed() override;

 private:
  HostCaller host_{currActivity};
  RewardedVideo video_{ON_VIDEO_SUCCESSED, ON_VIDEO_FAILED};
};

}  // namespace mc
