// The browser's frame rate in a battle with many zombies, on the software
// renderer (SwiftShader) at 1280×720, device pixel ratio 1: 10 s counted
// after a 3 s warm-up, as the window's --fps-report counts.
//
//   node tests/web/fps.js URL [--graphics low|high] [--size WxH] [--trace FILE] STRESS...
//   e.g. node tests/web/fps.js http://127.0.0.1:8022/ --graphics low 50 200
//
// Besides the frame rate it prints the page's own work per frame: the time
// the main thread spends in the animation frames (the game's step and the
// WebGL calls it makes, median and mean); what is left of a frame is the
// wait for the GPU process, where SwiftShader draws. --trace writes
// chromium's trace of the counted seconds (its GPU process included) for
// Perfetto or chrome://tracing.
"use strict";

const puppeteer = require("puppeteer-core");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function parse(argv) {
  const o = { url: argv[0], graphics: "high", width: 1280, height: 720, trace: null, stresses: [] };
  for (let i = 1; i < argv.length; i++) {
    if (argv[i] === "--graphics") o.graphics = argv[++i];
    else if (argv[i] === "--trace") o.trace = argv[++i];
    else if (argv[i] === "--size") [o.width, o.height] = argv[++i].split("x").map(Number);
    else o.stresses.push(argv[i]);
  }
  if (!o.url || !["low", "high"].includes(o.graphics) || !o.width || !o.height) {
    console.error("usage: node tests/web/fps.js URL [--graphics low|high] [--size WxH] [--trace FILE] STRESS...");
    process.exit(2);
  }
  return o;
}

// Times every animation frame's callbacks (the page's main loop runs in them).
function timeAnimationFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  window.zpostBusy = [];
  window.requestAnimationFrame = (callback) =>
    raf((t) => {
      const start = performance.now();
      callback(t);
      window.zpostBusy.push(performance.now() - start);
    });
}

async function click(page, pathName) {
  const at = await page.evaluate((p) => {
    const r = zpost.rect(p);
    return r && zpost.toPage(r.x + r.width / 2, r.y + r.height / 2);
  }, pathName);
  if (!at) throw new Error(`no ${pathName} on the page`);
  await page.mouse.click(at.x, at.y);
  await sleep(150);
}

// Low graphics is the player's choice in the settings panel (kept in the
// save); a new save's start screen lets only START be pressed, so it is
// chosen through the battle's pause dialog.
async function chooseLow(page) {
  await click(page, "UIManager/pause");
  await click(page, "PauseDialog/settingsButton");
  await click(page, "SettingsPanel/graphicsButton");
  await click(page, "SettingsPanel/closeButton");
  await click(page, "PauseDialog/continueButton");
  const [paused, stored] = await page.evaluate(() => [zpost.state().paused, zpost.stored("Settings")]);
  if (paused || !stored || JSON.parse(stored).highGraphics !== false) throw new Error("low graphics not chosen: " + stored);
}

const median = (a) => {
  const s = [...a].sort((x, y) => x - y);
  return s.length ? s[Math.floor(s.length / 2)] : 0;
};

(async () => {
  const o = parse(process.argv.slice(2));
  const flags = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  for (const stress of o.stresses) {
    const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
      headless: true, args: flags });
    const page = await browser.newPage();
    await page.setViewport({ width: o.width, height: o.height, deviceScaleFactor: 1 });
    await page.evaluateOnNewDocument(timeAnimationFrames);
    await page.goto(`${o.url}${o.url.includes("?") ? "&" : "?"}sw=0&fullscreen=0&stress=${stress}`, { waitUntil: "load" });
    await page.waitForFunction(() => window.zpost && zpost.firstFrameMs !== null, { timeout: 60000 });
    await sleep(500);
    if (o.graphics === "low") await chooseLow(page);
    await sleep(3000);
    if (o.trace) await page.tracing.start({ path: o.trace, categories: ["toplevel", "gpu", "gpu.angle", "disabled-by-default-gpu.service", "viz", "cc", "blink"] });
    const [f0, t0] = await page.evaluate(() => [zpost.frames, performance.now(), (zpostBusy.length = 0)]);
    await sleep(10000);
    const [f1, t1, zombies, busy] = await page.evaluate(() =>
      [zpost.frames, performance.now(), zpost.state().zombies.length, zpostBusy]);
    if (o.trace) await page.tracing.stop();
    const fps = ((f1 - f0) * 1000) / (t1 - t0);
    const mean = busy.reduce((a, b) => a + b, 0) / Math.max(busy.length, 1);
    console.log(`stress ${stress}, ${o.graphics}, ${o.width}x${o.height}: ${zombies} zombies on the field, ` +
      `${fps.toFixed(1)} fps (${((t1 - t0) / (f1 - f0)).toFixed(2)} ms a frame), main thread ` +
      `${median(busy).toFixed(2)} ms a frame (median; mean ${mean.toFixed(2)})`);
    await browser.close();
  }
})();
