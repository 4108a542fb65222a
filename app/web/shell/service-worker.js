// The game's offline copy. Each build has a cache of its own, named by the build's identity and
// filled whole when the worker installs: every file is checked against the digest the build wrote
// below, so a server caught half way through a deployment cannot leave a copy that mixes two
// builds. The page asks for its own build's files (?v=BUILD) and is given only those.
//
// A newer build takes over as soon as its copy is whole, while the older page plays on: that page
// has everything it runs in memory already, and should it ask for a file of its build after all,
// the copy is gone and the answer (409) makes it reload into the newer one. Taking over at the
// next start instead would keep the player waiting: Chromium activates a waiting worker, even one
// that skips waiting, only once the active worker is idle, and it counts a worker busy for its
// whole idle delay (30 s) after its last event, which a starting page gives it (the page, the
// manifest, the icon). Asked during play, the old worker's last fetch is long past.
'use strict';

const BUILD = '@CC_BUILD@';
const FILES = @CC_FILES@;  // file name -> SHA-256 of its bytes, hex
const PREFIX = 'coin-carnival-';
const CACHE = PREFIX + BUILD;
const PAGE = 'coin-carnival.html';
const SCOPE = new URL(self.registration.scope);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fillCache() {
  const cache = await caches.open(CACHE);
  try {
    for (const [name, digest] of Object.entries(FILES)) {
      // Past the HTTP cache's fresh copies, though a 304 from the server still saves the bytes.
      const response = await fetch(new URL(name, SCOPE), { cache: 'no-cache' });
      if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
      const bytes = await response.arrayBuffer();
      if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== digest)
        throw new Error(`${name} on the server is not the one of build ${BUILD}`);
      const type = response.headers.get('Content-Type');
      await cache.put(new URL(name, SCOPE), new Response(bytes, { headers: type ? { 'Content-Type': type } : {} }));
    }
  } catch (err) {
    // A failed install leaves nothing behind; the browser tries again at a later visit.
    await caches.delete(CACHE);
    throw err;
  }
}

self.addEventListener('install', (event) => event.waitUntil(fillCache().then(() => self.skipWaiting())));

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // Only pages of this build are open now (or none): older copies have nobody left to serve.
    for (const key of await caches.keys()) if (key.startsWith(PREFIX) && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

// The file of `name` from the cache of `build`; a build whose cache is gone answers 409 so that its
// page reloads into the current one rather than running with another build's code.
async function fromBuild(build, name, request) {
  const cache = await caches.open(PREFIX + build);
  const hit = await cache.match(new URL(name, SCOPE));
  if (hit) return hit;
  if (build !== BUILD) return new Response('This build of the game was replaced; reload.', { status: 409 });
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== SCOPE.origin || !url.pathname.startsWith(SCOPE.pathname)) return;
  const name = url.pathname.slice(SCOPE.pathname.length);
  if (request.mode === 'navigate') {
    // The game's own page, whatever its query (?coins=, ?seed=); other pages beside it go to the
    // network as usual.
    if (name === '' || name === PAGE) event.respondWith(fromBuild(BUILD, PAGE, request));
    return;
  }
  if (Object.prototype.hasOwnProperty.call(FILES, name))
    event.respondWith(fromBuild(url.searchParams.get('v') || BUILD, name, request));
});
