// Keeps every file of one build, so the game plays with no network after the first visit.
// The site's build fills in BUILD (a digest of every file) and FILES; a new build is a new
// worker with a cache of its own, and the old cache goes once the new one is complete.
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'tablefootball-' + BUILD;

// Every file straight from the network: the browser's own cache may still hold the last
// build's page.
self.addEventListener('install', (event) => {
  const fresh = FILES.map((f) => new Request(f, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tablefootball-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The build's own files come from its cache; anything else goes to the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((kept) => kept || fetch(event.request))));
});
