/*
 * Passes static game calls on to the SDKManager instance, which Bridge looks up anew for each
 * call. Most methods are a single forward; banner methods first close the current one, and the
 * delayed interstitials run as routines on the manager. GameAnalytics turns a type and level into
 * a key and value and sends them through EventAnalytics, while GetSDKConfig parses the host's
 * text.
 */
#include "game/host/ADHelper.h"

#include "game/core/LogUtils.h"
#include "game/host/SDKManager.h"

namespace mc {
namespace {

// The operation name serves only the warning; callers must test the result for null.
SDKManager* Bridge(const char* operation) {
  SDKManager* s = SDKManager::Instance();
  if (!s) LogUtils::LogWarningFormat("ADHelper.{0}: no SDKManager in the game, ignored", operation);
  return s;
}

}  // namespace

void ADHelper::ShowVideo(std::function<void()> success) {
  // The empty lambda swallows a failure. Without a manager, success does not run either.
  if (SDKManager* s = Bridge("ShowVideo")) s->ShowVideo("1", std::move(success), [] {});
}

void ADHelper::ShowVideo(std::function<void()> success, std::function<void()> fail) {
  // Without a manager neither callback runs, so a caller must not depend on getting one of them.
  if (SDKManager* s = Bridge("ShowVideo")) s->ShowVideo("1", std::move(success), std::move(fail));
}

void ADHelper::ShowBanner() {
  if (SDKManager* s = Bridge("ShowBanner")) {
    s->CloseBanner();
    s->ShowBanner();
  }
}

void ADHelper::CloseBanner() {
  if (SDKManager* s = Bridge("CloseBanner")) s->CloseBanner();
}

void ADHelper::ShowInter() {
  if (SDKManager* s = Bridge("ShowInter")) s->ShowPage();
}

void ADHelper::ShowInter2() {
  if (SDKManager* s = Bridge("ShowInter2")) s->ShowPage2();
}

void ADHelper::ShowInter(int time) {
  // Milliseconds become seconds, so 1500 waits 1.5. The final argument is 1 here and 2 in
  // ShowInter2.
  if (SDKManager* s = Bridge("ShowInter"))
    s->StartRoutine(s->ShowPageAfter(static_cast<float>(time) * 0.001f, 1));
}

void ADHelper::ShowInter2(int time) {
  if (SDKManager* s = Bridge("ShowInter2"))
    s->StartRoutine(s->ShowPageAfter(static_cast<float>(time) * 0.001f, 2));
}

void ADHelper::ShowDefaultBannerAd() {
  if (SDKManager* s = Bridge("ShowDefaultBannerAd")) {
    s->CloseBanner();
    s->ShowDefaultBannerAd();
  }
}

void ADHelper::ShowNativeBannerAd() {
  if (SDKManager* s = Bridge("ShowNativeBannerAd")) {
    s->CloseBanner();
    s->ShowNativeBannerAd();
  }
}

void ADHelper::ShowFloatIcon() {
  if (SDKManager* s = Bridge("ShowFloatIcon")) s->ShowFloatIconAd();
}

void ADHelper::CloseFloatIcon() {
  if (SDKManager* s = Bridge("CloseFloatIcon")) s->CloseFloatIconAd();
}

void ADHelper::Vibrate(std::int64_t milliseconds) {
  // Tested before Bridge, so a disabled vibration logs no warning.
  if (!VibrateEnabled) return;
  if (SDKManager* s = Bridge("Vibrate")) s->Vibrate(milliseconds);
}

void ADHelper::EventAnalytics(const std::string& key, const std::string& value) {
  if (SDKManager* s = Bridge("EventAnalytics")) s->OnEventAnalytics(key, value);
}

void ADHelper::GameAnalytics(GameAnalyticsType type, int level) {
  const char* name = GameAnalyticsTypeName(type);
  // The split rests on the enum's numeric order: a type numbered from A01 upward is sent by name
  // alone and its level is ignored.
  if (static_cast<std::int32_t>(type) >= static_cast<std::int32_t>(GameAnalyticsType::A01)) {
    EventAnalytics("node_count", name);
    return;
  }
  std::string value = std::to_string(level);
  // Two steps pad to three digits: 7 becomes "07" and then "007", 42 becomes "042". A type
  // numbered 2 at level 7 thus sends "0072".
  if (level <= 9) value = "0" + value;
  if (level <= 99) value = "0" + value;
  value += std::to_string(static_cast<std::int32_t>(type));
  EventAnalytics(name, value);
}

nlohmann::json ADHelper::GetSDKConfig() {
  SDKManager* s = Bridge("GetSDKConfig");
  const std::string text = s ? s->GetSDKConfig() : std::string();
  // Exceptions are turned off, so bad text comes back as a discarded value, tested below, instead
  // of throwing.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    LogUtils::LogWarningFormat("The host configuration is not JSON: '{0}'", text);
    return nullptr;
  }
  return j;
}

std::string ADHelper::GetAPKChannel() {
  SDKManager* s = Bridge("GetAPKChannel");
  return s ? s->GetAPKChannel() : std::string();
}

std::string ADHelper::IsShowMode() {
  SDKManager* s = Bridge("IsShowMode");
  return s ? s->IsShowMode() : "1";
}

std::string ADHelper::IsShowModeGame() {
  SDKManager* s = Bridge("IsShowModeGame");
  // The fallback equals APKModeGame::ALL.
  return s ? s->IsShowModeGame() : "11";
}

std::string ADHelper::IsShowModeGameName() {
  SDKManager* s = Bridge("IsShowModeGameName");
  // The fallback equals APKModeGameName::FIVE, not HIDE.
  return s ? s->IsShowModeGameName() : "5";
}

bool ADHelper::IsShowFeedback() {
  SDKManager* s = Bridge("IsShowFeedback");
  return s ? s->IsShowFeedback() : true;
}

bool ADHelper::IsShowPrivacyPolicy() {
  SDKManager* s = Bridge("IsShowPrivacyPolicy");
  return s ? s->IsShowPrivacyPolicy() : true;
}

bool ADHelper::IsShowMoreGame() {
  SDKManager* s = Bridge("IsShowMoreGame");
  return s ? s->IsShowMoreGame() : true;
}

void ADHelper::ShowFeedback() {
  if (SDKManager* s = Bridge("ShowFeedback")) s->ShowFeedback();
}

void ADHelper::ShowPrivacyPolicy() {
  if (SDKManager* s = Bridge("ShowPrivacyPolicy")) s->ShowPrivacyPolicy();
}

void ADHelper::ShowMoreGame() {
  if (SDKManager* s = Bridge("ShowMoreGame")) s->ShowMoreGame();
}

void ADHelper::OnRenderMain() {
  if (SDKManager* s = Bridge("OnRenderMain")) s->OnRenderMain();
}

}  // namespace mc
