// What the browser tests and the bench share: the site served as the README serves it (npm's
// http-server, sending the build's precompressed files) and Debian's chromium, headless,
// driven over the DevTools protocol by puppeteer-core.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const CHROMIUM = process.env.HIDEAWAY_CHROMIUM || '/usr/bin/chromium';

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

const HTTP_SERVER = join(dirname(fileURLToPath(import.meta.url)), 'node_modules', 'http-server',
                         'bin', 'http-server');

// http-server on a free port, serving `dir` with its .br and .gz files; resolves once it answers.
export async function serve(dir) {
  const port = await freePort();
  const child = spawn(process.execPath, [HTTP_SERVER, dir, '-p', String(port), '-a', '127.0.0.1',
                                         '--brotli', '--gzip', '-c-1', '-s'],
                      { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      await fetch(url);
      return { url, close: () => child.kill() };
    } catch (e) {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  child.kill();
  throw new Error('the local server did not start');
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'hideaway-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${profile}`];
  // Chromium refuses to run as root with its sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args,
                                           defaultViewport: null });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page of the given CSS size and pixel density whose console errors, page errors and failed
// requests are collected in `problems`.
export async function open(browser, url, { width = 1024, height = 768, dpr = 1 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: dpr });
  page.problems = [];
  page.on('console', (m) => { if (m.type() === 'error') page.problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => page.problems.push(`request failed: ${r.url()}`));
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// Waits until the page has left its loading state; the state it reached.
export async function settled(page, timeout = 30000) {
  await page.waitForFunction(() => window.hideawayTest && hideawayTest.state !== 'loading',
                             { timeout });
  return page.evaluate(() => hideawayTest.state);
}
