#pragma once
// The facade the game calls for ads, analytics, vibration and the host's switches. Every call
// goes to the one SDKManager; without a bridge in the game the call is logged and ignored (a
// query answers its fallback).
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/host/GameAnalyticsType.h"

namespace mc {

class ADHelper {
 public:
  // Gate for Vibrate; nothing in the game changes it.
  static inline bool VibrateEnabled = true;

  // The single road to a rewarded video: `success` runs when the host reports success; a failed
  // video is not reported to the caller.
  static void ShowVideo(std::function<void()> success);
  static void ShowVideo(std::function<void()> success, std::function<void()> fail);

  static void ShowBanner();
  static void CloseBanner();
  static void ShowInter();
  static void ShowInter2();
  // After `time` milliseconds of real time.
  static void ShowInter(int time);
  static void ShowInter2(int time);
  static void ShowDefaultBannerAd();
  static void ShowNativeBannerAd();
  static void ShowFloatIcon();
  static void CloseFloatIcon();

  static void Vibrate(std::int64_t milliseconds);
  static void EventAnalytics(const std::string& key, const std::string& value);
  // Level counters send (name, level padded to three digits + the type's number); the funnel
  // nodes send ("node_count", name).
  static void GameAnalytics(GameAnalyticsType type, int level);

  // The host's configuration JSON; a JSON null (and a warning) when it is empty or not JSON.
  static nlohmann::json GetSDKConfig();
  static std::string GetAPKChannel();
  static std::string IsShowMode();
  static std::string IsShowModeGame();
  static std::string IsShowModeGameName();
  static bool IsShowFeedback();
  static bool IsShowPrivacyPolicy();
  static bool IsShowMoreGame();
  static void ShowFeedback();
  static void ShowPrivacyPolicy();
  static void ShowMoreGame();
  static void OnRenderMain();
};

}  // namespace mc
