/*
 * Plays the phone's host for the game: calls arrive by name, are looked up in one table, and
 * mostly just change overlay_ and a few deadlines. DeliverAsync then runs each frame, counts those
 * deadlines down on unscaled time, closes what has ended and sends a video's outcome back to the
 * game. DrawOverlay paints whatever overlay_ holds at that moment and decides nothing itself.
 * Drawing and tap testing share CloseButtonRect, so the button seen is the button that reacts.
 */
#include "game/host/DesktopHost.h"

#include "engine/scene/Application.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Input.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"
#include "game/core/Texts.h"

namespace mc {
namespace {

// Null covers both a missing argument and one of another type, with no conversion between kinds,
// so callers need a single check. The pointer leads into args and is good only as long as args is.
const std::int32_t* IntArg(const HostArgs& args, std::size_t i) {
  return i < args.size() ? std::get_if<std::int32_t>(&args[i]) : nullptr;
}
const std::string* TextArg(const HostArgs& args, std::size_t i) {
  return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}
// Bad arguments come back as a failed result instead of a C++ exception, for example
// "IllegalArgumentException: vibrateShort expects (int milliseconds)".
HostResult BadArgs(const char* method, const char* want) {
  return HostResult::Fail(std::string("IllegalArgumentException: ") + method + " expects " + want);
}

}  // namespace

// The "vibrator" system service: cancelling goes to the device through the host.
class DesktopHost::VibratorService : public HostObject {
 public:
  explicit VibratorService(DesktopHost* host) : host_(host) {}
  // The game may still hold this object through its shared handle after the host is gone. Dropping
  // the back pointer makes a later cancel do nothing and still answer Ok.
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

// Must run before the members go, because vibrator_ is shared and may outlive this host.
DesktopHost::~DesktopHost() { vibrator_->Detach(); }

// Without a data directory the path is empty, not "/analytics.jsonl". AnalyticsLog::Append takes
// the empty path as having no file, logs the dropped event and returns false.
std::string DesktopHost::AnalyticsPath() const {
  const std::string dir = Global::PersistentDataPath();
  return dir.empty() ? std::string() : dir + "/" + analyticsFileName;
}

double DesktopHost::Now() const { return world_.time().unscaledTime; }

// Names must match exactly, case included. An unknown one gives a failed result, the way a missing
// method would throw on the phone, and changes nothing.
HostResult DesktopHost::Call(const std::string& method, const HostArgs& args) {
  for (const MethodEntry& m : kMethods)
    if (method == m.name) return m.fn(*this, args);
  return HostResult::Fail("NoSuchMethodError: " + method);
}

// The side is a tenth of the shorter window edge, but at least 48 pixels so it stays easy to hit.
// A 1080 by 1920 window gives a side of 108 at about x 940, y 32; a 400 pixel wide one would give
// 40 and is raised to 48.
eng::Vec4 DesktopHost::CloseButtonRect(float screenWidth, float screenHeight) {
  const float side = std::max(48.f, std::min(screenWidth, screenHeight) * 0.1f);
  return {screenWidth - side * 1.3f, side * 0.3f, side, side};
}

// Rounded to whole pixels: a height of 1920 gives 134.4, hence 134.
float DesktopHost::BannerHeight(float screenHeight) { return std::round(screenHeight * 0.07f); }

// The kind decides the edge. "native" reports 0 even while visible, because DrawOverlay puts it
// along the top, where the game's bottom layout needs no room.
float DesktopHost::BottomBannerPixels(float screenHeight) const {
  const bool bottom = overlay_.bannerKind == "BOTTOM" || overlay_.bannerKind == "default";
  return overlay_.bannerVisible && bottom ? BannerHeight(screenHeight) : 0.f;
}

// True just in the frame the finger goes down, so holding a finger on the button does not count
// again. In the rectangle, z is the width and w the height.
bool DesktopHost::CloseTapped() const {
  const eng::FingerState& f = eng::Input::finger;
  if (!f.pressed) return false;
  const eng::Vec4 r = CloseButtonRect(static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height));
  return f.position.x >= r.x && f.position.x <= r.x + r.z && f.position.y >= r.y && f.position.y <= r.y + r.w;
}

// The video is marked as over before the game hears of it. A handler may ask for the next video
// straight away, and clearing the flag afterwards would wipe that new request.
void DesktopHost::EndVideo(bool succeeded) {
  overlay_.videoPlaying = false;
  overlay_.videoSecondsLeft = 0;
  if (!succeeded) {
    overlay_.notice = Texts::Get("host.video_failed");
    overlay_.noticeSecondsLeft = noticeSeconds;
  }
  // A copy, because SendToGame takes its argument by reference and a handler that starts another
  // video overwrites overlay_.videoPlacement while the message is still being delivered.
  const std::string placement = overlay_.videoPlacement;
  SendToGame(succeeded ? "OnShowVideoSuccessed" : "OnShowVideoFailed", placement);
}

void DesktopHost::DeliverAsync() {
  const double now = Now();
  // Copied up front so that the lift test at the end sees the finger as it was before Withhold.
  const eng::FingerState finger = eng::Input::finger;
  // Tested before any ad is closed below; otherwise the tap that closes an ad would find the game
  // uncovered and reach it.
  if (Covered() && finger.pressed) withholding_ = true;
  if (overlay_.interstitialKind != 0) {
    overlay_.interstitialSecondsLeft = static_cast<float>(std::max(0.0, interstitialEndsAt_ - now));
    const bool closable = overlay_.interstitialSecondsLeft <= 0;
    // With the default settings the button appears after 1.5 seconds, and the ad leaves by itself
    // 3 seconds later, 4.5 after it was shown. The game gets no message either way.
    if ((closable && CloseTapped()) || now >= interstitialEndsAt_ + interstitialCloseAfter) {
      overlay_.interstitialKind = 0;
      overlay_.interstitialSecondsLeft = 0;
    }
  }
  if (overlay_.videoPlaying) {
    overlay_.videoSecondsLeft = static_cast<float>(std::max(0.0, videoAnswerAt_ - now));
    // The deadline is checked before the tap, so a tap in the very frame the video finishes does
    // not cost the player the reward. With videoSeconds at 0 the deadline has already passed on
    // the first check.
    if (now >= videoAnswerAt_)
      EndVideo(rewardedVideoSucceeds);
    else if (CloseTapped())
      EndVideo(false);  // skipped: no reward
  }
  // Runs on unscaled time, so the line also goes away while the game is paused.
  if (overlay_.noticeSecondsLeft > 0) {
    overlay_.noticeSecondsLeft -= world_.time().unscaledDeltaTime;
    if (overlay_.noticeSecondsLeft <= 0) {
      overlay_.noticeSecondsLeft = 0;
      overlay_.notice.clear();
    }
  }
  // Withholding can outlast the ad: it goes on until the finger lifts. The flag is cleared after
  // Withhold, so the frame of the lift is hidden from the game as well. Testing for a finger that
  // is not down ends it even if no release was seen.
  if (withholding_) {
    eng::Input::Withhold();
    if (finger.released || !finger.down) withholding_ = false;
  }
}

namespace {

// The look of an ad the game does not control: a dark sheet, a sponsor card, a countdown chip.
void DrawFullScreenAd(float w, float h, const std::string& title, const std::string& line, const std::string& countdown,
                      bool closable) {
  const eng::Vec4 white{1.f, 1.f, 1.f, 1.f};
  eng::OverlayGui::DrawBox({0.f, 0.f, w, h}, {0.04f, 0.05f, 0.08f, 0.96f});
  eng::OverlayGui::DrawBox({w * 0.1f, h * 0.3f, w * 0.8f, h * 0.34f}, {0.16f, 0.42f, 0.85f, 1.f});
  eng::OverlayGui::DrawBox({w * 0.1f, h * 0.3f, w * 0.16f, h * 0.035f}, {1.f, 0.8f, 0.15f, 1.f});
  eng::OverlayGui::DrawLabel({w * 0.1f, h * 0.3f, w * 0.16f, h * 0.035f}, Texts::Get("host.ad"), {0.1f, 0.1f, 0.1f, 1.f},
                             static_cast<int>(h * 0.022f), true);
  eng::OverlayGui::DrawLabel({w * 0.1f, h * 0.36f, w * 0.8f, h * 0.12f}, title, white, static_cast<int>(h * 0.04f), true);
  eng::OverlayGui::DrawLabel({w * 0.1f, h * 0.48f, w * 0.8f, h * 0.1f}, line, white, static_cast<int>(h * 0.024f), true);
  // Taken from the same function CloseTapped uses; a separate layout here would let the picture
  // and the touch area drift apart.
  const eng::Vec4 close = DesktopHost::CloseButtonRect(w, h);
  // An empty countdown leaves out the chip, as for an interstitial that can already be closed.
  if (!countdown.empty()) {
    eng::OverlayGui::DrawBox({close.x - close.z * 2.4f, close.y, close.z * 2.2f, close.w}, {0.f, 0.f, 0.f, 0.6f});
    eng::OverlayGui::DrawLabel({close.x - close.z * 2.4f, close.y, close.z * 2.2f, close.w}, countdown, white,
                               static_cast<int>(close.w * 0.4f), true);
  }
  if (closable) {
    eng::OverlayGui::DrawBox(close, {0.92f, 0.92f, 0.95f, 1.f});
    eng::OverlayGui::DrawLabel(close, "X", {0.1f, 0.1f, 0.12f, 1.f}, static_cast<int>(close.w * 0.55f), true);
  }
}

}  // namespace

// Later boxes cover earlier ones, so the order here is the stacking order: banner, icon,
// interstitial, video, then the notice on top.
void DesktopHost::DrawOverlay() {
  const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
  const eng::Vec4 white{1.f, 1.f, 1.f, 1.f}, gold{1.f, 0.85f, 0.2f, 1.f};
  if (overlay_.bannerVisible) {
    const float bh = BannerHeight(h);
    // On a 1920 pixel high window a bottom banner starts at 1786, and any other kind at 0.
    const float y = BottomBannerPixels(h) > 0 ? h - bh : 0.f;
    eng::OverlayGui::DrawBox({0.f, y, w, bh}, {0.97f, 0.97f, 0.98f, 1.f});
    eng::OverlayGui::DrawBox({bh * 0.2f, y + bh * 0.2f, bh * 0.6f, bh * 0.6f}, {0.16f, 0.42f, 0.85f, 1.f});
    eng::OverlayGui::DrawLabel({bh * 0.2f, y + bh * 0.2f, bh * 0.6f, bh * 0.6f}, Texts::Get("host.ad"), white,
                               static_cast<int>(bh * 0.3f), true);
    eng::OverlayGui::DrawLabel({bh, y, w - bh * 2.f, bh}, Texts::Get("host.banner"), {0.2f, 0.22f, 0.28f, 1.f},
                               static_cast<int>(bh * 0.32f), true);
  }
  if (overlay_.floatIconVisible) {
    eng::OverlayGui::DrawBox({w - 110.f, h * 0.2f, 90.f, 90.f}, {1.f, 0.85f, 0.2f, 0.95f});
    eng::OverlayGui::DrawLabel({w - 110.f, h * 0.2f, 90.f, 90.f}, Texts::Get("host.ad"), {0.1f, 0.1f, 0.1f, 1.f}, 28, true);
  }
  if (overlay_.interstitialKind != 0) {
    // Rounding up keeps the number in step with the button: 1.5 seconds left reads 2, 0.2 reads 1,
    // and at 0 the chip gives way to the X.
    const int left = static_cast<int>(std::ceil(overlay_.interstitialSecondsLeft));
    countdown_.clear();
    if (left > 0) countdown_.assign(Texts::Get("host.close_in")).append(std::to_string(left));
    DrawFullScreenAd(w, h, Texts::Get("host.inter_title"), Texts::Get("host.inter_line"), countdown_, left <= 0);
  }
  if (overlay_.videoPlaying) {
    const int left = static_cast<int>(std::ceil(overlay_.videoSecondsLeft));
    countdown_.assign(Texts::Get("host.reward_in")).append(std::to_string(std::max(left, 0)));
    // The X is offered from the first frame, since a video may be skipped at any time at the price
    // of the reward.
    DrawFullScreenAd(w, h, Texts::Get("host.video_title"), Texts::Get("host.video_line"), countdown_, true);
  }
  if (!overlay_.notice.empty())
    eng::OverlayGui::DrawLabel({w * 0.08f, h * 0.45f, w * 0.84f, h * 0.08f}, overlay_.notice, gold,
                               static_cast<int>(h * 0.026f), true, {0.05f, 0.05f, 0.08f, 0.88f});
}

HostResult DesktopHost::ShowRewardVideoAd(const HostArgs& args) {
  const std::int32_t* placement = IntArg(args, 0);
  if (!placement) return BadArgs("showRewardVideoAd", "(int placement)");
  // A new request replaces a video still playing; only the last one answers.
  overlay_.videoPlaying = true;
  // Kept as text because it goes back to the game as the answer's argument.
  overlay_.videoPlacement = std::to_string(*placement);
  overlay_.videoSecondsLeft = videoSeconds;
  // A line about the previous video's failure would otherwise linger once this one is over.
  overlay_.notice.clear();
  overlay_.noticeSecondsLeft = 0;
  videoAnswerAt_ = Now() + videoSeconds;
  return HostResult::Ok();
}

// A request held back by the cap still answers Ok, so the game cannot tell it from one that was
// shown; the difference between the two counters can.
HostResult DesktopHost::ShowInterstitialAd(const HostArgs& args) {
  const std::int32_t* kind = IntArg(args, 0);
  if (!kind) return BadArgs("showInterstitialAd", "(int kind)");
  interstitialsAsked_ += 1;
  if (!interstitialCap_.Allow(*kind, Now())) return HostResult::Ok();
  interstitialsShown_ += 1;
  overlay_.interstitialKind = *kind;
  overlay_.interstitialSecondsLeft = interstitialSeconds;
  interstitialEndsAt_ = Now() + interstitialSeconds;
  return HostResult::Ok();
}

// There is one banner slot, so a new kind replaces the one showing without a close call first.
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

// The count and the last duration are recorded even when no device function is wired or the
// duration is not positive, so headless runs can still check what the game asked for.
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
  // Each request hands out the same object, shared with this host.
  return HostResult::Ok(std::shared_ptr<HostObject>(vibrator_));
}

}  // namespace mc
