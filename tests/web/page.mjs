// What the browser tests and the browser benchmark share: a static server for the site, a
// Chromium with software WebGL, a phone-shaped page, and the game's driver on the page.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
// playwright-core is installed under build/ by scripts/test-web, which names it here.
const { chromium } = await import(process.env.PLAYWRIGHT_CORE || 'playwright-core');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves `dir` on 127.0.0.1; `close()` stops it, so the next load has no network. With
// `lastModifiedOnly`, as a host that sends a file's date and no word on caching, which lets
// the browser keep a file it fetched for a while without asking.
export function serve(folder, port = 0, { lastModifiedOnly = false } = {}) {
  const dir = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(path.resolve(dir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    const caching = lastModifiedOnly
      ? { 'Last-Modified': new Date(Date.now() - 365 * 864e5).toUTCString() }
      : { 'Cache-Control': 'no-cache' };
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      ...caching });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    port: server.address().port,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  })));
}

// `asPhone`: the browser's own autoplay rule, as a phone's Chrome has it (sound waits for a
// tap that activates the page); otherwise that rule is loosened for the checks that do not
// play by hand.
export function launch({ asPhone = false } = {}) {
  const gl = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: asPhone ? gl : [...gl, '--autoplay-policy=user-gesture-required'],
  });
}

// A phone held on its side: 915 x 412 CSS pixels at a device pixel ratio of 2.625.
export const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625,
  hasTouch: true, isMobile: true };

// The page's driver: one command object in, its answer out. Before the game has started it
// answers ok:false.
export async function drive(page, command) {
  const answer = await page.evaluate((line) => {
    try { return Module.drive(line); } catch (e) { return JSON.stringify({ ok: false, error: String(e) }); }
  }, JSON.stringify(command));
  return JSON.parse(answer);
}
export async function driveLine(page, line) {
  return page.evaluate((l) => Module.drive(l), line);
}

// Polls until `test()` answers something true, or throws after `seconds`.
export async function waitFor(what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const got = await test();
    if (got) return got;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what} after ${seconds} s`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

export async function started(page, seconds = 30) {
  await waitFor('the game to start', async () => (await drive(page, { cmd: 'scene' })).ok, seconds);
}

export async function scene(page) {
  return (await drive(page, { cmd: 'scene' })).scene;
}

// The visible UI element of that name, or undefined.
export async function element(page, name) {
  const list = (await drive(page, { cmd: 'ui', name })).elements || [];
  return list.find((e) => e.active);
}

// The centre of an element in CSS pixels (the driver answers device pixels).
export function centre(e) {
  const [x, y, w, h] = e.rect;
  return { x: (x + w / 2) / phone.deviceScaleFactor, y: (y + h / 2) / phone.deviceScaleFactor };
}

// Where to tap the named button: its centre once it is there, can be pressed and stands
// still (a screen may lay itself out again in its first frames, a banner arriving takes its
// strip, and a finger aims at what it sees settled). `find(name)` answers its element.
export async function settledCentre(find, name, seconds = 20) {
  let seen;
  const e = await waitFor(`button ${name}`, async () => {
    const found = await find(name);
    const ready = found && found.interactable !== false ? found : undefined;
    const settled = ready && seen && JSON.stringify(ready.rect) === JSON.stringify(seen.rect);
    seen = ready;
    if (!settled) await new Promise((r) => setTimeout(r, 150));
    return settled ? ready : undefined;
  }, seconds);
  return centre(e);
}

// Taps the named button with a finger, once it is there and can be pressed.
export async function tap(page, name, seconds = 20) {
  const at = await settledCentre((n) => element(page, n), name, seconds);
  await page.touchscreen.tap(at.x, at.y);
}

// The checks of a run: each named, timed and told as "ok" or "not ok" with why; `failures()`
// counts the latter. `only` (a part of a name) runs just those.
export function checks(only = '') {
  let failures = 0;
  return {
    async check(name, body) {
      if (only && !name.includes(only)) return;
      const start = Date.now();
      try {
        await body();
        console.log(`ok - ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
      } catch (e) {
        failures++;
        console.log(`not ok - ${name}: ${e.message}`);
      }
    },
    failures: () => failures,
  };
}
export function expect(what, cond) {
  if (!cond) throw new Error(what);
}
