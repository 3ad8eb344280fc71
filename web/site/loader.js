// The page's loading: the site's files fetched a few at a time in the order the reader needs
// them, each with a timeout on its transfer (a fetch that has waited in the queue has not
// timed out, and a slow one that still brings bytes never does), tried again after a growing
// pause, and kept in the cache of the site's version for reading offline (web/site/sw.js).
// A file the server says is not there is no fault here: the book names it, as natively.
//
//   const loader = hideawayLoader({ onProgress, onStuck })
//   loader.get(path, priority) -> Promise of {bytes, type}, or null when the server has no such
//                                file; lower priorities first, in the order asked among equals
//   loader.prioritise(path, priority)   moves a file not started yet (or not asked for yet)
//   loader.retry()              tries again the files that failed every attempt
//   loader.cacheAs(version, hashOf)   the cache files go into, once the listing names the
//                               version, and the digests of the files asked for before it
'use strict';

function hideawayLoader({ onProgress = () => {}, onStuck = () => {} } = {}) {
  const AT_ONCE = 6;            // fetches in flight: a browser's six per server, none queued there
  const STALL_MS = 20000;       // no byte for this long: the fetch is given up and tried again
  const TRIES = 5;              // attempts before the reader is asked to try again
  const FIRST_PAUSE_MS = 500;   // doubled after each failed attempt, up to
  const LONGEST_PAUSE_MS = 8000;

  const waiting = [];           // jobs not started, by priority then by when asked
  const jobs = new Map();       // path -> job
  const stuck = new Set();      // jobs that failed every attempt
  const preferred = new Map();  // path -> priority given before the file was asked for
  let running = 0;
  let asked = 0;
  let received = 0;             // bytes in, across all files (failed attempts taken back)
  let cache = null;             // a promise of the Cache, once the version is known

  const urlOf = (path) => path.split('/').map(encodeURIComponent).join('/');

  function get(path, priority = 0, hash = '') {
    let job = jobs.get(path);
    if (job) return job.promise;
    job = { path, priority: preferred.get(path) ?? priority, hash, order: asked++, tries: 0, got: 0 };
    job.promise = new Promise((resolve) => { job.resolve = resolve; });
    jobs.set(path, job);
    enqueue(job);
    return job.promise;
  }

  function enqueue(job) {
    let i = waiting.length;
    while (i > 0 && (waiting[i - 1].priority > job.priority ||
                     (waiting[i - 1].priority === job.priority && waiting[i - 1].order > job.order))) --i;
    waiting.splice(i, 0, job);
    pump();
  }

  function prioritise(path, priority) {
    const job = jobs.get(path);
    if (!job) preferred.set(path, priority);
    const at = job ? waiting.indexOf(job) : -1;
    if (at < 0) return;
    waiting.splice(at, 1);
    job.priority = priority;
    enqueue(job);
  }

  function pump() {
    while (running < AT_ONCE && waiting.length) {
      const job = waiting.shift();
      ++running;
      attempt(job).then((result) => {
        --running;
        job.resolve(result);
        keep(job, result);
        pump();
      }, () => {
        --running;
        received -= job.got;
        job.got = 0;
        onProgress(received);
        if (++job.tries >= TRIES) {
          stuck.add(job);
          onStuck([...stuck].map((j) => j.path));
        } else {
          const pause = Math.min(LONGEST_PAUSE_MS, FIRST_PAUSE_MS * 2 ** (job.tries - 1));
          setTimeout(() => enqueue(job), pause * (0.75 + Math.random() / 2));
        }
        pump();
      });
    }
  }

  // One try: the bytes, null for a file the server does not have, or a throw to try again.
  async function attempt(job) {
    const abort = new AbortController();
    let timer = 0;
    const arm = () => {
      clearTimeout(timer);
      timer = setTimeout(() => abort.abort(), STALL_MS);
    };
    arm();
    try {
      const r = await fetch(urlOf(job.path), { signal: abort.signal });
      if (r.status === 404 || r.status === 410) return null;
      if (!r.ok) throw new Error(`${job.path}: HTTP ${r.status}`);
      // The bytes whole from one branch, progress from the other: a body read to its end by a
      // stream reader alone is taken by the browser for a fetch cancelled.
      const whole = r.clone().arrayBuffer();
      for (const reader = r.body.getReader(); ;) {
        const { done, value } = await reader.read();
        if (done) break;
        arm();
        job.got += value.length;
        received += value.length;
        onProgress(received);
      }
      const bytes = new Uint8Array(await whole);
      return { bytes, type: r.headers.get('content-type') || '', kept: r.headers.get('x-hideaway-hash') };
    } finally {
      clearTimeout(timer);
    }
  }

  function keep(job, result) {
    if (!result || !cache || (job.hash && result.kept === job.hash)) return;
    const headers = { 'content-type': result.type };
    if (job.hash) headers['x-hideaway-hash'] = job.hash;
    const url = new URL(urlOf(job.path), location.href).href;
    cache.then((c) => c && c.put(url, new Response(result.bytes, { headers }))).catch(() => {});
  }

  function retry() {
    const again = [...stuck];
    stuck.clear();
    for (const job of again) job.tries = 0, enqueue(job);
  }

  function cacheAs(version, hashOf) {
    for (const job of jobs.values()) job.hash = job.hash || hashOf.get(job.path) || '';
    if (typeof caches === 'undefined') return;
    const scope = new URL('./', location.href).href;
    cache = caches.open(`hideaway ${version} ${scope}`).catch(() => null);
    // What came before the version was known.
    for (const job of jobs.values()) if (job.done) keep(job, job.done);
  }

  return {
    get(path, priority, hash) {
      return get(path, priority, hash).then((r) => (jobs.get(path).done = r));
    },
    prioritise, retry, cacheAs,
    get received() { return received; },
    get inFlight() { return running; },
  };
}
