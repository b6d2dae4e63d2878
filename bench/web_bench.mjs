// The browser build's numbers: the download (raw and gzip), the page load to the first drawn
// frame (cold, and from the service worker's cache), and a seeded match through the driver
// against the desktop's, both in process: the page's Module.drive, and the desktop's
// driver_bench, which runs the same lines through the same driver with no pipe between.
//
//   node bench/web_bench.mjs SITE_DIR NATIVE_BENCH_FOLDER
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { drive, launch, phone, serve, started, waitFor } from '../tests/web/page.mjs';

const [site, nativeArg] = process.argv.slice(2);
const nativeBench = path.join(path.resolve(nativeArg), 'driver_bench');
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
// The desktop's second match, in process: driver_bench's mean of its runs, in ms.
function nativeMatch() {
  const out = execFileSync(nativeBench, ['--benchmark_format=json'], { encoding: 'utf8' });
  const run = JSON.parse(out).benchmarks.find((b) => b.name.startsWith('BM_SecondSeededMatch'));
  return run.real_time;
}
const inBrowser = [], firstInBrowser = [];
for (let i = 0; i < runs; i++) inBrowser.push(await browserMatch());
const b = median(inBrowser), d = nativeMatch();
console.log(`a second 180-s match through the driver (${lines.length} lines): ` +
  `browser ${b.toFixed(0)} ms, desktop ${d.toFixed(0)} ms, both in process: ${(b / d).toFixed(2)}x ` +
  `(the first, making the pictures and sounds, ${median(firstInBrowser).toFixed(0)} ms in the browser)`);
await browser.close();
await server.close();
