#include "game/host/DesktopHost.h"

#include "engine/scene/Application.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"

namespace mc {
namespace {

const std::int32_t* IntArg(const HostArgs& args, std::size_t i) {
  return i < args.size() ? std::get_if<std::int32_t>(&args[i]) : nullptr;
}
const std::string* TextArg(const HostArgs& args, std::size_t i) {
  return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}
HostResult BadArgs(const char* method, const char* want) {
  return HostResult::Fail(std::string("IllegalArgumentException: ") + method + " expects " + want);
}

}  // namespace

// The "vibrator" system service: cancelling goes to the device through the host.
class DesktopHost::VibratorService : public HostObject {
 public:
  explicit VibratorService(DesktopHost* host) : host_(host) {}
  void Detach() { host_ = nullptr; }
  HostResult Call(const std::string& method, const HostArgs&) override {
    if (method != "cancel") return HostResult::Fail("NoSuchMethodError: vibrator." + method);
    if (host_ && host_->cancelVibrate) host_->cancelVibrate();
    return HostResult::Ok();
  }

 private:
  DesktopHost* host_;
};

// Every host method the game may call, by name.
const DesktopHost::MethodEntry DesktopHost::kMethods[] = {
    {"showRewardVideoAd", [](DesktopHost& h, const HostArgs& a) { return h.ShowRewardVideoAd(a); }},
    {"isShowAdButton", [](DesktopHost& h, const HostArgs&) { return HostResult::Ok(h.showAdButton); }},
    {"showInterstitialAd", [](DesktopHost& h, const HostArgs& a) { return h.ShowInterstitialAd(a); }},
    {"closeBannerAd",
     [](DesktopHost& h, const HostArgs&) {
       h.overlay_.bannerVisible = false;
       h.overlay_.bannerKind.clear();
       return HostResult::Ok();
     }},
    {"showBannerAd",
     [](DesktopHost& h, const HostArgs& a) {
       const std::string* pos = TextArg(a, 0);
       return pos ? h.ShowBanner(*pos) : BadArgs("showBannerAd", "(string position)");
     }},
    {"showDefaultBannerAd", [](DesktopHost& h, const HostArgs&) { return h.ShowBanner("default"); }},
    {"showNativeBannerAd", [](DesktopHost& h, const HostArgs&) { return h.ShowBanner("native"); }},
    {"showFloatIconAd",
     [](DesktopHost& h, const HostArgs&) {
       h.overlay_.floatIconVisible = true;
       return HostResult::Ok();
     }},
    {"closeFloatIconAd",
     [](DesktopHost& h, const HostArgs&) {
       h.overlay_.floatIconVisible = false;
       return HostResult::Ok();
     }},
    {"onEventAnalytics", [](DesktopHost& h, const HostArgs& a) { return h.OnEventAnalytics(a); }},
    {"vibrateShort", [](DesktopHost& h, const HostArgs& a) { return h.VibrateShort(a); }},
    {"onRenderMain", [](DesktopHost&, const HostArgs&) { return HostResult::Ok(); }},
    {"isShowMode", [](DesktopHost& h, const HostArgs&) { return HostResult::Ok(h.showMode); }},
    {"isShowModeGame", [](DesktopHost& h, const HostArgs&) { return HostResult::Ok(h.showModeGame); }},
    {"isShowModeGameName", [](DesktopHost& h, const HostArgs&) { return HostResult::Ok(h.showModeGameName); }},
    {"showMoreGame",
     [](DesktopHost&, const HostArgs&) {
       LogUtils::Log("Host: more games");
       return HostResult::Ok();
     }},
    {"isShowMoreGame", [](DesktopHost& h, const HostArgs&) { return HostResult::Ok(h.showMoreGame); }},
    {"showPrivacyPolicy",
     [](DesktopHost&, const HostArgs&) {
       LogUtils::Log("Host: privacy policy");
       return HostResult::Ok();
     }},
    {"isShowPrivacyPolicy", [](DesktopHost& h, const HostArgs&) { return HostResult::Ok(h.showPrivacyPolicy); }},
    {"isShowFeedback", [](DesktopHost& h, const HostArgs&) { return HostResult::Ok(h.showFeedback); }},
    {"showFeedback",
     [](DesktopHost&, const HostArgs&) {
       LogUtils::Log("Host: feedback");
       return HostResult::Ok();
     }},
    {"getSDKConf", [](DesktopHost& h, const HostArgs&) { return HostResult::Ok(h.sdkConfig); }},
    {"getApkChannel", [](DesktopHost& h, const HostArgs&) { return HostResult::Ok(h.apkChannel); }},
    {"getSystemService", [](DesktopHost& h, const HostArgs& a) { return h.GetSystemService(a); }},
    {"quit",
     [](DesktopHost&, const HostArgs&) {
       eng::Application::Quit();
       return HostResult::Ok();
     }},
};

DesktopHost::DesktopHost(eng::World& world)
    : HostActivity(world), vibrator_(std::make_shared<VibratorService>(this)) {}

DesktopHost::~DesktopHost() { vibrator_->Detach(); }

std::string DesktopHost::AnalyticsPath() const {
  const std::string dir = Global::PersistentDataPath();
  return dir.empty() ? std::string() : dir + "/" + analyticsFileName;
}

double DesktopHost::Now() const { return world_.time().unscaledTime; }

HostResult DesktopHost::Call(const std::string& method, const HostArgs& args) {
  for (const MethodEntry& m : kMethods)
    if (method == m.name) return m.fn(*this, args);
  return HostResult::Fail("NoSuchMethodError: " + method);
}

void DesktopHost::DeliverAsync() {
  if (overlay_.interstitialKind != 0 && Now() >= interstitialEndsAt_) overlay_.interstitialKind = 0;
  if (overlay_.videoPlaying && Now() >= videoAnswerAt_) {
    overlay_.videoPlaying = false;
    const std::string placement = overlay_.videoPlacement;
    SendToGame(rewardedVideoSucceeds ? "OnShowVideoSuccessed" : "OnShowVideoFailed", placement);
  }
}

void DesktopHost::DrawOverlay() {
  const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
  const eng::Vec4 white{1.f, 1.f, 1.f, 1.f}, gold{1.f, 0.85f, 0.2f, 1.f};
  if (overlay_.bannerVisible) {
    const float bh = h * 0.06f;
    const float y = overlay_.bannerKind == "BOTTOM" ? h - bh : 0.f;
    bannerLabel_.assign("AD banner (").append(overlay_.bannerKind).append(")");
    eng::OverlayGui::DrawLabel({0.f, y, w, bh}, bannerLabel_, white, 24);
  }
  if (overlay_.floatIconVisible)
    eng::OverlayGui::DrawLabel({w - 120.f, h * 0.2f, 100.f, 100.f}, "AD", gold, 28);
  if (overlay_.interstitialKind != 0)
    eng::OverlayGui::DrawLabel({0.f, h * 0.4f, w, h * 0.2f},
                               "Interstitial ad " + std::to_string(overlay_.interstitialKind), white, 40);
  if (overlay_.videoPlaying)
    eng::OverlayGui::DrawLabel(
        {0.f, h * 0.4f, w, h * 0.2f},
        std::string("Rewarded video ") + (rewardedVideoSucceeds ? "(will succeed)" : "(will fail)"), gold,
        40);
}

HostResult DesktopHost::ShowRewardVideoAd(const HostArgs& args) {
  const std::int32_t* placement = IntArg(args, 0);
  if (!placement) return BadArgs("showRewardVideoAd", "(int placement)");
  // A new request replaces a video still playing; only the last one answers.
  overlay_.videoPlaying = true;
  overlay_.videoPlacement = std::to_string(*placement);
  videoAnswerAt_ = Now() + videoSeconds;
  return HostResult::Ok();
}

HostResult DesktopHost::ShowInterstitialAd(const HostArgs& args) {
  const std::int32_t* kind = IntArg(args, 0);
  if (!kind) return BadArgs("showInterstitialAd", "(int kind)");
  overlay_.interstitialKind = *kind;
  interstitialEndsAt_ = Now() + interstitialSeconds;
  return HostResult::Ok();
}

HostResult DesktopHost::ShowBanner(const std::string& kind) {
  overlay_.bannerVisible = true;
  overlay_.bannerKind = kind;
  return HostResult::Ok();
}

HostResult DesktopHost::OnEventAnalytics(const HostArgs& args) {
  const std::string* key = TextArg(args, 0);
  const std::string* value = TextArg(args, 1);
  if (!key || !value) return BadArgs("onEventAnalytics", "(string key, string value)");
  if (!AnalyticsLog(AnalyticsPath()).Append(*key, *value))
    return HostResult::Fail("IOException: analytics file");
  return HostResult::Ok();
}

HostResult DesktopHost::VibrateShort(const HostArgs& args) {
  const std::int32_t* ms = IntArg(args, 0);
  if (!ms) return BadArgs("vibrateShort", "(int milliseconds)");
  vibrateCount_ += 1;
  lastVibrateMs_ = *ms;
  if (vibrate && *ms > 0) vibrate(*ms);
  return HostResult::Ok();
}

HostResult DesktopHost::GetSystemService(const HostArgs& args) {
  const std::string* name = TextArg(args, 0);
  if (!name) return BadArgs("getSystemService", "(string name)");
  if (*name != "vibrator") return HostResult::Ok();  // no such service: null, as the platform answers
  return HostResult::Ok(std::shared_ptr<HostObject>(vibrator_));
}

}  // namespace mc
