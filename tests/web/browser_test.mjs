// The browser build in a real browser (Debian's Chromium through playwright-core): the page
// loads and draws, a finger answers the consent form and reaches the menu, touch plays (a
// second finger never breaks the first's drag), the browser's back is the game's back key, a
// hidden tab pauses and quiets the game, a settled match survives a reload, the page plays again
// with the server stopped, and the seeded transcripts answer byte for byte as the desktop's
// and its match logs play again to every turn's digest.
//
//   node tests/web/browser_test.mjs SITE_DIR TRANSCRIPTS_DIR SCREENSHOTS_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  centre, checks, drive, driveLine, element, expect, launch, phone, scene, serve, settledCentre,
  started, tap, waitFor,
} from './page.mjs';

const [site, transcripts, shots] = process.argv.slice(2);
if (!site || !transcripts || !shots) {
  console.error('usage: node browser_test.mjs SITE_DIR TRANSCRIPTS_DIR SCREENSHOTS_DIR');
  process.exit(2);
}
fs.mkdirSync(shots, { recursive: true });

const { check, failures } = checks();

async function state(page) {
  return (await drive(page, { cmd: 'state' })).state || {};
}

// Waits for the menu, closing the house's app-open advert if one comes first (its close
// button counts down before it can be pressed).
async function reachMenu(page) {
  await waitFor('the menu', async () => {
    const close = await element(page, 'closeAdvert');
    if (!close) return (await scene(page)) === 'Menu-c#';
    if (close.interactable !== false) {
      const at = centre(close);
      await page.touchscreen.tap(at.x, at.y);
    }
    return false;
  }, 40);
}

// The nearest disc of side 1 that stands behind the ball, and the ball, in CSS pixels.
async function flickPlan(page) {
  const onScreen = async (tag) => (await drive(page, { cmd: 'objects', tag, space: 'screen' }))
    .objects.filter((o) => o.active);
  const [ball] = await onScreen('ball');
  const units = await onScreen('Player');
  const s = phone.deviceScaleFactor;
  const b = { x: ball.position[0] / s, y: ball.position[1] / s };
  let best;
  for (const u of units) {
    const p = { x: u.position[0] / s, y: u.position[1] / s };
    const d = Math.hypot(p.x - b.x, p.y - b.y) + (p.x < b.x ? 0 : 1000);
    if (!best || d < best.d) best = { ...p, d };
  }
  return { ball: b, disc: best };
}

const server = await serve(site);
const browser = await launch();

// A phone's finger and nothing else: CDP touch events, and every look at the page made
// without the user gesture that Playwright's evaluate lends (which would let sound start).
async function phoneOnly(context, url) {
  const p = await context.newPage();
  const cdp = await context.newCDPSession(p);
  const look = async (expression) => (await cdp.send('Runtime.evaluate',
    { expression, returnByValue: true, userGesture: false })).result.value;
  const ask = async (command) => JSON.parse(await look(
    `(() => { try { return Module.drive(${JSON.stringify(JSON.stringify(command))}); }` +
    ` catch (e) { return '{"ok":false}'; } })()`));
  const fingerTap = async (x, y) => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await new Promise((r) => setTimeout(r, 60));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  const shown = async (name) => ((await ask({ cmd: 'ui', name })).elements || [])
    .find((x) => x.active);
  const tapOn = async (name, seconds = 30) => {
    const at = await settledCentre(shown, name, seconds);
    await fingerTap(at.x, at.y);
  };
  await p.goto(url);
  await waitFor('the game to start', async () => (await ask({ cmd: 'scene' })).ok, 60);
  return { page: p, cdp, look, ask, fingerTap, tapOn };
}

await check('on a phone the first tap starts the sound', async () => {
  // A browser of its own: one that has seen no tap on this site, as a phone opening it.
  const fresh = await launch({ asPhone: true });
  const ctx = await fresh.newContext(phone);
  const p = await phoneOnly(ctx, server.url);
  const sound = () => p.look('Module.SDL2 && Module.SDL2.audioContext ? ' +
    'Module.SDL2.audioContext.state : "none"');
  await waitFor('the sound device', async () => (await sound()) !== 'none', 20);
  expect(`the sound waits for a tap (${await sound()})`, (await sound()) === 'suspended');
  await p.tapOn('giveConsent');
  await waitFor(`the sound to start (${await sound()})`, async () => (await sound()) === 'running', 5);
  await fresh.close();
});

