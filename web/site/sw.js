// The book's service worker: the site kept for reading offline. Its cache is named by the
// site's version (a digest of every file, written in by the build), so a changed site installs
// a new worker, which fills a new cache (a file whose digest is unchanged is copied from the
// old one, the rest fetched) and, once it takes over, drops the old. The page itself puts each
// file it loads into the cache of its version, so one visit is enough to read offline; the
// worker answers from the cache first and from the network for what is not there.
'use strict';
const VERSION = '@SITE_VERSION@';
const SCOPE = self.registration.scope;
const PREFIX = 'hideaway ';
const CACHE = `${PREFIX}${VERSION} ${SCOPE}`;
// The page's own files, small, kept at install so that the page opens offline.
const SHELL = ['./', 'index.html', 'hideaway.js', 'loader.js', 'hideaway-audio.js',
               'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png',
               'icons/maskable-512.png', 'icons/icon.svg'];
const HASH = 'x-hideaway-hash';

const ours = (name) => name.startsWith(PREFIX) && name.endsWith(' ' + SCOPE);
const fresh = (path) => fetch(new Request(new URL(path, SCOPE), { cache: 'no-cache' }));

async function keep(cache, path, response, hash) {
  const headers = new Headers(response.headers);
  if (hash) headers.set(HASH, hash);
  const body = await response.arrayBuffer();
  await cache.put(new URL(path, SCOPE).href, new Response(body, { status: 200, headers }));
}

async function install() {
  const cache = await caches.open(CACHE);
  await Promise.all(SHELL.map(async (path) => {
    const r = await fresh(path);
    if (r.ok) await keep(cache, path, r);
  }));
  // An update: the whole new site, before the old one goes. On a first visit the page fills
  // the cache as it loads, and nothing is fetched twice.
  const old = (await caches.keys()).filter((n) => ours(n) && n !== CACHE);
  if (!old.length) return;
  const listing = await fresh('site-files.json');
  if (!listing.ok) return;
  const files = (await listing.clone().json()).files;
  await keep(cache, 'site-files.json', listing);
  const before = await caches.open(old[0]);
  const pending = [...files];
  const worker = async () => {
    for (let f; (f = pending.shift());) {
      const url = new URL(f.path, SCOPE).href;
      const was = await before.match(url);
      if (was && was.headers.get(HASH) === f.hash) {
        await cache.put(url, was);
        continue;
      }
      const r = await fresh(f.path);
      if (r.ok) await keep(cache, f.path, r, f.hash);
    }
  };
  await Promise.all([worker(), worker(), worker(), worker()]);
}

self.addEventListener('install', (e) => {
  e.waitUntil(install().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil((async () => {
    for (const name of await caches.keys()) if (ours(name) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (e) => {
  const request = e.request;
  if (request.method !== 'GET' || !request.url.startsWith(SCOPE)) return;
  e.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const url = new URL(request.url);
    url.search = '';
    const key = request.mode === 'navigate' ? SCOPE : url.href;
    const kept = await cache.match(key);
    if (kept) return kept;
    return fetch(request);
  })());
});
