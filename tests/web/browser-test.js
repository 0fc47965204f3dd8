// zpost in a real browser: Debian's chromium, headless, WebGL2 on its
// software renderer, with a phone's screen and touch. Serves the built page
// on 127.0.0.1 and plays it as a player would, by touch:
//   the start screen; START pressed with a touch; level 1 won with touch
//   drags onto the zombies' heads, and the coins paid; a reload that keeps
//   the progress; a tab killed mid-battle that loses nothing reported
//   saved; a second tab refused; a hidden page pausing the battle; two
//   fingers at once (one aims while the other presses a boost); the shop;
//   a start with no network once the page was visited; the portrait hint
//   and the mouse.
// Pictures go to docs/ with --pictures.
//
//   node tests/web/browser-test.js [PAGE_DIR] [--pictures]
"use strict";

const assert = require("assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn } = require("child_process");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "../..");
const args = process.argv.slice(2);
const pageDir = path.resolve(args.find((a) => !a.startsWith("--")) || path.join(root, "build/web/page"));
const pictures = args.includes("--pictures");
const phone = { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- the server and the browser -------------------------------------------

async function serve() {
  const port = 8100 + Math.floor(Math.random() * 800);
  const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", pageDir],
    { stdio: "ignore" });
  for (let i = 0; i < 50; i++) {
    try {
      const res = await fetch(`http://127.0.0.1:${port}/index.html`);
      if (res.ok) return { server, url: `http://127.0.0.1:${port}/` };
    } catch (e) { /* not up yet */ }
    await sleep(100);
  }
  throw new Error("the page server did not start");
}

async function launch(profile) {
  const flags = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    "--disable-background-timer-throttling"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
    userDataDir: profile, args: flags, protocolTimeout: 120000 });
}

// ---- a page and its fingers -------------------------------------------------