// A first visit on a phone: the consent form, the menu, a match by touch.
const visit = await browser.newContext(phone);
// What the page asks of the phone's vibrator.
await visit.addInitScript(() => {
  window.vibrations = [];
  navigator.vibrate = (ms) => { window.vibrations.push(ms); return true; };
});
const page = await visit.newPage();
const errors = [];
page.on('pageerror', (e) => errors.push(e.message));
let coldMs = 0;

await check('the page loads and draws its first frame', async () => {
  const start = Date.now();
  await page.goto(server.url);
  await started(page, 60);
  await waitFor('the first frame', async () => (await drive(page, { cmd: 'log' })).lines
    .some((l) => l.text.startsWith('First frame shown')), 30);
  coldMs = Date.now() - start;
});

await check('the page and its manifest agree, and an install sheet has its pictures', async () => {
  const manifest = await (await fetch(new URL('manifest.webmanifest', server.url))).json();
  const theme = await page.evaluate(() => document.querySelector('meta[name="theme-color"]').content);
  expect(`one theme colour (${theme}, ${manifest.theme_color})`, theme === manifest.theme_color);
  expect('the manifest names the app', typeof manifest.id === 'string' && manifest.id.length > 0);
  expect('a screenshot for a phone and one for a wide screen', manifest.screenshots.some((s) =>
    !s.form_factor) && manifest.screenshots.some((s) => s.form_factor === 'wide'));
  for (const shot of manifest.screenshots) {
    const bytes = Buffer.from(await (await fetch(new URL(shot.src, server.url))).arrayBuffer());
    const size = `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;  // the PNG's header
    expect(`${shot.src} is a picture of ${shot.sizes} (${size})`, size === shot.sizes);
  }
});

const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
  ? Module.SDL2.audioContext.state : 'none'));

await check('a tap on "Consent" answers the form and the menu is reached', async () => {
  // Browsers that hold sound back until a gesture hold it "suspended"; the first tap starts it.
  await tap(page, 'giveConsent', 30);
  await waitFor('the sound to start', async () => (await audio()) === 'running', 5);
  await reachMenu(page);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(shots, 'menu.png') });
});

await check("on a phone the name is typed with the phone's keyboard", async () => {
  await tap(page, 'OpenProfile');
  await tap(page, 'profilePanelNameInput');
  await waitFor('a text field of the page in focus', () => page.evaluate(() =>
    document.activeElement && document.activeElement.id === 'gameText'), 5);
  await page.keyboard.type('Ada Lovelace Byron');  // longer than the game's 16 letters
  const typed = async () => (await element(page, 'profilePanelNameInput')).text;
  await waitFor(`the name in the game's field (${await typed()})`,
    async () => (await typed()) === 'Ada Lovelace Byr', 5);
  await page.keyboard.press('Enter');
  await waitFor('the editing ended', () => page.evaluate(() =>
    document.activeElement === null || document.activeElement.id !== 'gameText'), 5);
  expect('the keys were not the game\'s too', (await typed()) === 'Ada Lovelace Byr');
  await page.screenshot({ path: path.join(shots, 'name.png') });
  await page.goBack();  // the panel closes, nothing paid
  await waitFor('the menu again', async () => !(await element(page, 'PriceDonePress')), 5);
});

