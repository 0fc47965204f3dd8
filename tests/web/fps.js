// The browser's frame rate in a battle with many zombies, on the software
// renderer (SwiftShader) at 1280×720, device pixel ratio 1: 10 s counted
// after a 3 s warm-up, as the window's --fps-report counts.
//
//   node tests/web/fps.js URL STRESS...     # e.g. http://127.0.0.1:8022/ 50 200
"use strict";

const puppeteer = require("puppeteer-core");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

(async () => {
  const [url, ...stresses] = process.argv.slice(2);
  const flags = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  for (const stress of stresses) {
    const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
      headless: true, args: flags });
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
    await page.goto(`${url}?sw=0&stress=${stress}`, { waitUntil: "load" });
    await page.waitForFunction(() => window.zpost && zpost.firstFrameMs !== null, { timeout: 60000 });
    await sleep(3000);
    const [f0, t0] = await page.evaluate(() => [zpost.frames, performance.now()]);
    await sleep(10000);
    const [f1, t1, zombies] = await page.evaluate(() => [zpost.frames, performance.now(), zpost.state().zombies.length]);
    const fps = ((f1 - f0) * 1000) / (t1 - t0);
    console.log(`stress ${stress}: ${zombies} zombies on the field, ${fps.toFixed(1)} fps (${((t1 - t0) / (f1 - f0)).toFixed(2)} ms a frame)`);
    await browser.close();
  }
})();