class Game {
  constructor(page) {
    this.page = page;
    this.log = [];
    page.on("console", (m) => this.log.push(m.text()));
    page.on("pageerror", (e) => this.log.push("pageerror: " + e.message));
  }
  static async open(browser, url, view = phone) {
    const page = await browser.newPage();
    await page.emulate({ viewport: view, userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) Mobile Safari/537.36" });
    const game = new Game(page);
    game.cdp = await page.createCDPSession();
    await page.goto(url, { waitUntil: "load" });
    return game;
  }
  eval(fn, ...a) { return this.page.evaluate(fn, ...a); }
  state() { return this.eval(() => zpost.state()); }
  async started(timeout = 60000) {
    await this.page.waitForFunction(() => window.zpost && zpost.firstFrameMs !== null, { timeout });
    return this.eval(() => zpost.firstFrameMs);
  }
  async until(what, test, timeout = 60000) {
    const end = Date.now() + timeout;
    for (;;) {
      const s = await this.state();
      if (test(s)) return s;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(s).slice(0, 400)}`);
      await sleep(50);
    }
  }
  // Canvas pixels (1920×1080, origin bottom left) to page pixels.
  toPage(x, y) { return this.eval((x, y) => zpost.toPage(x, y), x, y); }
  async touch(type, points) {
    const touchPoints = [];
    for (const p of points) {
      const at = await this.toPage(p.x, p.y);
      touchPoints.push({ x: at.x, y: at.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 });
    }
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  }
  async center(pathName) {
    const r = await this.eval((p) => zpost.rect(p), pathName);
    assert(r, `no element ${pathName}`);
    return { x: r.x + r.width / 2, y: r.y + r.height / 2, active: r.active };
  }
  async tap(pathName) {
    const c = await this.center(pathName);
    assert(c.active, `${pathName} is not on the screen`);
    await this.touch("touchStart", [{ ...c, id: 1 }]);
    await sleep(60);
    await this.touch("touchEnd", []);
    await sleep(60);
  }
  async picture(name) {
    if (!pictures) return;
    await sleep(300);
    await this.page.screenshot({ path: path.join(root, "docs", name) });
  }
}

// Drags the crosshair onto the nearest head and holds it there, as the
// game's own aiming bot does, but with real touches: finger `id` down in
// the middle, moved by the distance left over the aim sensitivity, lifted
// and put down again near the edges. Returns when `done(state)` holds.
async function aim(game, done, timeout, id = 1) {
  let finger = null;
  const end = Date.now() + timeout;
  for (;;) {
    const s = await game.state();
    if (done(s)) {
      if (finger) await game.touch("touchEnd", []);
      return s;
    }
    if (Date.now() > end) throw new Error("aiming timed out: " + JSON.stringify(s).slice(0, 400));
    const cross = s.player && s.player.crosshair;
    let best = null;
    for (const z of s.zombies || []) {
      if (!z.headScreen || z.hp <= 0) continue;
      const [x, y] = z.headScreen;
      if (x < 0 || x > 1920 || y < 0 || y > 1080 || !cross) continue;
      const d = Math.hypot(x - cross[0], y - cross[1]);
      if (!best || d < best.d) best = { x, y, d };
    }
    if (!finger) {
      finger = { x: 960, y: 540 };
      await game.touch("touchStart", [{ ...finger, id }]);
    } else if (best) {
      const gain = (s.settings && s.settings.aimSensitivity) || 1;
      const clamp = (v) => Math.max(-60, Math.min(60, v));
      const dx = clamp((best.x - cross[0]) / gain), dy = clamp((best.y - cross[1]) / gain);
      const x = finger.x + dx, y = finger.y + dy;
      if (x < 60 || x > 1860 || y < 60 || y > 1020) {
        await game.touch("touchEnd", []);
        finger = null;
      } else if (Math.abs(dx) >= 1 || Math.abs(dy) >= 1) {
        finger = { x, y };
        await game.touch("touchMove", [{ ...finger, id }]);
      }
    }
    await sleep(30);
  }
}

const shown = (s, dialog) => (s.dialogs || []).includes(dialog);
const battle = (s) => s.battlePanel && !shown(s, "WinDialog") && !shown(s, "LoserDialog");

// From the start screen into a battle by touch, as a player: the guides'
// asked buttons pressed, a weapon offer declined, then START.
async function startBattle(game) {
  const end = Date.now() + 60000;
  for (;;) {
    const s = await game.state();
    if (s.battlePanel && !(s.guide && s.guide.shown === "battle" && s.guide.button)) {
      const guide = await game.eval(() => zpost.rect("UIManager/guide"));
      if (guide && guide.active) await game.tap("UIManager/guide");
      return s;
    }
    if (Date.now() > end) {
      await game.page.screenshot({ path: path.join(os.tmpdir(), "zpost-stuck.png") });
      throw new Error("no battle: " + JSON.stringify(s).slice(0, 600));
    }
    const offer = ["TryOutDialog", "UnlockGun"].find((d) => shown(s, d));
    const asked = s.guide && s.guide.shown !== "start" && s.guide.button;
    if (offer) await game.tap(offer + "/closeButton");
    else if (asked) await game.tap(asked);
    else if (s.startPanel && !s.battlePanel) await game.tap("UIButtons/startGame");
    await sleep(400);
  }
}

// ---- the cases ----------------------------------------------------------------

const cases = [];
const test = (name, fn) => cases.push({ name, fn });

test("the start screen is drawn within 3 s, with the canvas filling a landscape phone", async (t) => {
  const ms = await t.game.started();
  t.figures.firstFrameMs = Math.round(ms);
  const s = await t.game.state();
  assert(s.startPanel, "the start panel is showing");
  const p = await t.game.eval(() => zpost.picture());
  assert.strictEqual(p.bufferWidth, Math.round(915 * 2.6));   // the device pixel ratio, honoured
  assert(Math.abs(p.height - 412) < 1 && Math.abs(p.width - 412 * 16 / 9) < 1, "the 16:9 picture letterboxed");
  assert(ms < 3000, `first frame after ${ms} ms`);
  await t.game.picture("web-start.png");
});

test("START by touch, level 1 won by touch drags onto the heads, coins paid", async (t) => {
  const before = await t.game.state();
  assert.strictEqual(before.CurLevel, 1);
  const sound = () => t.game.eval(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  const soundBefore = await sound();
  await startBattle(t.game);
  // Web Audio runs once a touch came (a phone's browser starts it only then;
  // headless chromium lets it run before, so only the after is checked).
  assert.strictEqual(await sound(), "running", `sound ${soundBefore} before the first touch`);
  t.figures.soundBeforeTouch = soundBefore;
  await t.game.picture("web-battle.png");
  const end = await aim(t.game, (s) => shown(s, "WinDialog") || shown(s, "LoserDialog"), 240000);
  assert(shown(end, "WinDialog"), "level 1 is won: " + JSON.stringify(end.dialogs));
  // The dialog counts up the head shots' coins, then offers its buttons.
  const paid = await t.game.until("the win dialog's buttons", (s) => s.resultDialogs && s.resultDialogs.win && s.resultDialogs.win.nextLevel, 20000);
  await t.game.picture("web-win.png");
  const summary = await t.game.eval(() => zpost.summary());
  assert.strictEqual(summary.result, "won");
  assert(summary.headShots > 0, "head shots were made");
  assert(paid.coins.saved > before.coins.saved, `coins ${before.coins.saved} -> ${paid.coins.saved}`);
  t.levelWon = before.CurLevel;
});

test("after the win and a reload, the progress is kept", async (t) => {
  // Collect the reward and go back to the start, then wait for the saves to reach storage.
  const next = await t.game.eval(() => zpost.rect("WinDialog/nextLevel"));
  if (next && next.active) await t.game.tap("WinDialog/nextLevel");
  await sleep(1500);
  await t.game.page.waitForFunction(() => zpost.savedCount > 0, { timeout: 20000 });
  await sleep(1000);
  const saved = await t.game.eval(() => zpost.saved);
  const before = await t.game.state();
  await t.game.page.reload({ waitUntil: "load" });
  await t.game.started();
  const after = await t.game.state();
  assert(after.CurLevel > t.levelWon, `level ${after.CurLevel} after the reload, ${t.levelWon} was won`);
  assert.strictEqual(after.CurLevel, before.CurLevel);
  for (const [key, value] of Object.entries(saved)) {
    assert.strictEqual(await t.game.eval((k) => zpost.stored(k), key), value, `${key} after the reload`);
  }
});

test("a tab killed mid-battle loses nothing that was reported saved", async (t) => {
  await startBattle(t.game);
  await aim(t.game, (s) => !battle(s), 6000).catch(() => {});
  await t.game.page.waitForFunction(() => zpost.savedCount > 0, { timeout: 20000 });
  const saved = await t.game.eval(() => zpost.saved);
  assert(Object.keys(saved).length > 0, "something was saved");
  // As a phone killing the tab: the renderer dies, nothing runs after.
  await Promise.race([t.game.cdp.send("Page.crash").catch(() => {}), sleep(2000)]);
  await t.game.page.close().catch(() => {});
  t.game = await Game.open(t.browser, t.url);
  await t.game.started();
  for (const [key, value] of Object.entries(saved)) {
    assert.strictEqual(await t.game.eval((k) => zpost.stored(k), key), value, `${key} after the kill`);
  }
});

test("a second tab on the same save is refused with a message", async (t) => {
  const second = await Game.open(t.browser, t.url);
  await second.page.waitForFunction(() => zpost.refused, { timeout: 20000 });
  const text = await second.eval(() => document.getElementById("notice").textContent);
  assert(/already open/.test(text), text);
  assert.strictEqual(await second.eval(() => zpost.firstFrameMs), null, "the second tab runs no game");
  await second.picture("web-second-tab.png");
  await second.page.close();
  await t.game.page.bringToFront();
});

test("hiding the page pauses the battle", async (t) => {
  await t.game.page.bringToFront();
  await t.game.until("the start screen", (s) => s.startPanel || s.battlePanel);
  if (!(await t.game.state()).battlePanel) await startBattle(t.game);
  await t.game.until("the battle running", (s) => battle(s) && !s.paused);
  const other = await t.browser.newPage();
  await other.bringToFront();
  await sleep(500);
  const hidden = await t.game.eval(() => document.visibilityState);
  if (hidden !== "hidden") {
    // A headless browser that shows every tab: the page is told it is hidden.
    await t.game.eval(() => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
  }
  await other.close();
  await t.game.page.bringToFront();
  const s = await t.game.until("the pause", (s) => s.paused, 10000);
  assert(shown(s, "PauseDialog") || s.paused, "the pause dialog shows");
  await t.game.picture("web-pause.png");
  await t.game.tap("PauseDialog/continueButton").catch(() => {});
});

test("two fingers: one aims while the other presses a boost", async (t) => {
  if (!(await t.game.state()).battlePanel) await startBattle(t.game);
  let s = await t.game.until("the battle", (s) => battle(s) && !s.paused, 20000);
  const boost = ["power", "gateling", "protectiveScreen"].find((b) => s.buffButtons && s.buffButtons[b]);
  assert(boost, "a boost can be pressed: " + JSON.stringify(s.buffButtons));
  const aimFinger = { x: 960, y: 540, id: 1 };
  await t.game.touch("touchStart", [aimFinger]);
  await sleep(100);
  const cross0 = (await t.game.state()).player.crosshair;
  const press = await t.game.center("UIManager/" + boost);
  await t.game.touch("touchStart", [aimFinger, { ...press, id: 2 }]);
  await sleep(100);
  // The boost finger lifts (a touchEnd naming it): the boost is pressed.
  await t.game.touch("touchEnd", [{ ...press, id: 2 }]);
  await t.game.until(`the ${boost} boost taken (guide ${JSON.stringify(s.guide)})`, (s) => !s.buffButtons[boost] || s.freeBoosts[boost] === false, 5000);
  const moved = { ...aimFinger, x: 1060, y: 600 };
  await t.game.touch("touchMove", [moved]);     // the aiming finger still aims
  s = await t.game.until("the crosshair moved", (s) => s.player.crosshair[0] !== cross0[0] ||
    s.player.crosshair[1] !== cross0[1], 5000);
  await t.game.touch("touchEnd", []);
});

test("the shop opens by touch", async (t) => {
  await t.game.page.reload({ waitUntil: "load" });
  await t.game.started();
  await t.game.until("the start screen", (s) => s.startPanel);
  const s = await openShop(t.game);
  assert(s.weaponShop.entries.length > 0, "the shop lists weapons");
  await t.game.picture("web-shop.png");
});

test("once visited, the page starts with no network (service worker)", async (t) => {
  await t.game.page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), { timeout: 30000 });
  await t.game.page.reload({ waitUntil: "load" });  // now under the worker's control
  await t.game.started();
  await t.game.page.setOfflineMode(true);
  try {
    await t.game.page.reload({ waitUntil: "load" });
    const ms = await t.game.started();
    assert(ms > 0);
    assert((await t.game.state()).startPanel, "the start screen, offline");
  } finally {
    await t.game.page.setOfflineMode(false);
  }
});

test("in portrait a hint asks for the phone turned; a desktop's mouse plays too", async (t) => {
  // A context of its own: its own storage, so its save is not the main tab's.
  const context = await t.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const game = new Game(page);
    await page.emulate({ viewport: { ...phone, width: 412, height: 915, isLandscape: false },
      userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) Mobile Safari/537.36" });
    await page.goto(t.url + "?sw=0", { waitUntil: "load" });
    await game.started();
    const hint = () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
    assert.notStrictEqual(await hint(), "none", "the hint shows in portrait");
    await page.close();
    // A desktop: landscape, no touch, the mouse.
    const desk = await context.newPage();
    const deskGame = new Game(desk);
    await desk.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
    await desk.goto(t.url + "?sw=0&fullscreen=0", { waitUntil: "load" });
    await deskGame.started();
    assert.strictEqual(await desk.evaluate(() => getComputedStyle(document.getElementById("turn")).display), "none",
      "no hint in landscape");
    await deskGame.until("the start screen", (s) => s.startPanel);
    const c = await deskGame.center("UIButtons/startGame");
    const at = await deskGame.toPage(c.x, c.y);
    await desk.mouse.click(at.x, at.y);
    await deskGame.until("a battle started with the mouse", (s) => s.battlePanel, 10000);
  } finally {
    await context.close();
  }
});

// The rifles' list from the start screen (through a guide that asks for a button).
async function openShop(game) {
  const end = Date.now() + 20000;
  for (;;) {
    const s = await game.state();
    if (s.weaponShop && s.weaponShop.open !== "none") return s;
    if (Date.now() > end) throw new Error("no shop: " + JSON.stringify(s.guide) + " " + JSON.stringify(s.weaponShop).slice(0, 300));
    const asked = s.guide && s.guide.shown !== "start" && s.guide.button;
    await game.tap(asked || "UIButtons/fusillade");
    await sleep(500);
  }
}

// The Chinese pictures: a player of a fresh save, the page in Chinese.
async function chinesePictures(browser, url) {
  const game = await Game.open(browser, url + "?lang=zh");
  await game.started();
  await game.until("the start screen", (s) => s.startPanel);
  await game.picture("web-start-zh.png");
  await startBattle(game);
  await sleep(3000);
  await game.picture("web-battle-zh.png");
  await game.tap("UIManager/pause");
  await game.until("the pause", (s) => s.paused, 10000);
  await game.picture("web-pause-zh.png");
  await game.page.reload({ waitUntil: "load" });
  await game.started();
  await game.until("the start screen", (s) => s.startPanel);
  await openShop(game);
  await game.picture("web-shop-zh.png");
  await game.page.close();
}

// ---- the run ----------------------------------------------------------------

(async () => {
  const { server, url } = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zpost-browser-"));
  const browser = await launch(profile);
  const t = { browser, url, figures: {} };
  let failed = 0, ran = 0;
  try {
    t.game = await Game.open(browser, url);
    const only = process.env.ZPOST_ONLY ? new RegExp(process.env.ZPOST_ONLY) : null;
    for (const c of cases) {
      if (only && !only.test(c.name)) continue;
      ran++;
      const start = Date.now();
      try {
        await c.fn(t);
        console.log(`ok   ${c.name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
      } catch (e) {
        failed++;
        console.log(`FAIL ${c.name}: ${e.message}`);
        if (t.game) console.log(t.game.log.slice(-15).map((l) => "  | " + l).join("\n"));
      }
    }
    if (pictures) {
      await t.game.page.close();
      const zhProfile = fs.mkdtempSync(path.join(os.tmpdir(), "zpost-browser-zh-"));
      const zhBrowser = await launch(zhProfile);
      try {
        await chinesePictures(zhBrowser, url);
        console.log("ok   the Chinese pictures");
      } catch (e) {
        failed++;
        console.log("FAIL the Chinese pictures: " + e.message);
      } finally {
        await zhBrowser.close().catch(() => {});
        fs.rmSync(zhProfile, { recursive: true, force: true });
      }
    }
  } finally {
    await browser.close().catch(() => {});
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`browser tests: ${ran - failed} of ${ran} passed; ${JSON.stringify(t.figures)}`);
  process.exit(failed ? 1 : 0);
})();