await check('a finger flicks a disc, and a second finger does not break its drag', async () => {
  await tap(page, 'LoadTwoPlayersMode');
  await waitFor('the setup', async () => (await scene(page)) === 'Config-c#');
  await tap(page, 'ButtonStartGame');
  await waitFor('the match', async () => (await scene(page)) === 'Game-c#');
  await waitFor('side 1 to play', async () => {
    const s = await state(page);
    return s.playersTurn && s.canShoot && !s.shootHappened;
  }, 30);
  // The discs glide to their places first.
  let plan = await flickPlan(page);
  await waitFor('the discs at rest', async () => {
    await page.waitForTimeout(300);
    const now = await flickPlan(page);
    const still = Math.hypot(now.disc.x - plan.disc.x, now.disc.y - plan.disc.y) < 0.5;
    plan = now;
    return still;
  }, 10);
  await page.screenshot({ path: path.join(shots, 'match.png') });
  const { ball, disc } = plan;
  const len = Math.max(1, Math.hypot(ball.x - disc.x, ball.y - disc.y));
  const back = { x: (disc.x - ball.x) / len, y: (disc.y - ball.y) / len };
  const cdp = await visit.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const first = (k) => ({ id: 1, x: disc.x + back.x * 60 * k, y: disc.y + back.y * 60 * k });
  const other = { id: 2, x: 40, y: 40 };
  await touch('touchStart', [first(0)]);
  await page.waitForTimeout(100);
  for (let k = 1; k <= 20; k++) {
    await touch('touchMove', [first(k / 20)]);
    if (k === 8) await touch('touchStart', [first(k / 20), other]);
    if (k === 12) await touch('touchEnd', [first(k / 20)]);
    await page.waitForTimeout(30);
  }
  await touch('touchEnd', []);
  await waitFor('the flick', async () => (await state(page)).shootHappened, 5);
  const felt = await page.evaluate(() => window.vibrations);
  expect(`the flick reaches the phone's vibrator (${felt.join(', ')})`, felt.includes(40));
});

await check("the browser's back is the game's back key", async () => {
  await page.waitForTimeout(4000);
  await page.goBack();
  await waitFor('the pause', async () => (await state(page)).isPaused, 5);
  // Pausing shows an advert over the pause panel, which closes by its own button.
  const advert = await waitFor('an advert', async () => (await element(page, 'closeAdvert')), 5)
    .catch(() => undefined);
  if (advert) {
    await tap(page, 'closeAdvert', 15);
    await waitFor('the advert gone', async () => !(await element(page, 'closeAdvert')), 10);
  }
  await page.goBack();
  await waitFor('the match again', async () => !(await state(page)).isPaused, 5);
});

await check('a hidden tab pauses the match and quiets the sound', async () => {
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await waitFor('the quiet', async () => (await drive(page, { cmd: 'timescale' })).volume === 0, 5);
  expect('the match is paused', (await state(page)).isPaused);
  // Back on screen the match waits, paused, for the player, as on a phone.
  await setHidden(false);
  await page.waitForTimeout(1000);
  expect('the match waits for the player', (await state(page)).isPaused);
  await page.goBack();
  await waitFor('the sound', async () => (await drive(page, { cmd: 'timescale' })).volume > 0, 5);
});

await check('held upright, the match pauses and the sound goes, as in the background', async () => {
  await page.setViewportSize({ width: 412, height: 915 });
  await waitFor('the quiet', async () => (await drive(page, { cmd: 'timescale' })).volume === 0, 5);
  expect('the match is paused', (await state(page)).isPaused);
  expect('the page says to turn the phone', await page.evaluate(() =>
    getComputedStyle(document.getElementById('turn')).display !== 'none'));
  await page.screenshot({ path: path.join(shots, 'upright.png') });
  const clock = async () => (await element(page, 'TimeText')).text;
  const before = await clock();
  await page.waitForTimeout(1500);
  expect(`the clock stands (${before}, then ${await clock()})`, (await clock()) === before);
  await page.setViewportSize(phone.viewport);
  await page.waitForTimeout(1000);
  expect('on its side again, the match waits for the player', (await state(page)).isPaused);
  await page.goBack();
  await waitFor('the sound', async () => (await drive(page, { cmd: 'timescale' })).volume > 0, 5);
});

