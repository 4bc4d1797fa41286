// The page around the game: the loading bar, the save folder in IndexedDB, and the host bridge
// that the game's host calls reach (ads as HTML overlays, vibration, analytics to the console).
// Loaded before the game's own script, which picks up this Module object.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  // The game ships in Chinese; ?lang=en asks for English.
  const lang = params.get("lang") === "en" ? "en" : "zh";
  const TEXTS = {
    zh: {
      loading: "正在加载…", banner: "赞助商广告", videoTitle: "激励视频", videoLine: "看完即可获得奖励",
      adTitle: "Moto Courier Pro", adLine: "跑得更远，送得更多", rewardIn: "奖励倒计时 ", closeIn: "关闭倒计时 ",
      noVideo: "视频暂时无法播放，本次没有奖励", ended: "游戏已退出，进度已保存", again: "再玩一次",
      noWebgl: "这个浏览器不支持 WebGL 2，无法运行游戏",
    },
    en: {
      loading: "Loading…", banner: "Sponsored - your game here", videoTitle: "Rewarded video",
      videoLine: "Watch to the end for your reward", adTitle: "Moto Courier Pro", adLine: "Ride further, carry more",
      rewardIn: "Reward in ", closeIn: "Close in ", noVideo: "Video not available - no reward this time",
      ended: "The game has ended; your progress is saved", again: "Play again",
      noWebgl: "This browser has no WebGL 2; the game cannot run",
    },
  };
  const T = TEXTS[lang] || TEXTS.zh;
  const $ = (id) => document.getElementById(id);
  const show = (el, on) => el.classList.toggle("shown", on);
  document.querySelectorAll("[data-text]").forEach((el) => { el.textContent = T[el.dataset.text]; });

  // Settings the host answers with, as the desktop host has them; the URL may change the video's.
  const settings = {
    showAdButton: true, showMode: "1", showModeGame: "11", showModeGameName: "5", sdkConfig: "{}",
    apkChannel: "web", showMoreGame: true, showPrivacyPolicy: true, showFeedback: true,
    videoSucceeds: params.get("video") !== "fail",
    videoSeconds: Number(params.get("videoSeconds") || 1.5),
    interstitialSeconds: 1.5, interstitialCloseAfter: 3, noticeSeconds: 2.5,
  };

  // ---- the full-screen ads: one at a time, a video replaces whatever is showing ----
  let full = null; // {kind: "video"|"interstitial", placement, endsAt, timer}
  function answer(method, arg) { Module.ccall("mc_web_host_answer", null, ["string", "string"], [method, String(arg)]); }
  function notice(text) {
    const n = $("notice");
    n.textContent = text;
    show(n, true);
    clearTimeout(notice.timer);
    notice.timer = setTimeout(() => show(n, false), settings.noticeSeconds * 1000);
  }
  function endFull(succeeded) {
    if (!full) return;
    const ended = full;
    full = null;
    clearInterval(ended.timer);
    show($("ad-full"), false);
    if (ended.kind !== "video") return;
    if (!succeeded) notice(T.noVideo);
    answer(succeeded ? "OnShowVideoSuccessed" : "OnShowVideoFailed", ended.placement);
  }
  function tickFull() {
    if (!full) return;
    const left = Math.max(0, Math.ceil((full.endsAt - performance.now()) / 1000));
    const close = $("ad-close");
    if (full.kind === "video") {
      $("ad-count").textContent = T.rewardIn + left;
      close.style.visibility = "visible";
      if (left <= 0) endFull(settings.videoSucceeds);
    } else {
      $("ad-count").textContent = left > 0 ? T.closeIn + left : "";
      close.style.visibility = left > 0 ? "hidden" : "visible";
      if (performance.now() >= full.endsAt + settings.interstitialCloseAfter * 1000) endFull(false);
    }
  }
  function openFull(kind, placement, seconds) {
    if (full) { clearInterval(full.timer); if (full.kind === "video") answer("OnShowVideoFailed", full.placement); }
    full = { kind, placement, endsAt: performance.now() + seconds * 1000, timer: setInterval(tickFull, 100) };
    const card = $("ad-full");
    card.dataset.kind = kind;
    card.querySelector('[data-slot="title"]').textContent = kind === "video" ? T.videoTitle : T.adTitle;
    card.querySelector('[data-slot="line"]').textContent = kind === "video" ? T.videoLine : T.adLine;
    show(card, true);
    tickFull();
  }
  // The close button skips a video (no reward) and closes an interstitial once it may.
  function onClose(e) {
    e.preventDefault();
    e.stopPropagation();
    if (!full) return;
    if (full.kind === "video") endFull(false);
    else if (performance.now() >= full.endsAt) endFull(false);
  }
  // Touches on an ad belong to the ad: none reach the game under it.
  for (const type of ["touchstart", "touchend", "mousedown", "mouseup"]) {
    $("ad-full").addEventListener(type, (e) => { e.stopPropagation(); if (e.cancelable) e.preventDefault(); });
  }
  $("ad-close").addEventListener("touchend", onClose);
  $("ad-close").addEventListener("click", onClose);

  const banner = { visible: false, kind: "" };
  function setBanner(visible, kind) {
    banner.visible = visible;
    banner.kind = kind || "";
    show($("ad-banner"), visible);
  }

  const ok = (value) => ({ ok: true, value: value === undefined ? null : value });
  const bad = (method, want) => ({ ok: false, error: "IllegalArgumentException: " + method + " expects " + want });
  const methods = {
    showRewardVideoAd: (a) => Number.isInteger(a[0]) ? (openFull("video", a[0], settings.videoSeconds), ok())
                                                      : bad("showRewardVideoAd", "(int placement)"),
    showInterstitialAd: (a) => Number.isInteger(a[0]) ? (openFull("interstitial", a[0], settings.interstitialSeconds), ok())
                                                       : bad("showInterstitialAd", "(int kind)"),
    isShowAdButton: () => ok(settings.showAdButton),
    showBannerAd: (a) => typeof a[0] === "string" ? (setBanner(true, a[0]), ok()) : bad("showBannerAd", "(string position)"),
    showDefaultBannerAd: () => (setBanner(true, "default"), ok()),
    showNativeBannerAd: () => (setBanner(true, "native"), ok()),
    closeBannerAd: () => (setBanner(false), ok()),
    showFloatIconAd: () => (show($("ad-icon"), true), ok()),
    closeFloatIconAd: () => (show($("ad-icon"), false), ok()),
    onEventAnalytics: (a) => {
      if (typeof a[0] !== "string" || typeof a[1] !== "string") return bad("onEventAnalytics", "(string key, string value)");
      console.log(JSON.stringify({ analytics: a[0], value: a[1], time: new Date().toISOString() }));
      return ok();
    },
    vibrateShort: (a) => {
      if (!Number.isInteger(a[0])) return bad("vibrateShort", "(int milliseconds)");
      if (a[0] > 0 && navigator.vibrate) navigator.vibrate(a[0]);
      return ok();
    },
    cancelVibrate: () => { if (navigator.vibrate) navigator.vibrate(0); return ok(); },
    onRenderMain: () => ok(),
    isShowMode: () => ok(settings.showMode),
    isShowModeGame: () => ok(settings.showModeGame),
    isShowModeGameName: () => ok(settings.showModeGameName),
    isShowMoreGame: () => ok(settings.showMoreGame),
    isShowPrivacyPolicy: () => ok(settings.showPrivacyPolicy),
    isShowFeedback: () => ok(settings.showFeedback),
    showMoreGame: () => (console.log("Host: more games"), ok()),
    showPrivacyPolicy: () => (console.log("Host: privacy policy"), ok()),
    showFeedback: () => (console.log("Host: feedback"), ok()),
    getSDKConf: () => ok(settings.sdkConfig),
    getApkChannel: () => ok(settings.apkChannel),
  };

  // ---- the save folder: IndexedDB behind /data, read before the game starts ----
  let syncing = false, again = false;
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.error("Saving to IndexedDB failed: " + err);
      else Module.persistedCount = (Module.persistedCount || 0) + 1;
      if (again) { again = false; persist(); }
    });
  }

  function setProgress(fraction, text) {
    document.querySelector("#bar div").style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + "%";
    $("status").textContent = text;
  }

  window.Module = {
    canvas: $("canvas"),
    settings,
    hostBridge: {
      call(method, args) {
        const m = methods[method];
        return m ? m(args) : { ok: false, error: "NoSuchMethodError: " + method };
      },
      // CSS pixels are the game's window pixels.
      bannerPixels() {
        const bottom = banner.kind === "BOTTOM" || banner.kind === "default";
        return banner.visible && bottom ? Math.round($("ad-banner").getBoundingClientRect().height) : 0;
      },
    },
    persistData: persist,
    // The game drew its first frame: its own loading screen takes over from the page's.
    gameStarted() { show($("loading"), false); $("loading").style.display = "none"; },
    gameEnded() { show($("ended"), true); },
    preRun: [() => {
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      Module.addRunDependency("saved-data");
      FS.syncfs(true, (err) => {
        if (err) console.error("Reading the save from IndexedDB failed: " + err + "; starting without it");
        Module.removeRunDependency("saved-data");
      });
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus(text) {
      // "Downloading data... (loaded/total)" while the content comes in.
      const m = text && text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) setProgress(Number(m[1]) / Number(m[2]), T.loading);
      else setProgress(text ? 0.98 : 1, text ? T.loading : "");
    },
    onAbort(what) { $("status").textContent = String(what); },
  };
  $("again").addEventListener("click", () => location.reload());
  setProgress(0, T.loading);
  if (!document.createElement("canvas").getContext("webgl2")) $("status").textContent = T.noWebgl;
})();
