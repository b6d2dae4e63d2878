// The browser build's numbers: the download (raw and gzip), the page load to the first drawn
// frame (cold, and from the service worker's cache), and a seeded match's frames through the
// driver against the desktop program's.
//
//   node bench/web_bench.mjs SITE_DIR NATIVE_PROGRAM
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { drive, launch, phone, serve, started, waitFor } from '../tests/web/page.mjs';

const [site, native] = process.argv.slice(2);
const runs = 5;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

let raw = 0, gz = 0;
for (const f of ['tablefootball.js', 'tablefootball.wasm', 'tablefootball.data']) {
  const bytes = fs.readFileSync(path.join(site, f));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gz += packed;
  console.log(`${f.padEnd(20)} ${mb(bytes.length).padStart(9)} raw ${mb(packed).padStart(9)} gzip`);
}
console.log(`${'download'.padEnd(20)} ${mb(raw).padStart(9)} raw ${mb(gz).padStart(9)} gzip`);

const server = await serve(site);
const browser = await launch();
async function firstFrame(page, load) {
  const start = Date.now();
  await load();
  await started(page, 60);
  await waitFor('the first frame', async () => (await drive(page, { cmd: 'log' })).lines
    .some((l) => l.text.startsWith('First frame shown')), 30);
  return Date.now() - start;
}
const cold = [], cached = [];
for (let i = 0; i < runs; i++) {
  const ctx = await browser.newContext(phone);
  const page = await ctx.newPage();
  cold.push(await firstFrame(page, () => page.goto(server.url)));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor('the files kept', () => page.evaluate(async () => (await caches.keys()).length > 0), 30);
  await page.waitForTimeout(1000);
  cached.push(await firstFrame(page, () => page.reload()));
  await ctx.close();
}
console.log(`load to first frame: cold ${median(cold)} ms, from the service worker ${median(cached)} ms` +
  ` (median of ${runs})`);

// The same seeded lines in both: a match of 180 s of frames, no flicks from side 1.
const lines = [{ cmd: 'load', scene: 'Game-c#' }, { cmd: 'step', frames: 70 },
  { cmd: 'step', seconds: 180 }].map((c) => JSON.stringify(c));
async function browserMatch() {
  const ctx = await browser.newContext({ viewport: { width: 640, height: 360 } });
  const page = await ctx.newPage();
  await page.goto(`${server.url}?drive&seed=21&prefs=`);
  await started(page, 60);
  const ms = await page.evaluate((ls) => {
    Module.drive(ls[0]);
    Module.drive(ls[1]);
    const t = performance.now();
    Module.drive(ls[2]);
    return performance.now() - t;
  }, lines);
  await ctx.close();
  return ms;
}
function nativeMatch() {
  return new Promise((resolve) => {
    const p = spawn(native, ['--drive', '--seed', '21', '--prefs', ''], { cwd: fs.mkdtempSync('/tmp/tf-') });
    let answers = 0, t = 0, buffer = '';
    p.stdout.on('data', (d) => {
      buffer += d;
      while (buffer.includes('\n')) {
        buffer = buffer.slice(buffer.indexOf('\n') + 1);
        answers++;
        if (answers === 2) {
          t = performance.now();
          p.stdin.write(lines[2] + '\n');
        } else if (answers === 3) {
          const ms = performance.now() - t;
          p.stdin.end();
          resolve(ms);
        }
      }
    });
    p.stdin.write(lines[0] + '\n' + lines[1] + '\n');
  });
}
const inBrowser = [], onDesktop = [];
for (let i = 0; i < runs; i++) {
  inBrowser.push(await browserMatch());
  onDesktop.push(await nativeMatch());
}
const frames = 180 * 60;
console.log(`a 180-s seeded match through the driver: browser ${median(inBrowser).toFixed(0)} ms ` +
  `(${(median(inBrowser) / frames * 1000).toFixed(1)} us a frame), desktop ${median(onDesktop).toFixed(0)} ms ` +
  `(${(median(onDesktop) / frames * 1000).toFixed(1)} us a frame): ${(median(inBrowser) / median(onDesktop)).toFixed(2)}x`);
await browser.close();
await server.close();