let cachedMs = 0;
await check('with the server stopped, the page plays again from its service worker', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor('every file kept', () => page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('tablefootball-'));
    if (names.length !== 1) return false;
    return (await (await caches.open(names[0])).keys()).length >= 9;
  }), 30);
  await server.close();
  const start = Date.now();
  await page.reload();
  await started(page, 30);
  await waitFor('the first frame', async () => (await drive(page, { cmd: 'log' })).lines
    .some((l) => l.text.startsWith('First frame shown')), 30);
  cachedMs = Date.now() - start;
  expect('the consent is remembered', (await element(page, 'giveConsent')) === undefined);
});
await check('the pictures the game made are kept apart from the saves', async () => {
  const keys = (name) => page.evaluate((db) => new Promise((done) => {
    const req = indexedDB.open(db);
    req.onsuccess = () => {
      if (!req.result.objectStoreNames.contains('FILE_DATA')) return done([]);
      const all = req.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').getAllKeys();
      all.onsuccess = () => done(all.result.map(String));
    };
  }), name);
  const saves = await keys('/libsdl');
  expect(`the saves' copy holds the saves (${saves.join(', ')})`,
    saves.some((k) => k.endsWith('prefs.sqlite')) && !saves.some((k) => k.includes('/cache')));
  await waitFor('the pictures kept', async () => (await keys('/cache')).length > 20, 10);
});
await check('"Quit" closes the game and the page offers it again', async () => {
  await reachMenu(page);
  await tap(page, 'QuiteGame', 30);
  await waitFor('the closed page', () => page.evaluate(() =>
    getComputedStyle(document.getElementById('closed')).display !== 'none'), 10);
});
await check('the page threw no errors', async () => expect(errors.join('; '), errors.length === 0));

// The driver on a page of its own: whole seeded matches, through its lines.
const replayServer = await serve(site);
// A page of `ctx` at the address's query (the command line), once its game has started.
async function drivenPage(ctx, query) {
  const p = await ctx.newPage();
  await p.goto(`${replayServer.url}?${query}`);
  await started(p, 60);
  return p;
}
async function replay(p, name) {
  const lines = fs.readFileSync(path.join(transcripts, `${name}.commands.jsonl`), 'utf8').split('\n')
    .filter(Boolean);
  const recorded = fs.readFileSync(path.join(transcripts, `${name}.jsonl`), 'utf8').split('\n');
  // The page runs the lines itself, so that they do not cross to the test one by one.
  return p.evaluate(({ lines, recorded }) => {
    let kept = 0;
    for (const line of lines) {
      const answer = Module.drive(line.slice(2));
      if (line[0] !== '+') continue;
      if (answer !== recorded[2 * kept + 1])
        return `line ${2 * kept + 2} differs:\n  recorded: ${recorded[2 * kept + 1].slice(0, 300)}\n  now:      ${answer.slice(0, 300)}`;
      kept++;
    }
    return '';
  }, { lines, recorded });
}

const seeds = { match: 21, crazy: 22, front: 23 };
for (const name of Object.keys(seeds)) {
  await check(`the ${name} transcript answers byte for byte as the desktop's`, async () => {
    const ctx = await browser.newContext({ viewport: { width: 640, height: 360 } });
    const p = await ctx.newPage();
    await p.goto(`${replayServer.url}?drive&seed=${seeds[name]}&prefs=`);
    await started(p, 60);
    const difference = await replay(p, name);
    await ctx.close();
    expect(difference, difference === '');
  });
}

// The desktop's logs of a seeded match of every mode play again here to every turn's digest;
// the single match's drawn on the page too (slower), its picture kept.
for (const file of fs.readdirSync(transcripts).filter((f) => f.endsWith('.tflog')).sort()) {
  await check(`the desktop's ${file} plays again to every turn's digest`, async () => {
    const ctx = await browser.newContext({ viewport: { width: 640, height: 360 } });
    const drawn = file === 'single.tflog';
    const p = await drivenPage(ctx, `drive${drawn ? '&window' : ''}&seed=5&prefs=`);
    if (drawn) {
      await drive(p, { cmd: 'step', seconds: 4 });
      await drive(p, { cmd: 'ads', action: 'consent' });
    }
    const log = fs.readFileSync(path.join(transcripts, file)).toString('base64');
    const started = await drive(p, { cmd: 'replay', log });
    expect(`the replay starts (${started.error})`, started.ok);
    let journal = {};
    for (let i = 0; i < 400 && !(journal.ended || journal.differingTurn); ++i) {
      await drive(p, { cmd: 'step', frames: 120 });
      journal = await drive(p, { cmd: 'journal' });
      if (drawn && i === 3) await p.screenshot({ path: path.join(shots, 'watching.png') });
    }
    await ctx.close();
    expect(`turn ${journal.differingTurn} differs: ${journal.difference}`, !journal.differingTurn);
    expect(`the replay ended (${JSON.stringify(journal).slice(0, 200)})`, journal.ended);
  });
}

