// zpost's page: starts the game once its save is this tab's and has been
// read back from the browser's storage, and is the game's way to the
// browser (web/../src/frontend/web/PageBridge.cpp calls `zpostPage`).
// `window.zpost` is what a host page or a test reads and replaces.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  const language = params.get("lang") || navigator.language || "en";
  const chinese = language.toLowerCase().startsWith("zh");
  const startedAt = performance.now();
  const canvas = document.getElementById("canvas");
  const noticeBox = document.getElementById("notice");
  const loading = document.getElementById("loading");
  document.documentElement.lang = chinese ? "zh" : "en";
  for (const p of document.querySelectorAll("[data-en]")) p.textContent = chinese ? p.dataset.zh : p.dataset.en;

  function notice(text) {
    loading.hidden = true;
    noticeBox.textContent = text;
    noticeBox.hidden = false;
  }
  const say = (en, zh) => (chinese ? zh : en);

  // What the page tells, and the hooks a host page may replace.
  const zpost = (window.zpost = {
    language: chinese ? "zh" : "en",
    saved: {},          // every value reported saved: key -> its JSON text (null: removed)
    savedCount: 0,
    saveFailures: 0,
    events: [],         // analytics events, in order
    vibrations: [],     // vibration lengths asked for, ms
    firstFrameMs: null, // from the page's start to the first drawn frame
    frames: 0,          // frames drawn so far
    refused: false,     // another tab holds the save
    persisted: null,    // whether the browser keeps the storage for good
    onAnalytics: null,  // function (name, args): a host page's analytics
    onSaved: null,      // function (key, value)
    state: () => JSON.parse(Module.UTF8ToString(Module._zpost_state())),
    summary: () => JSON.parse(Module.UTF8ToString(Module._zpost_summary())),
    rect: (path) => {
      const text = Module.ccall("zpost_rect", "number", ["string"], [path]);
      return JSON.parse(Module.UTF8ToString(text));
    },
    // The text the save holds under `key` (null: none).
    stored: (key) => {
      const text = Module.ccall("zpost_stored", "number", ["string"], [key]);
      return text ? Module.UTF8ToString(text) : null;
    },
    picture: () => JSON.parse(Module.UTF8ToString(Module._zpost_picture())),
    // A point of the game's 1920×1080 canvas (origin bottom left) on the page.
    toPage: (x, y) => {
      const p = zpost.picture();
      return { x: p.x + (x / 1920) * p.width, y: p.y + (1 - y / 1080) * p.height };
    },
  });

  // Copies to storage: IndexedDB takes a file whose time differs from the
  // one it holds, so each copy gives the save's files a time of its own
  // (two writes within one millisecond would otherwise look unchanged).
  let stamp = 0;
  window.zpostPage = {
    syncSaves(done) {
      const FS = Module.FS;
      try {
        for (const name of FS.readdir("/save")) {
          if (name === "." || name === "..") continue;
          stamp = Math.max(Date.now(), stamp + 1);
          FS.utime("/save/" + name, stamp, stamp);
        }
      } catch (e) {
        console.warn("zpost: save folder:", e);
      }
      FS.syncfs(false, (error) => {
        if (error) console.warn("zpost: the save did not reach storage:", error);
        done(!error);
      });
    },
    reportSaved(key, value) {
      zpost.saved[key] = value;
      zpost.savedCount++;
      console.log("zpost: saved " + key);
      if (typeof zpost.onSaved === "function") zpost.onSaved(key, value);
    },
    reportSaveFailed(reason) {
      zpost.saveFailures++;
      console.warn("zpost: save failed: " + reason);
    },
    vibrate(ms) {
      zpost.vibrations.push(ms);
      if (navigator.vibrate) navigator.vibrate(ms);
    },
    analytics(name, args) {
      zpost.events.push({ name, args });
      console.log("zpost: analytics " + name + " " + JSON.stringify(args));
      if (typeof zpost.onAnalytics === "function") zpost.onAnalytics(name, args);
    },
    firstFrame() {
      zpost.firstFrameMs = performance.now() - startedAt;
      loading.hidden = true;
    },
    fail(message) {
      notice(say("zpost cannot start:\n", "zpost 无法启动：\n") + message);
    },
  };

  // One tab at a time plays a save, as one copy of the game on the desktop.
  function holdSave(granted) {
    const refuse = () => {
      zpost.refused = true;
      notice(say("zpost is already open in another tab or window.\nClose it there to play here.",
                 "zpost 已在另一个标签页或窗口中打开。\n请先关闭那里，再在这里游戏。"));
    };
    if (navigator.locks) {
      navigator.locks.request("zpost-save", { ifAvailable: true }, (lock) => {
        if (!lock) return refuse();
        granted();
        return new Promise(() => {}); // held while the page lives
      });
      return;
    }
    // Without the locks API: a tab that plays answers the others.
    const channel = new BroadcastChannel("zpost-save");
    let taken = false;
    channel.onmessage = (e) => {
      if (e.data === "who") channel.postMessage("playing");
      if (e.data === "playing") taken = true;
    };
    channel.postMessage("who");
    setTimeout(() => (taken ? refuse() : granted()), 300);
  }

  // The save folder, read back from IndexedDB before the game opens it.
  function mountSaves() {
    Module.addRunDependency("save");
    holdSave(() => {
      const FS = Module.FS;
      FS.mkdir("/save");
      FS.mount(Module.IDBFS || FS.filesystems.IDBFS, {}, "/save");
      FS.syncfs(true, (error) => {
        if (error) console.warn("zpost: the stored save could not be read:", error);
        Module.removeRunDependency("save");
      });
    });
  }

  // The browser may clear a site's storage when space runs short, unless
  // the site's storage is persistent (an installed app usually gets it).
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((granted) => {
      zpost.persisted = granted;
      if (!granted) console.log("zpost: storage is not persistent; the browser may clear the save when space runs short");
    });
  }

  // Full screen and landscape at the first tap (browsers allow it only then).
  function firstTap() {
    const root = document.documentElement;
    if (params.get("fullscreen") === "0" || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: "hide" })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
      .catch(() => {});
  }
  canvas.addEventListener("touchend", firstTap, { once: true });
  canvas.addEventListener("mouseup", firstTap, { once: true });

  // Offline: the service worker keeps the game's files (secure origins only:
  // https, or this machine).
  const local = location.hostname === "localhost" || location.hostname === "127.0.0.1";
  if ("serviceWorker" in navigator && (location.protocol === "https:" || local) && params.get("sw") !== "0") {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("zpost: no offline copy:", e));
  }

  window.Module = {
    canvas,
    // ?stress=N (for measuring): a battle at once with N more zombies.
    arguments: ["--lang", chinese ? "zh_CN" : "en"].concat(params.get("stress") ? ["--stress", params.get("stress")] : []),
    preRun: [mountSaves],
    onRuntimeInitialized() {
      if (!zpost.refused) Module.callMain(Module.arguments);
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      if (text) loading.textContent = "zpost… " + text.replace(/\(.*\)/, "");
    },
  };
})();
