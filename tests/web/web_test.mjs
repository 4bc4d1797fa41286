// Plays the web build (build/web) in headless Chromium at a phone's size, by touch, and checks
// what a player would see: it boots to the home screen, rides on a held touch and brakes on the
// release, finishes the first stage, says so when a video fails, takes the plain payout, and
// finds the money and the level kept after a reload. Screenshots of each step go to
// build/web-test/ and are checked by pixel measures. Prints the web figures at the end.
//
// Usage: node web_test.mjs WEB_FOLDER OUT_FOLDER   (scripts/test.sh web runs it; MC_CHROMIUM: the browser,
// else chromium on PATH)
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";
import { PNG } from "pngjs";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] || path.join(here, "../../build/web"));
const outDir = path.resolve(process.argv[3] || path.join(here, "../../build/web-test"));
// A phone's screen in CSS pixels. The device ratio stays 1: SwiftShader draws on the CPU, and a
// phone's GPU, not this test, carries the extra pixels of a real phone's ratio.
const PHONE = { width: 360, height: 780, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const failures = [];
const figures = {};

function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

// ---- a static server for the build folder on 127.0.0.1 ----
const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".svg": "image/svg+xml" };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const rel = url.pathname === "/" ? "index.html" : decodeURIComponent(url.pathname).replace(/^\/+/, "");
    const file = path.resolve(dir, rel);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function findChromium() {
  if (process.env.MC_CHROMIUM) return process.env.MC_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error("No chromium on PATH (set MC_CHROMIUM)");
}

// ---- pixel measures on a screenshot (CSS pixel rectangles; the PNG is at the device ratio) ----
function measure(png, rect) {
  const s = PHONE.deviceScaleFactor;
  const x0 = Math.round(rect.x * s), y0 = Math.round(rect.y * s);
  const x1 = Math.round((rect.x + rect.w) * s), y1 = Math.round((rect.y + rect.h) * s);
  let n = 0, sum = 0, sumSq = 0, gold = 0, light = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = (y * png.width + x) * 4;
      const r = png.data[i], g = png.data[i + 1], b = png.data[i + 2];
      const l = 0.299 * r + 0.587 * g + 0.114 * b;
      n++; sum += l; sumSq += l * l;
      if (r > 190 && g > 140 && b < 110 && r - b > 100) gold++;  // the coin and the gold counters
      if (l > 200) light++;
    }
  }
  const mean = sum / n;
  return { mean, spread: Math.sqrt(Math.max(0, sumSq / n - mean * mean)), gold: gold / n, light: light / n };
}
const FULL = { x: 0, y: 0, w: PHONE.width, h: PHONE.height };
const MONEY_COUNTER = { x: 8, y: 10, w: 110, h: 40 };  // the coin and the money at the top left

