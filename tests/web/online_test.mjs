// Online play with the browser build (Debian's Chromium through playwright-core), through the
// game server on 127.0.0.1, which serves the page too: a page against the desktop game, and
// two pages that go through create, share the link and join by touch. Each side is played by
// the game's own bot; both ends' final digests and the server's verified result agree.
//
//   node tests/web/online_test.mjs SITE_DIR SERVER_PROGRAM GAME_PROGRAM SCREENSHOTS_DIR
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { checks, drive, element, expect, launch, phone, waitFor } from './page.mjs';

const [site, serverProgram, gameProgram, shots] = process.argv.slice(2);
if (!site || !serverProgram || !gameProgram || !shots) {
  console.error('usage: node online_test.mjs SITE_DIR SERVER_PROGRAM GAME_PROGRAM SCREENSHOTS_DIR');
  process.exit(2);
}
fs.mkdirSync(shots, { recursive: true });

const { check, failures } = checks(process.env.ONLINE_ONLY);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// A child program that answers one line per line (the game's driver), or tells its address
// on its first line (the server).
function child(program, args) {
  const p = spawn(program, args, { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = [];
  const waiting = [];
  readline.createInterface({ input: p.stdout }).on('line', (l) => {
    if (waiting.length) waiting.shift()(l);
    else lines.push(l);
  });
  const next = (seconds = 250) => new Promise((resolve, reject) => {
    if (lines.length) return resolve(lines.shift());
    const timer = setTimeout(() => reject(new Error(`${path.basename(program)} said nothing`)),
      seconds * 1000);
    waiting.push((l) => { clearTimeout(timer); resolve(l); });
  });
  return {
    next,
    ask: async (command, seconds) => {
      p.stdin.write(`${JSON.stringify(command)}\n`);
      return JSON.parse(await next(seconds));
    },
    send: (command) => p.stdin.write(`${JSON.stringify(command)}\n`),
    stop: () => p.kill('SIGTERM'),
  };
}

const data = fs.mkdtempSync(path.join(os.tmpdir(), 'online-web-'));
const server = child(serverProgram, ['--host', '127.0.0.1', '--port', '0', '--data', data,
  '--site', site, '--game', gameProgram]);
const address = (await server.next(30)).match(/http:\/\/127\.0\.0\.1:(\d+)\//);
if (!address) throw new Error('the server told no address');
const site_ = `http://127.0.0.1:${address[1]}/`;
const play = `ws://127.0.0.1:${address[1]}/play`;
const browser = await launch();

// A page of its own, driven, its store in memory; `query` adds to the address. Undrawn (as
// a headless run, with no adverts) but for `drawn`, so that its matches run quickly.
async function gamePage(query = '', drawn = false) {
  const ctx = await browser.newContext(phone);
  const p = await ctx.newPage();
  await p.goto(`${site_}?drive${drawn ? '&window' : ''}&prefs=${query}`);
  await waitFor('the game to start', async () => (await drive(p, { cmd: 'scene' })).ok, 60);
  if (drawn) {
    const none = Object.fromEntries(['appOpen', 'backupInterstitial', 'backupRewarded',
      'banner', 'interstitial', 'largeBanner', 'rewarded'].map((f) => [f, false]));
    await drive(p, { cmd: 'ads', fill: none });
    await drive(p, { cmd: 'step', seconds: 4 });
    await drive(p, { cmd: 'ads', action: 'consent' });
  }
  return p;
}
// A finger's tap on the named element, as the touch screen brings it to a driven page.
async function tap(p, name) {
  const e = await waitFor(`the element ${name}`, async () => {
    await drive(p, { cmd: 'step', frames: 2 });
    const found = await element(p, name);
    return found && found.interactable !== false ? found : undefined;
  });
  const [x, y, w, h] = e.rect;
  for (const action of ['down', 'up']) {
    await drive(p, { cmd: 'touch', finger: 0, action, x: x + w / 2, y: y + h / 2, space: 'screen' });
    await drive(p, { cmd: 'step', frames: 2 });
  }
}
const status = async (p) => (await drive(p, { cmd: 'online', action: 'status' })).online;

// Steps the page's match (its network speaks between the steps) until the server's result.
async function playPage(p, seconds = 240, shot = '') {
  await drive(p, { cmd: 'online', action: 'play', bot: true });
  const end = Date.now() + seconds * 1000;
  for (let i = 0; ; ++i) {
    await drive(p, { cmd: 'step', frames: 20 });
    if (shot && i === 200) await p.screenshot({ path: path.join(shots, shot) });
    if (i % 5) continue;
    const s = await status(p);
    if (s.result) return s;
    expect(`the page's match ended in time (${JSON.stringify(s)})`, Date.now() < end);
    await pause(1);
  }
}
async function stepUntil(p, what, test, seconds = 30) {
  return waitFor(what, async () => {
    await drive(p, { cmd: 'step', frames: 6 });
    return test();
  }, seconds);
}

await check('a page plays a whole match against the desktop game', async () => {
  const desktop = child(gameProgram, ['--drive', '--headless', '--prefs', '']);
  await desktop.ask({ cmd: 'prefs_set', key: 'ProfileName', string: 'Desk' });
  const room = await desktop.ask({ cmd: 'online', action: 'create', server: play, time: 0,
    field: 2, team: 7, formation: 3 });
  expect(`the desktop makes a room (${JSON.stringify(room)})`, room.ok);
  const p = await gamePage(`&room=${room.online.code}`);
  await stepUntil(p, 'the setup with the code', async () => {
    const field = await element(p, 'RoomCodeField');
    return field && field.text === room.online.code;
  });
  await tap(p, 'JoinRoom');
  desktop.send({ cmd: 'online', action: 'play', bot: true, timeout: 240 });
  const page = await playPage(p, 240);
  const desk = JSON.parse(await desktop.next());
  await drive(p, { cmd: 'quit' });
  desktop.stop();
  expect(`the desktop's match ended (${JSON.stringify(desk)})`, desk.ok);
  expect(`the same final digest (${page.finalDigest} / ${desk.online.finalDigest})`,
    page.finalDigest === desk.online.finalDigest);
  expect(`the server verified it (${JSON.stringify(page.result)})`, page.result.verified);
  expect('both heard the same result',
    JSON.stringify(page.result) === JSON.stringify(desk.online.result));
});

await check('two pages: create, share the link and join by touch', async () => {
  const a = await gamePage('', true);
  await stepUntil(a, 'the menu', async () => (await drive(a, { cmd: 'scene' })).scene === 'Menu-c#');
  await drive(a, { cmd: 'step', seconds: 2 });  // its buttons slide in first
  await tap(a, 'LoadTwoPlayersMode');
  await stepUntil(a, 'the setup', async () => !!(await element(a, 'OpenOnlinePlay')));
  await drive(a, { cmd: 'step', seconds: 1 });
  await tap(a, 'OpenOnlinePlay');
  await tap(a, 'CreateRoom');
  const made = await stepUntil(a, 'the room', async () => {
    const code = await element(a, 'RoomCode');
    return code && code.text.length === 6 ? code.text : undefined;
  });
  await a.screenshot({ path: path.join(shots, 'online-room.png') });
  await tap(a, 'ShareRoom');
  const link = (await status(a)).link;
  expect(`the link names the room (${link})`, link.endsWith(`/?room=${made}`));

  const b = await gamePage(`&${new URL(link).search.slice(1)}`);
  await stepUntil(b, 'the code from the link', async () => {
    const field = await element(b, 'RoomCodeField');
    return field && field.text === made;
  });
  await tap(b, 'JoinRoom');
  const [sa, sb] = await Promise.all([playPage(a), playPage(b)]);
  if (!sa.result.verified) {
    // The page's log, for `tablefootball --replay` to say where the desktop parts from it.
    const journal = await drive(a, { cmd: 'journal' });
    fs.writeFileSync(path.join(shots, 'online-parted.tflog'), Buffer.from(journal.log, 'base64'));
    for (const pg of [a, b]) {
      const lines = ((await drive(pg, { cmd: 'log' })).lines || []).filter((l) => l.text.includes('online'));
      console.log(lines.slice(0, 12).map((l) => l.text).join('\n'));
    }
  }
  expect(`the same final digest (${sa.finalDigest} / ${sb.finalDigest})`,
    sa.finalDigest === sb.finalDigest);
  expect(`the server verified it (${JSON.stringify(sa.result)})`, sa.result.verified);
  expect('each plays its own side', sa.side === 1 && sb.side === 2);
});

await browser.close();
server.stop();
fs.rmSync(data, { recursive: true, force: true });
console.log(failures() ? `${failures()} online checks failed` : 'all online checks passed');
process.exit(failures() ? 1 : 0);
