#include "game/host/SDKManager.h"

#include <any>
#include <charconv>

#include "engine/platform/Input.h"
#include "engine/scene/World.h"
#include "game/core/LogUtils.h"

namespace mc {
namespace {

struct BridgeStatics {
  eng::Ref<SDKManager> instance;
  std::uint64_t run = 0;
};

// One bridge per run; a run is one engine world.
BridgeStatics& Statics() {
  static BridgeStatics s;
  eng::World* w = eng::World::Current();
  const std::uint64_t run = w ? w->Id() : 0;
  if (s.run != run) {
    s.run = run;
    s.instance = nullptr;
  }
  return s;
}

std::string TextOf(const std::any& a) {
  if (const auto* s = std::any_cast<std::string>(&a)) return *s;
  if (const auto* c = std::any_cast<const char*>(&a)) return *c ? *c : "";
  return {};
}

}  // namespace

SDKManager* SDKManager::Instance() { return Statics().instance.get(); }

SDKManager* SDKManager::getInstance() {
  if (SDKManager* s = Instance()) return s;
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  return w->CreateObject("SDKManager")->AddComponent<SDKManager>();
}

void SDKManager::OnCreate() {
  BridgeStatics& s = Statics();
  if (s.instance && s.instance.get() != this) {
    world()->Destroy(gameObject());
    return;
  }
  s.instance = this;
  if (!transform()->parent()) world()->DontDestroyOnLoad(gameObject());
  OnMessage("OnShowVideoSuccessed", [this](const std::any& a) { OnShowVideoSuccessed(TextOf(a)); });
  OnMessage("OnShowVideoFailed", [this](const std::any& a) { OnShowVideoFailed(TextOf(a)); });
  OnMessage("callback", [this](const std::any& a) { callback(TextOf(a)); });
  InitSDK();
}

void SDKManager::OnDestroyed() {
  BridgeStatics& s = Statics();
  if (s.instance.get() == this) s.instance = nullptr;
}

void SDKManager::InitSDK() {
  currActivity = world() ? world()->GetSystem<HostActivity>() : nullptr;
  if (!currActivity) LogUtils::Log("SDKManager: no host activity, host calls are off");
}

void SDKManager::OnUpdate() {
  if (Statics().instance.get() != this || !eng::Input::BackPressed()) return;
  if (HasHost()) {
    LogUtils::Log("sdkmanager quit");
    CallHost("quit");
  } else {
    LogUtils::Log("quit");
  }
}

void SDKManager::OnOverlayGui() {
  if (currActivity && Statics().instance.get() == this) currActivity->DrawOverlay();
}

HostResult SDKManager::CallHost(const char* method, HostArgs args) {
  if (!currActivity) {
    LogUtils::LogWarningFormat("Host call {0} failed: no host activity", method);
    return HostResult::Fail("no host activity");
  }
  HostResult r = currActivity->Call(method, args);
  if (r.failed) LogUtils::LogErrorFormat("Host call {0} failed: {1}", method, r.error);
  return r;
}

std::string SDKManager::AskText(const char* method, const char* fallback) {
  HostResult r = CallHost(method);
  if (r.failed) return fallback;
  if (auto* s = std::get_if<std::string>(&r.value)) return *s;
  LogUtils::LogErrorFormat("Host call {0} failed: {1}", method, "the answer is not a text");
  return fallback;
}

bool SDKManager::AskBool(const char* method, bool fallback) {
  HostResult r = CallHost(method);
  if (r.failed) return fallback;
  if (auto* b = std::get_if<bool>(&r.value)) return *b;
  LogUtils::LogErrorFormat("Host call {0} failed: {1}", method, "the answer is not a bool");
  return fallback;
}

// ---- ads ----

void SDKManager::ShowVideo(const std::string& id, std::function<void()> on_successed,
                           std::function<void()> on_failed) {
  GetSwitch();
  ON_VIDEO_SUCCESSED = [on_successed](const std::string&) {
    if (on_successed) on_successed();
  };
  ON_VIDEO_FAILED = [on_failed](const std::string&) {
    if (on_failed) on_failed();
  };
  std::int32_t placement = 0;
  const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), placement);
  if (ec != std::errc() || end != id.data() + id.size()) {
    LogUtils::LogErrorFormat("Host call {0} failed: {1}", "showRewardVideoAd",
                             "placement id '" + id + "' is not a number");
    return;
  }
  CallHost("showRewardVideoAd", {placement});
}