await check('a whole match settled survives a reload', async () => {
  const ctx = await browser.newContext({ viewport: { width: 640, height: 360 } });
  const p = await drivenPage(ctx, `drive&seed=${seeds.crazy}`);
  // The seeded crazy match the desktop recorded, saved in IndexedDB this time: its settlement
  // counts the match played and keeps its log.
  const lines = fs.readFileSync(path.join(transcripts, 'crazy.commands.jsonl'), 'utf8').split('\n')
    .filter(Boolean);
  await p.evaluate((ls) => ls.forEach((l) => Module.drive(l.slice(2))), lines);
  expect('the match ended', (await state(p)).gameIsFinished);
  const coins = (await drive(p, { cmd: 'prefs_get', key: 'MatchLogsWritten' })).int;
  expect(`the match was recorded (${coins})`, coins > 0);
  await waitFor('the saves copied out', () => p.evaluate(() => !Module.savesCopying()), 10);
  await p.reload();
  await started(p, 60);
  const after = (await drive(p, { cmd: 'prefs_get', key: 'MatchLogsWritten' })).int;
  expect(`the record is kept (${after} after the reload, ${coins} before)`, after === coins);
  await ctx.close();
});

await check('a copy to IndexedDB that fails is reported, not taken for a save', async () => {
  const ctx = await browser.newContext({ viewport: { width: 640, height: 360 } });
  const p = await drivenPage(ctx, `drive&seed=3`);
  await p.evaluate(() => {
    Saves.store = (mode, done) => done(new Error('the quota is used up'));
  });
  await drive(p, { cmd: 'prefs_set', key: 'PlayerMoney', int: 7 });
  await waitFor('the error line', async () => (await drive(p, { cmd: 'log' })).lines.some((l) =>
    l.kind === 'error' && l.text.includes('cannot be copied to lasting storage')), 10);
  await ctx.close();
});

// Two tabs of the game on the same saves: the one opened last holds them, the older one says
// so and never writes over them, and brought back it reads them again.
await check('of two tabs on the same saves, the older never writes over the newer', async () => {
  const ctx = await browser.newContext({ viewport: { width: 640, height: 360 } });
  const open = async (seed) => {
    const p = await drivenPage(ctx, `drive&seed=${seed}`);
    await drive(p, { cmd: 'step', frames: 2 });
    return p;
  };
  const saved = async (p, key) => (await drive(p, { cmd: 'prefs_get', key })).int;
  const logged = async (p, text) => (await drive(p, { cmd: 'log' })).lines.some((l) => l.text.includes(text));
  const older = await open(5);
  await drive(older, { cmd: 'prefs_set', key: 'PlayerMoney', int: 100 });
  const newer = await open(6);
  expect('the newer reads what the older saved', (await saved(newer, 'PlayerMoney')) === 100);
  await waitFor('the older to hear of the newer', () => logged(older, 'The game is open elsewhere'), 10);
  await drive(older, { cmd: 'step', frames: 2 });
  const notice = await element(older, 'noticeText');
  expect(`the older says so (${notice && notice.text})`, notice && notice.text.startsWith('The game is open elsewhere'));
  const kept = await drive(older, { cmd: 'prefs_set', key: 'PlayerMoney', int: 999 });
  expect('the older keeps its change for the run', !kept.ok && kept.error === 'the game is open elsewhere');
  await drive(older, { cmd: 'prefs_set', key: 'PlayerFlag', int: 4 });
  await drive(newer, { cmd: 'prefs_set', key: 'PlayerMoney', int: 150 });
  await waitFor('the newer copied out', () => newer.evaluate(() => !Module.savesCopying()), 10);
  // Brought back, the older reads the saves again: the newer's coins, and its own flag.
  await drive(older, { cmd: 'app', event: 'focusgained' });
  await waitFor('the older brought back', () => logged(older, 'The game is brought back'), 10);
  expect('the older reads the newer coins', (await saved(older, 'PlayerMoney')) === 150);
  expect('the older keeps its own flag', (await saved(older, 'PlayerFlag')) === 4);
  await waitFor('the newer to hear of it', () => logged(newer, 'The game is open elsewhere'), 10);
  await drive(newer, { cmd: 'prefs_set', key: 'PlayerMoney', int: 7 });
  await waitFor('the older copied out', () => older.evaluate(() => !Module.savesCopying()), 10);
  await newer.close();
  await older.close();
  const after = await open(7);
  expect('the saves are the holder\'s', (await saved(after, 'PlayerMoney')) === 150 &&
    (await saved(after, 'PlayerFlag')) === 4);
  await ctx.close();
});

