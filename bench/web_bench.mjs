// The browser build's numbers: the download (raw and gzip), the page load to the first drawn
// frame (cold, and from the service worker's cache), and a seeded match through the driver
// against the desktop program's.
//
//   node bench/web_bench.mjs SITE_DIR NATIVE_PROGRAM
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { drive, launch, phone, serve, started, waitFor } from '../tests/web/page.mjs';

const [site, nativeArg] = process.argv.slice(2);
const native = path.resolve(nativeArg);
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

// The same seeded lines in both: the recorded match of the transcripts, 180 s of play with
// side 1 flicking whenever it may, and the driver's own polls between. The first match makes
// the pictures and sounds (the browser has no workers to make them beside the game); the
// second, timed, plays with them made: the game's own frames.
const lines = fs.readFileSync(new URL('../tests/flows/transcripts/match.commands.jsonl', import.meta.url),
  'utf8').split('\n').filter(Boolean).map((l) => l.slice(2));
async function browserMatch() {
  const ctx = await browser.newContext({ viewport: { width: 640, height: 360 } });
  const page = await ctx.newPage();
  await page.goto(`${server.url}?drive&seed=21&prefs=`);
  await started(page, 60);
  const [first, second] = await page.evaluate((ls) => {
    const t0 = performance.now();
    for (const l of ls) Module.drive(l);
    const t1 = performance.now();
    for (const l of ls) Module.drive(l);
    return [t1 - t0, performance.now() - t1];
  }, lines);
  await ctx.close();
  firstInBrowser.push(first);
  return second;
}
function nativeMatch() {
  return new Promise((resolve) => {
    const p = spawn(native, ['--drive', '--seed', '21', '--prefs', ''], { cwd: fs.mkdtempSync('/tmp/tf-') });
    let answers = 0, buffer = '', t = 0;
    p.stdout.on('data', (d) => {
      buffer += d;
      let at;
      while ((at = buffer.indexOf('\n')) >= 0) {
        buffer = buffer.slice(at + 1);
        if (++answers === lines.length) {
          t = performance.now();
          p.stdin.write(lines.join('\n') + '\n');
        } else if (answers === 2 * lines.length) {
          resolve(performance.now() - t);
          p.stdin.end();
        }
      }
    });
    p.stdin.write(lines.join('\n') + '\n');
  });
}
const inBrowser = [], onDesktop = [], firstInBrowser = [];
for (let i = 0; i < runs; i++) {
  inBrowser.push(await browserMatch());
  onDesktop.push(await nativeMatch());
}
const b = median(inBrowser), d = median(onDesktop);
console.log(`a second 180-s match through the driver (${lines.length} lines): ` +
  `browser ${b.toFixed(0)} ms, desktop ${d.toFixed(0)} ms: ${(b / d).toFixed(2)}x ` +
  `(the first, making the pictures and sounds, ${median(firstInBrowser).toFixed(0)} ms in the browser)`);
await browser.close();
await server.close();
