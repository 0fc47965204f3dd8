// Keeps the game's files for play with no network: everything is fetched
// into a cache named after this build when the worker installs, and served
// from it first. A new build has a new name; the old cache goes when the
// new worker takes over.
const CACHE = "zpost-@VERSION@";
const FILES = ["./", "index.html", "page.css", "page.js", "zpost.js", "zpost.wasm", "zpost.data",
  "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("zpost-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
