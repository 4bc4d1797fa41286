/*
 * The game's bridge to its host: a single component per engine world that turns game requests into
 * named host calls through host_ and passes the host's video answers to the handlers waiting in
 * video_. OnCreate claims the single slot, wires the answer messages and looks up the host
 * activity, so it has to run before any host call can get through. Without a host the game keeps
 * running, and the switch queries give their fallback answers.
 */
#include "game/host/SDKManager.h"

#include "engine/platform/Input.h"
#include "engine/scene/World.h"
#include "game/core/LogUtils.h"
#include "game/host/HostAnswers.h"

namespace mc {
namespace {

struct BridgeStatics {
  eng::Ref<SDKManager> instance;
  std::uint64_t run = 0;
};

// One bridge per run; a run is one engine world.
BridgeStatics& Statics() {
  // The static outlives an engine world, so the world's id is compared on every access. When it
  // changes, the old world's bridge is forgotten and cannot be handed out in the new one. With no
  // world the id counts as 0.
  static BridgeStatics s;
  eng::World* w = eng::World::Current();
  const std::uint64_t run = w ? w->Id() : 0;
  if (s.run != run) {
    s.run = run;
    s.instance = nullptr;
  }
  return s;
}

}  // namespace

SDKManager* SDKManager::Instance() { return Statics().instance.get(); }

// Unlike Instance, this creates the bridge when there is none yet; it gives null if no world is
// current.
SDKManager* SDKManager::getInstance() {
  if (SDKManager* s = Instance()) return s;
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  return w->CreateObject("SDKManager")->AddComponent<SDKManager>();
}

void SDKManager::OnCreate() {
  BridgeStatics& s = Statics();
  // A second bridge, such as one from a scene loaded again, removes its whole object and leaves
  // before routing or setup, so the first one keeps its handlers.
  if (s.instance && s.instance.get() != this) {
    world()->Destroy(gameObject());
    return;
  }
  s.instance = this;
  // Only a root object is kept across scene loads here; a parented one is left to its parent.
  if (!transform()->parent()) world()->DontDestroyOnLoad(gameObject());
  HostAnswers::Route(*this);
  InitSDK();
}

void SDKManager::OnDestroyed() {
  BridgeStatics& s = Statics();
  // A duplicate being destroyed must not clear the slot, which belongs to the surviving bridge.
  if (s.instance.get() == this) s.instance = nullptr;
}

void SDKManager::InitSDK() {
  currActivity = world() ? world()->GetSystem<HostActivity>() : nullptr;
  if (!currActivity) LogUtils::Log("SDKManager: no host activity, host calls are off");
}

void SDKManager::OnUpdate() {
  // A duplicate that has not gone yet must not react as well, or one press of the back key would
  // be handled twice.
  if (Statics().instance.get() != this || !eng::Input::BackPressed()) return;
  // The screens decide what the back key means where the player is; quitting is their last step.
  if (backKey) {
    backKey();
    return;
  }
  QuitToHost();
}

void SDKManager::QuitToHost() {
  if (HasHost()) {
    LogUtils::Log("sdkmanager quit");
    host_.Call("quit");
  } else {
    LogUtils::Log("quit");
  }
}

void SDKManager::OnOverlayGui() {
  // The same check keeps the host's overlay from being drawn twice in a frame.
  if (currActivity && Statics().instance.get() == this) currActivity->DrawOverlay();
}

// ---- ads ----

void SDKManager::ShowVideo(const std::string& id, std::function<void()> on_successed,
                           std::function<void()> on_failed) {
  GetSwitch();
  // Armed before the host is called, so the handlers are in place whenever the answer comes. They
  // replace those of an earlier video.
  video_.Arm(std::move(on_successed), std::move(on_failed));
  std::int32_t placement = 0;
  if (RewardedVideo::Placement(id, placement)) host_.Call("showRewardVideoAd", {placement});
}

bool SDKManager::GetSwitch() {
  LogUtils::Log("GetSwitch");
  if (HasHost()) host_.Call("isShowAdButton");  // the phone asks, and the game shows the button anyway
  return true;
}

void SDKManager::ShowPage() {
  if (HasHost()) host_.Call("showInterstitialAd", {std::int32_t{1}});
}

void SDKManager::ShowPage2() {
  if (HasHost()) host_.Call("showInterstitialAd", {std::int32_t{2}});
}

void SDKManager::ShowBanner() {
  if (HasHost()) {
    // Takes down whatever banner is up, so the new one does not depend on the host replacing it.
    host_.Call("closeBannerAd");
    host_.Call("showBannerAd", {std::string("BOTTOM")});
  }
  LogUtils::Log("展示banner");
}

void SDKManager::CloseBanner() {
  if (HasHost()) host_.Call("closeBannerAd");
  LogUtils::Log("关闭banner");
}

void SDKManager::ShowDefaultBannerAd() { host_.Call("showDefaultBannerAd"); }
void SDKManager::ShowNativeBannerAd() { host_.Call("showNativeBannerAd"); }
void SDKManager::ShowFloatIconAd() { host_.Call("showFloatIconAd"); }
void SDKManager::CloseFloatIconAd() { host_.Call("closeFloatIconAd"); }

// ---- analytics, vibration, host screens ----

void SDKManager::OnEventAnalytics(const std::string& key, const std::string& value) {
  host_.Call("onEventAnalytics", {key, value});
}

void SDKManager::Vibrate(std::int64_t milliseconds) {
  host_.Call("vibrateShort", {static_cast<std::int32_t>(milliseconds)});
}

// Goes by way of the host's vibrator service, whereas Vibrate calls the activity directly.
void SDKManager::CancelVirate() { host_.CallOnService("vibrator", "cancel"); }

void SDKManager::OnRenderMain() { host_.Call("onRenderMain"); }
void SDKManager::ShowMoreGame() { host_.Call("showMoreGame"); }
void SDKManager::ShowPrivacyPolicy() { host_.Call("showPrivacyPolicy"); }
void SDKManager::ShowFeedback() { host_.Call("showFeedback"); }

// ---- switches ----

std::string SDKManager::IsShowMode() { return host_.AskText("isShowMode", "1"); }
// "11" here and "5" below are also DesktopHost's default answers, so a failed query leaves the
// game in the same mode as an unchanged desktop host.
std::string SDKManager::IsShowModeGame() { return host_.AskText("isShowModeGame", "11"); }
std::string SDKManager::IsShowModeGameName() { return host_.AskText("isShowModeGameName", "5"); }
std::string SDKManager::GetSDKConfig() { return host_.AskText("getSDKConf", ""); }
std::string SDKManager::GetAPKChannel() { return host_.AskText("getApkChannel", ""); }
bool SDKManager::IsShowMoreGame() { return host_.AskBool("isShowMoreGame", true); }
bool SDKManager::IsShowPrivacyPolicy() { return host_.AskBool("isShowPrivacyPolicy", true); }
bool SDKManager::IsShowFeedback() { return host_.AskBool("isShowFeedback", true); }

// ---- answers ----

void SDKManager::OnShowVideoSuccessed(const std::string& id) { video_.Succeeded(id); }

void SDKManager::OnShowVideoFailed(const std::string& id) { video_.Failed(id); }

void SDKManager::callback(const std::string& resultStr) {
  LogUtils::LogFormat("result string = {0}.....", resultStr);
}

// Waits in real time, so a paused game clock does not delay the ad. Any kind other than 2 is asked
// for as kind 1.
eng::Routine SDKManager::ShowPageAfter(float seconds, int kind) {
  co_await eng::WaitRealSeconds(seconds);
  if (kind == 2)
    ShowPage2();
  else
    ShowPage();
}

}  // namespace mc