bool SDKManager::GetSwitch() {
  LogUtils::Log("GetSwitch");
  if (HasHost()) CallHost("isShowAdButton");  // the phone asks, and the game shows the button anyway
  return true;
}

void SDKManager::ShowPage() {
  if (HasHost()) CallHost("showInterstitialAd", {std::int32_t{1}});
}

void SDKManager::ShowPage2() {
  if (HasHost()) CallHost("showInterstitialAd", {std::int32_t{2}});
}

void SDKManager::ShowBanner() {
  if (HasHost()) {
    CallHost("closeBannerAd");
    CallHost("showBannerAd", {std::string("BOTTOM")});
  }
  LogUtils::Log("展示banner");
}

void SDKManager::CloseBanner() {
  if (HasHost()) CallHost("closeBannerAd");
  LogUtils::Log("关闭banner");
}

void SDKManager::ShowDefaultBannerAd() { CallHost("showDefaultBannerAd"); }
void SDKManager::ShowNativeBannerAd() { CallHost("showNativeBannerAd"); }
void SDKManager::ShowFloatIconAd() { CallHost("showFloatIconAd"); }
void SDKManager::CloseFloatIconAd() { CallHost("closeFloatIconAd"); }

// ---- analytics, vibration, host screens ----

void SDKManager::OnEventAnalytics(const std::string& key, const std::string& value) {
  CallHost("onEventAnalytics", {key, value});
}

void SDKManager::Vibrate(std::int64_t milliseconds) {
  CallHost("vibrateShort", {static_cast<std::int32_t>(milliseconds)});
}

void SDKManager::CancelVirate() {
  HostResult service = CallHost("getSystemService", {std::string("vibrator")});
  if (service.failed) return;
  auto* vibrator = std::get_if<std::shared_ptr<HostObject>>(&service.value);
  if (!vibrator || !*vibrator) {
    LogUtils::LogErrorFormat("Host call {0} failed: {1}", "cancel", "the host has no vibrator service");
    return;
  }
  HostResult r = (*vibrator)->Call("cancel", {});
  if (r.failed) LogUtils::LogErrorFormat("Host call {0} failed: {1}", "cancel", r.error);
}

void SDKManager::OnRenderMain() { CallHost("onRenderMain"); }
void SDKManager::ShowMoreGame() { CallHost("showMoreGame"); }
void SDKManager::ShowPrivacyPolicy() { CallHost("showPrivacyPolicy"); }
void SDKManager::ShowFeedback() { CallHost("showFeedback"); }

// ---- switches ----

std::string SDKManager::IsShowMode() { return AskText("isShowMode", "1"); }
std::string SDKManager::IsShowModeGame() { return AskText("isShowModeGame", "11"); }
std::string SDKManager::IsShowModeGameName() { return AskText("isShowModeGameName", "5"); }
std::string SDKManager::GetSDKConfig() { return AskText("getSDKConf", ""); }
std::string SDKManager::GetAPKChannel() { return AskText("getApkChannel", ""); }
bool SDKManager::IsShowMoreGame() { return AskBool("isShowMoreGame", true); }
bool SDKManager::IsShowPrivacyPolicy() { return AskBool("isShowPrivacyPolicy", true); }
bool SDKManager::IsShowFeedback() { return AskBool("isShowFeedback", true); }

// ---- answers ----

void SDKManager::ClearVideoSlots() {
  ON_VIDEO_SUCCESSED = nullptr;
  ON_VIDEO_FAILED = nullptr;
}

// The slots are emptied before the handler runs, so a handler that starts the next video keeps
// that video's handlers.
void SDKManager::OnShowVideoSuccessed(const std::string& id) {
  AD_CALLBACK handler = std::move(ON_VIDEO_SUCCESSED);
  ClearVideoSlots();
  if (handler) handler(id);
}

void SDKManager::OnShowVideoFailed(const std::string& id) {
  AD_CALLBACK handler = std::move(ON_VIDEO_FAILED);
  ClearVideoSlots();
  if (handler) handler(id);
}

void SDKManager::callback(const std::string& resultStr) {
  LogUtils::LogFormat("result string = {0}.....", resultStr);
}

eng::Routine SDKManager::ShowPageAfter(float seconds, int kind) {
  co_await eng::WaitRealSeconds(seconds);
  if (kind == 2)
    ShowPage2();
  else
    ShowPage();
}

}  // namespace mc