await check('a change is kept when the tab is closed at once', async () => {
  const ctx = await browser.newContext({ viewport: { width: 640, height: 360 } });
  let p = await drivenPage(ctx, `drive&seed=8`);
  await drive(p, { cmd: 'prefs_set', key: 'PlayerMoney', int: 321 });
  await p.close();
  p = await drivenPage(ctx, 'drive&seed=8');
  const after = (await drive(p, { cmd: 'prefs_get', key: 'PlayerMoney' })).int;
  expect(`the change is there (${after})`, after === 321);
  await ctx.close();
});

// A disk whose quota is used up aborts IndexedDB's writes, whole and with no error event on
// the requests (as Chromium does; its quota override is not held to here, so the page's
// writes are made to abort so): the copy is a failed one, said on the notice and tried
// again; the copy saved before stays as it was, and once there is room the session's coins
// reach it.
// The saves' copy in IndexedDB as it stands: each file's bytes, joined.
const savesCopy = (p) => p.evaluate(() => new Promise((done) => {
  const req = indexedDB.open('/libsdl');
  req.onsuccess = () => {
    const all = req.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').getAll();
    all.onsuccess = () => done(all.result.filter((e) => e.contents)
      .map((e) => Array.from(e.contents).join(',')).join('|'));
  };
}));

await check('a full disk is said, keeps the last saves and is tried again', async () => {
  const ctx = await browser.newContext({ viewport: { width: 640, height: 360 } });
  const fullDisk = () => {
    const put = IDBObjectStore.prototype.put;
    window.diskFull = true;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      const tx = this.transaction;
      // As the disk does: the request goes through, then the whole transaction fails.
      if (window.diskFull) request.addEventListener('success', () => { try { tx.abort(); } catch (e) {} });
      return request;
    };
  };
  let p = await drivenPage(ctx, 'drive&seed=9');
  const logged = async (text) => (await drive(p, { cmd: 'log' })).lines.some((l) => l.text.includes(text));
  await drive(p, { cmd: 'load', scene: 'Menu-c#' });
  await drive(p, { cmd: 'prefs_set', key: 'PlayerMoney', int: 500 });
  await waitFor('the saves copied out', () => p.evaluate(() => !Module.savesCopying()), 10);
  const before = await savesCopy(p);
  await p.evaluate(fullDisk);
  await drive(p, { cmd: 'prefs_set', key: 'PlayerMoney', int: 700 });
  await waitFor('the failed copy said', () => logged('cannot be copied to lasting storage'), 10);
  expect('no copy hangs', await p.evaluate(() => !Module.savesCopying()));
  await drive(p, { cmd: 'step', seconds: 3 });
  const notice = await element(p, 'noticeText');
  expect(`the notice says so (${notice && notice.text})`, notice && notice.text.includes('cannot be saved'));
  const copy = await savesCopy(p);
  expect('the failed copy left the last one as it was', copy === before);
  // Room again: the game, trying every few seconds, saves the session's coins.
  await p.evaluate(() => { window.diskFull = false; });
  await waitFor('the copy again', () => logged('is copied to lasting storage again'), 15);
  await p.close();
  // Opened on a full disk, where even its mark cannot be written: the saves all the same.
  p = await ctx.newPage();
  await p.addInitScript(fullDisk);
  await p.goto(`${replayServer.url}?drive&seed=11`);
  await started(p, 60);
  const after = (await drive(p, { cmd: 'prefs_get', key: 'PlayerMoney' })).int;
  expect(`the session's coins are kept (${after})`, after === 700);
  await ctx.close();
});