async function shot(page, name) {
  const buf = await page.screenshot({ path: path.join(outDir, `${name}.png`) });
  return PNG.sync.read(Buffer.from(buf));
}
function notBlank(png, name) {
  const m = measure(png, FULL);
  return check(m.spread > 12, `${name}: the screen shows a picture (luminance spread ${m.spread.toFixed(1)})`);
}
function moneyCounter(png, name) {
  const m = measure(png, MONEY_COUNTER);
  return check(m.gold > 0.04, `${name}: the money counter is on screen (${(m.gold * 100).toFixed(1)} % gold)`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const status = (page) => page.evaluate(() => JSON.parse(Module.ccall("mc_web_status", "string", [], [])));
async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let s = null;
  while (Date.now() < end) {
    try { s = await status(page); if (test(s)) return s; } catch { /* the program is not up yet */ }
    await sleep(100);
  }
  check(false, `${what} within ${seconds} s (last status ${JSON.stringify(s)})`);
  return null;
}
// The home screen: the first stage is up and waits for the first touch.
const atHome = (s) => s.started && s.stage && !s.moving && !s.won && !s.result && s.panels.includes("MainPanel") &&
  !s.panels.some((p) => p === "LoadingPanel" || p === "MapChangePanel");

async function touchAt(page, x, y, holdMs = 80) {
  await page.touchscreen.touchStart(x, y);
  await sleep(holdMs);
  await page.touchscreen.touchEnd();
}

// An interstitial may cover the game (the result screen shows one): close it as a player
// would, with its close button once it shows.
async function closeInterstitial(page) {
  const kind = () => page.evaluate(() => {
    const ad = document.getElementById("ad-full");
    return ad.classList.contains("shown") ? ad.dataset.kind : "";
  });
  if ((await kind()) !== "interstitial") return;
  await page.waitForFunction(() => getComputedStyle(document.getElementById("ad-close")).visibility === "visible",
    { timeout: 10000, polling: 100 }).catch(() => {});
  const box = await (await page.$("#ad-close")).boundingBox();
  await touchAt(page, box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(() => !document.getElementById("ad-full").classList.contains("shown"),
    { timeout: 10000, polling: 100 }).catch(() => {});
  check((await kind()) === "", "the interstitial closes on its close button");
}

async function openGame(browser, query) {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile" });
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => logs.push("pageerror: " + e.message));
  const t0 = Date.now();
  await page.goto(`${baseUrl}/${query}`, { waitUntil: "load" });
  return { page, logs, t0 };
}

// ---- the run ----
fs.mkdirSync(outDir, { recursive: true });
for (const f of ["motocourier.wasm", "motocourier.data", "motocourier.js", "index.html"]) {
  if (!fs.existsSync(path.join(webDir, f))) throw new Error(`${webDir}/${f} is missing: run scripts/web.sh first`);
}
const server = await serve(webDir);
const baseUrl = `http://127.0.0.1:${server.address().port}`;
const args = ["--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
  "--autoplay-policy=no-user-gesture-required"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const userDataDir = fs.mkdtempSync(path.join(outDir, "profile-"));
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir });

try {
  // 1. Boot to the home screen. Videos fail in this first session, so the result screen's
  //    video button can be seen to say so.
  let { page, logs, t0 } = await openGame(browser, "?video=fail");
  let s = await waitFor(page, "the home screen comes up", atHome, 120);
  figures.homeSeconds = (Date.now() - t0) / 1000;
  check(s && s.level === 1 && s.money === 0, `a fresh start is level 1 with no money (${JSON.stringify(s)})`);
  await sleep(1500);  // the panels finish opening
  let png = await shot(page, "1-home");
  notBlank(png, "home");
  moneyCounter(png, "home");
  check(!logs.some((l) => /pageerror|RuntimeError|Aborted/.test(l)), "no script errors while booting");

  // 2. Hold to ride: the rider moves and speeds up; release: it brakes to a stop.
  await page.touchscreen.touchStart(180, 560);
  s = await waitFor(page, "the race starts on the touch", (x) => x.moving, 10);
  await sleep(1500);
  s = await status(page);
  check(s && s.speedFraction > 0.5, `holding rides: speed ${(s?.speedFraction ?? 0).toFixed(2)} of full after 1.5 s`);
  png = await shot(page, "2-riding");
  notBlank(png, "riding");
  moneyCounter(png, "riding HUD");
  const released = Date.now();
  await page.touchscreen.touchEnd();
  s = await waitFor(page, "releasing brakes to a stop", (x) => !x.moving && x.speedFraction === 0, 10);
  if (s) check(true, `releasing brakes: stopped ${((Date.now() - released) / 1000).toFixed(1)} s after the release`);

  // 3. Hold to the finish, timing the frames while riding.
  await page.evaluate(() => {
    window.__frames = [];
    let last = performance.now();
    const tick = (now) => { window.__frames.push(now - last); last = now; if (window.__frames.length < 100000) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  await page.touchscreen.touchStart(180, 560);
  s = await waitFor(page, "the first stage is finished on a held touch", (x) => x.won || x.riderWon, 240);
  const frames = await page.evaluate(() => window.__frames.slice(30));
  figures.frameWorkMs = (await status(page)).frameWorkMs;
  await page.touchscreen.touchEnd();
  frames.sort((a, b) => a - b);
  figures.raceMedianFrameMs = frames.length ? frames[Math.floor(frames.length / 2)] : NaN;
  figures.raceFrames = frames.length;
  // The money climbs the steps, then the result screen opens.
  s = await waitFor(page, "the result screen opens", (x) => x.result, 60);
  await sleep(2500);  // its coins and buttons settle
  png = await shot(page, "3-result");
  notBlank(png, "result");

  // 4. The result screen's video button with a failing video: the page says so, nothing paid.
  await closeInterstitial(page);
  const before = await status(page);
  await touchAt(page, 180, 583);  // "看广告 三倍领取"
  const overlayShown = await page.waitForFunction(() => {
    const ad = document.getElementById("ad-full");
    return ad.classList.contains("shown") && ad.dataset.kind === "video";
  }, { timeout: 5000, polling: 50 }).then(() => true).catch(() => false);
  check(overlayShown, "the video button opens the video overlay");
  const noticeText = await page.waitForFunction(() => {
    const n = document.getElementById("notice");
    return n.classList.contains("shown") ? n.textContent : "";
  }, { timeout: 8000, polling: 100 }).then((h) => h.jsonValue()).catch(() => "");
  check(noticeText.length > 0, `a failed video says so ("${noticeText}")`);
  await shot(page, "4-video-failed");
  s = await status(page);
  check(s && s.money === before.money, `a failed video pays nothing (money ${s?.money})`);

  // 5. The plain payout: money arrives and the next stage comes.
  await sleep(1000);
  await closeInterstitial(page);
  await touchAt(page, 180, 645);  // "不用了，直接领取"
  s = await waitFor(page, "the payout is taken and the next stage is up", (x) => x.money > 0 && x.level === 2 && atHome(x), 60);
  await sleep(1500);
  png = await shot(page, "5-next-stage");
  notBlank(png, "next stage");
  moneyCounter(png, "next stage");
  const paid = s ? s.money : -1;
  // The save reaches IndexedDB on the frame it is written.
  await waitFor(page, "the save is copied to IndexedDB", () => true, 1);
  await page.waitForFunction(() => (Module.persistedCount || 0) > 0, { timeout: 10000 }).catch(() => {});
  check(await page.evaluate(() => (Module.persistedCount || 0) > 0), "the save was copied to IndexedDB");
  await page.close();

  // 6. A reload finds the money and the level kept.
  ({ page, logs, t0 } = await openGame(browser, ""));
  s = await waitFor(page, "the home screen comes up again after a reload", atHome, 120);
  check(s && s.level === 2 && s.money === paid && paid > 0, `the reload keeps level 2 and ${paid} money (${JSON.stringify(s)})`);
  await sleep(1500);
  png = await shot(page, "6-reloaded");
  notBlank(png, "after reload");
  moneyCounter(png, "after reload");
  await page.close();
} finally {
  await browser.close();
  server.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
}

// ---- figures ----
// Sizes as stored and as a server that compresses sends them.
const MB = 1024 * 1024;
const size = (f) => fs.statSync(path.join(webDir, f)).size / MB;
const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(webDir, f)), { level: 9 }).length / MB;
console.log("\n--- web figures ---");
console.log(`download: wasm ${size("motocourier.wasm").toFixed(2)} MB, data ${size("motocourier.data").toFixed(2)} MB, ` +
  `js ${(size("motocourier.js") * 1024).toFixed(0)} KB; gzipped ${gz("motocourier.wasm").toFixed(2)} MB, ` +
  `${gz("motocourier.data").toFixed(2)} MB, ${(gz("motocourier.js") * 1024).toFixed(0)} KB`);
console.log(`page load to home screen: ${figures.homeSeconds?.toFixed(2)} s`);
console.log(`race median frame at ${PHONE.width}x${PHONE.height} (x${PHONE.deviceScaleFactor}): ` +
  `${figures.raceMedianFrameMs?.toFixed(1)} ms over ${figures.raceFrames} frames (headless Chromium, SwiftShader; ` +
  `the display's refresh rounds it up), of which the game's own work ${figures.frameWorkMs?.toFixed(1)} ms ` +
  `(median of the last 120 frames before the finish)`);
console.log(`screenshots: ${outDir}`);
if (failures.length) {
  console.log(`\n${failures.length} check(s) failed`);
  process.exit(1);
}
console.log("\nall web checks passed");