await check('a whole match is played to its result with touches', async () => {
  const ctx = await browser.newContext({ viewport: { width: 640, height: 360 } });
  const p = await drivenPage(ctx, `drive&seed=7&prefs=`);
  const result = await p.evaluate(() => {
    const send = (c) => JSON.parse(Module.drive(JSON.stringify(c)));
    send({ cmd: 'load', scene: 'Game-c#' });
    send({ cmd: 'step', frames: 70 });
    let flicks = 0;
    for (let poll = 0; poll < 20000; poll++) {
      const s = send({ cmd: 'state' }).state;
      if (s.gameIsFinished) return { flicks, finished: true };
      if (s.playersTurn && s.canShoot && !s.shootHappened && !s.goalHappened) {
        const at = (tag) => send({ cmd: 'objects', tag, space: 'screen' }).objects.filter((o) => o.active);
        const [ball] = at('ball');
        const [bx, by] = ball.position;
        let best;
        for (const u of at('Player')) {
          const [ux, uy] = u.position;
          const d = Math.hypot(ux - bx, uy - by) + (ux < bx ? 0 : 10000);
          if (!best || d < best.d) best = { ux, uy, d };
        }
        const len = Math.max(1, Math.hypot(bx - best.ux, by - best.uy));
        const finger = (action, k) => send({ cmd: 'touch', finger: 0, action, space: 'screen',
          x: best.ux - (bx - best.ux) / len * 120 * k, y: best.uy - (by - best.uy) / len * 120 * k });
        finger('down', 0);
        send({ cmd: 'step', frames: 1 });
        for (let k = 1; k <= 6; k++) {
          finger('move', k / 6);
          send({ cmd: 'step', frames: 1 });
        }
        finger('up', 1);
        flicks++;
      }
      send({ cmd: 'step', frames: 6 });
    }
    return { flicks, finished: false };
  });
  await ctx.close();
  expect(`the match ended (${result.flicks} flicks)`, result.finished && result.flicks > 0);
});

// A new build on a host that says nothing of caching: its worker fetches every file afresh,
// and a page of the old build offers to restart into the new one.
await check('a new build is fetched afresh and offered to a page of the old one', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tf-update-'));
  fs.cpSync(site, folder, { recursive: true });
  const host = await serve(folder, 0, { lastModifiedOnly: true });
  const ctx = await browser.newContext(phone);
  const p = await ctx.newPage();
  await p.goto(host.url);
  await started(p, 60);
  await waitFor('the worker in charge', () => p.evaluate(() => !!navigator.serviceWorker.controller), 30);
  const page = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
  fs.writeFileSync(path.join(folder, 'index.html'),
    page.replace('<head>', '<head>\n  <meta name="build" content="next">'));
  const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
  fs.writeFileSync(path.join(folder, 'sw.js'), worker.replace(/const BUILD = '[^']*'/, "const BUILD = 'next'"));
  await p.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await waitFor('the offer', () => p.evaluate(() =>
    getComputedStyle(document.getElementById('update')).display !== 'none'), 30);
  await p.screenshot({ path: path.join(shots, 'update.png') });
  await Promise.all([p.waitForEvent('load'), p.tap('#restartUpdate')]);
  await started(p, 60);
  expect('the new build is the one shown', await p.evaluate(() =>
    !!document.querySelector('meta[name="build"][content="next"]')));
  await ctx.close();
  await host.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

await replayServer.close();
await browser.close();
console.log(`cold load to the first frame: ${coldMs} ms; from the service worker: ${cachedMs} ms`);
console.log(failures() === 0 ? 'all browser checks passed' : `${failures()} browser checks failed`);
process.exit(failures() === 0 ? 0 : 1);
