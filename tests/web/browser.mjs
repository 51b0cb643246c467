// The browser test of the web version: the built page (build-web/) served by python3's static
// server, as ./play --web serves it (serve.py, which can also answer a path with a fault), and
// played in one headless browser engine, by mouse and by touch, through the test hook
// window.matchfix. Any console error, page error, failed request or request beyond the page's own
// files fails the case it happens in, unless the case brought it on and takes it (takeProblems).
//
// usage: node browser.mjs SITE_DIR [--engine chromium|firefox]
//   MATCHFIX_WEB_ENGINE=NAME: the engine, as --engine gives it (chromium unless told)
//   MATCHFIX_WEB_CASE=TEXT: only the cases whose name holds TEXT
// The engines (engines.mjs): Chromium through playwright-core, the one on PATH (chromium,
// chromium-browser) or $MATCHFIX_CHROMIUM; Firefox through puppeteer-core over WebDriver BiDi, the
// one on PATH (firefox-esr, firefox) or $MATCHFIX_FIREFOX. Every case runs in both; a step that an
// engine cannot do is left out with a line "  skipped in ENGINE: what (why)", the rest of the
// case still runs.
// Exit status: 0 passed, 1 failed, 77 skipped (no such browser, or not its npm module).
import { spawn, spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { ENGINES, launch } from './engines.mjs';
import { decodePng } from './png.mjs';

const SKIP = 77;
const HERE = path.dirname(new URL(import.meta.url).pathname);
const BAR = [0x1e, 0x17, 0x12];  // the letterbox bars

// ---- set-up --------------------------------------------------------------------------------

// The engine the cases run in (engines.mjs), launched by main(). A case asks it for what not
// every engine does: engine.can('touch cancel') before such a step, `await engine.throttle(page,
// 4)` (false, and said, where the processor cannot be slowed) before figures that need it.
let engine = null;

// A copy of the site's files (those the service worker keeps, and the worker), so that the
// update case can change a build without touching build-web/.
function copySite(site) {
  const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const files = [...worker.match(/var FILES = \[(.*)\];/)[1].matchAll(/'([^']+)'/g)].map((m) => m[1]);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'matchfix-web-'));
  for (const file of [...files.filter((f) => f !== './'), 'sw.js']) {
    fs.mkdirSync(path.dirname(path.join(dir, file)), { recursive: true });
    fs.copyFileSync(path.join(site, file), path.join(dir, file));
  }
  return dir;
}

// python3's static server (serve.py: http.server's own, with faults) on a free port of the loopback
// interface, with every request that reaches it taken from its log on stderr ('... "GET /sw.js
// HTTP/1.1" 200 -'): path (its query dropped) and status. fault(path, kind) has the server answer
// `path` ('/matchfix.wasm') with a fault from now on (kind 'missing', 'truncated' or 'portal', as
// serve.py has them), or as its file again (kind null).
function serve(dir) {
  const faultFile = `${dir}.faults.json`;
  const faults = {};
  const fault = (at, kind) => {
    if (kind) faults[at] = kind;
    else delete faults[at];
    fs.writeFileSync(faultFile, JSON.stringify(faults));
  };
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', path.join(HERE, 'serve.py'), dir, faultFile],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    const requests = [];
    let out = '', log = '';
    server.stderr.on('data', (chunk) => {
      log += chunk;
      const lines = log.split('\n');
      log = lines.pop();
      for (const line of lines) {
        const m = line.match(/"([A-Z]+) (\S+) HTTP\/[\d.]+" (\d{3})/);
        if (m) requests.push({ method: m[1], path: m[2].split('?')[0], status: Number(m[3]) });
      }
    });
    const timer = setTimeout(() => reject(new Error('the static server did not start: ' + out)), 10000);
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const port = out.match(/port (\d+)/);
      if (port) {
        clearTimeout(timer);
        resolve({ server, origin: `http://127.0.0.1:${port[1]}`, requests, fault });
      }
    });
    server.on('exit', (code) => {
      fs.rmSync(faultFile, { force: true });
      reject(new Error(`the static server exited (${code}): ${out}`));
    });
  });
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// ---- checks --------------------------------------------------------------------------------

class Failure extends Error {}
function check(condition, message) {
  if (!condition) throw new Failure(message);
}
function near(a, b, tolerance = 0.01) {
  return Math.abs(a - b) <= tolerance;
}

// Everything that must not happen on a page, collected for the case to report.
function watch(page, origin, problems) {
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`failed request: ${r.url()} (${r.failure()?.errorText})`));
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`request answered ${r.status()}: ${r.url()}`);
  });
  page.on('request', (r) => {
    if (!r.url().startsWith(origin + '/')) problems.push(`request beyond the page's own files: ${r.url()}`);
  });
}

// ---- the page through its hook ---------------------------------------------------------------

async function open(page, url) {
  await page.goto(url);
  await drawn(page, 'the page');
}
async function drawn(page, what) {
  try {
    await page.waitForFunction(() => 'matchfix' in window, null, { timeout: 15000 });
  } catch {
    throw new Failure(`${what} drew no frame (no window.matchfix)`);
  }
}

const state = (page) => page.evaluate(() => window.matchfix.state());

async function waitForState(page, pattern, what) {
  try {
    await page.waitForFunction((source) => new RegExp(source).test(window.matchfix.state()), pattern.source,
      { polling: 'raf', timeout: 10000 });
  } catch {
    throw new Failure(`${what}: the state stayed "${await state(page)}"`);
  }
}

async function position(page, name) {
  const line = await page.evaluate((n) => window.matchfix.pos(n), name);
  check(line !== '', `no live instance ${name}`);
  const [, x, y] = line.split(' ').map(Number);
  return { x, y };
}

// Asks the page `question` (which may be async) until it answers true, for up to 15 s; then
// fails saying `what` (a text, or a function that finds one).
async function until(page, question, arg, what, patience = 15000) {
  const deadline = Date.now() + patience;
  while (!(await page.evaluate(question, arg).catch(() => false))) {
    if (Date.now() > deadline) throw new Failure(typeof what === 'function' ? await what() : what);
    await page.waitForTimeout(50);
  }
}

// Until the service worker controls the page.
const workerTakes = (page) => until(page, async () => {
  await navigator.serviceWorker.ready;
  return navigator.serviceWorker.controller !== null;
}, null, 'no service worker took the page');

const toClient = (page, p) => page.evaluate(([x, y]) => window.matchfix.stageToClient(x, y), [p.x, p.y]);
const frames = (page) => page.evaluate(() => window.matchfix.frames());
const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));

async function clickOn(page, name) {
  const at = await toClient(page, await position(page, name));
  await page.mouse.click(at.x, at.y);
}

// Every label the game enters, from now on, as the page's animation frames see them.
async function logLabels(page) {
  await page.evaluate(() => {
    window.labelsSeen = [];
    const look = () => {
      const label = window.matchfix.state().split(' ')[4];
      if (label !== '-' && window.labelsSeen[window.labelsSeen.length - 1] !== label) window.labelsSeen.push(label);
      requestAnimationFrame(look);
    };
    look();
  });
}
const labelsSeen = (page) => page.evaluate(() => window.labelsSeen);

const SLOW_FRAME_MS = 25;  // an animation frame interval longer than this is a frame a phone missed

// The animation frames of the page and the frames the game drew, from start to stop, with the
// main thread's time in scripts and in all its tasks meanwhile (the browser's own counters, where
// the engine has them).
async function startFrameLog(page) {
  const counters = await engine.counters(page);
  await page.evaluate(() => {
    window.frameLog = { times: [], drawnAtStart: window.matchfix.frames(), on: true };
    const tick = (t) => {
      if (!window.frameLog.on) return;
      window.frameLog.times.push(t);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  return { counters, start: await counters?.read() };
}
async function stopFrameLog(page, log, what) {
  const end = await log.counters?.read();
  const seen = await page.evaluate(() => {
    window.frameLog.on = false;
    return { times: window.frameLog.times, drawn: window.matchfix.frames() - window.frameLog.drawnAtStart };
  });
  const gaps = seen.times.slice(1).map((t, i) => t - seen.times[i]);
  const sorted = [...gaps].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)] || 0;
  const late = gaps.filter((g) => g > median * 1.5).length;
  const slow = gaps.filter((g) => g > SLOW_FRAME_MS).length;
  const mean = gaps.reduce((a, b) => a + b, 0) / (gaps.length || 1);
  const per = (ms) => (seen.drawn ? ms / seen.drawn : 0).toFixed(2);
  console.log(`  ${what}: ${seen.times.length} animation frames, ${seen.drawn} drawn; ` +
    `frame time mean ${mean.toFixed(1)} ms, median ${median.toFixed(1)} ms, max ` +
    `${Math.max(0, ...gaps).toFixed(1)} ms, ${late} over 1.5 x the median, ${slow} over ${SLOW_FRAME_MS} ms` +
    (end ? '; main thread per drawn frame: ' +
      `${per(end.script - log.start.script)} ms in scripts, ${per(end.tasks - log.start.tasks)} ms in all tasks` : ''));
  return { slow };
}

// matche1_6 dragged by mouse from where it stands to easy 1's first snap, in four moves.
async function mouseDragToFirstSnap(page) {
  const from = await toClient(page, await position(page, 'matche1_6'));
  const to = await toClient(page, { x: 165, y: 390 });
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
}

// The success sequence of easy 1's first rule: it starts within one pass and holds on its stop frame.
async function expectSolvedEasy1(page) {
  await waitForState(page, /^frame 35 held .* screen matche1 /, 'the success sequence 6+3 did not hold');
  const labels = await labelsSeen(page);
  check(labels.includes('6+3') && !labels.includes('5+3'), `labels entered: ${labels.join(' ')}`);
}

// A screenshot, and the device pixel of a client point on it.
async function screenshot(page) {
  const image = decodePng(await page.screenshot());
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  image.client = (p) => image.at(p.x * ratio, p.y * ratio);
  return image;
}
const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

// ---- touch, as the engine sends it (engines.mjs) -------------------------------------------

// { send(type, points) }: touchStart, touchMove, touchEnd or touchCancel, with every finger that
// is down after it ({ x, y, id }, client points).
const touch = (page) => engine.touch(page);

// A finger from `from` to `to` (client points) in `steps` moves. The browser delivers touch
// moves with the animation frames, and the engine answers once a move is delivered: one a frame.
async function fingerPath(finger, from, to, steps, during = async () => {}) {
  for (let i = 1; i <= steps; ++i) {
    const at = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps };
    await finger.send('touchMove', [at]);
    await during(i, at);
  }
}

// ---- the cases -----------------------------------------------------------------------------

const cases = [];
const test = (name, options, body) => cases.push({ name, options, body });

test('mouse: load, the hand cursor, Easy, a drag to the first snap (out of the window and back), the success holds',
  { viewport: { width: 1400, height: 800 } }, async (page, origin) => {
    const started = Date.now();
    let first = await engine.firstFrame(page, origin + '/');
    console.log(`  firstFrame: ${first.toFixed(0)} ms from navigation (at most 200 ms), ` +
      `hook after ${Date.now() - started} ms of wall time`);
    check(typeof first === 'number' && first > 0, 'firstFrame is not a time');
    if (first > 200) {
      // Once more, a first visit again (a fresh context: nothing cached, no worker), and the better
      // of the two counts: another program on this shared machine can slow one load, while a
      // first frame slow in itself is slow in both.
      const fresh = await engine.newPage({ viewport: { width: 1400, height: 800 } });
      try {
        const again = await engine.firstFrame(fresh.page, origin + '/');
        console.log(`  firstFrame over 200 ms; a first visit again: ${again.toFixed(0)} ms`);
        first = Math.min(first, again);
      } finally {
        await fresh.context.close();
      }
    }
    check(first <= 200, `the first frame took ${first.toFixed(0)} ms`);
    check(await page.title() === 'Matchfix', 'the page has no title');
    check(/^frame \d+ playing label \S+ screen menu overlay hidden exited no banners \d+$/.test(await state(page)),
      `state at start: ${await state(page)}`);
    const backing = await page.evaluate(() => [document.getElementById('stage').width, document.getElementById('stage').height]);
    check(backing[0] === 1400 && backing[1] === 800, `backing store ${backing}`);

    // The hook is read-only and asking it changes nothing.
    const hookKept = await page.evaluate(() => {
      const hook = window.matchfix;
      try { window.matchfix = null; } catch { /* strict code would throw; the page's is not */ }
      try { hook.state = () => 'x'; } catch { /* frozen */ }
      return window.matchfix === hook && hook.state() !== 'x' && Object.isFrozen(hook);
    });
    check(hookKept, 'window.matchfix can be changed');
    check(await page.evaluate(() => window.matchfix.pos('nobody')) === '', 'pos of no instance is not ""');
    check(await page.evaluate(() => window.matchfix.pos('easy\u0000x')) === '', 'pos reads past a NUL');

    // The hand cursor over a button, the arrow elsewhere.
    const cursor = () => page.evaluate(() => getComputedStyle(document.getElementById('stage')).cursor);
    const easy = await toClient(page, await position(page, 'easy'));
    await page.mouse.move(easy.x, easy.y);
    check(await cursor() === 'pointer', 'no hand over the Easy button');
    const empty = await toClient(page, { x: 100, y: 650 });
    await page.mouse.move(empty.x, empty.y);
    check(await cursor() === 'auto', 'the hand stays away from the buttons');

    await clickOn(page, 'easy');
    await waitForState(page, / screen matche1 /, 'Easy did not open easy 1');
    await logLabels(page);
    const before = await screenshot(page);

    // matche1_6 from its home to its first snap, by way of a point outside the window.
    const home = await position(page, 'matche1_6');
    check(home.x === 570 && home.y === 225, `matche1_6 starts at ${home.x} ${home.y}`);
    const from = await toClient(page, home);
    const to = await toClient(page, { x: 165, y: 390 });
    await page.mouse.move(from.x, from.y);
    const mouseLog = await startFrameLog(page);
    await page.mouse.down();
    if (engine.can('pointer beyond the window')) {
      await page.mouse.move(-30, from.y, { steps: 6 });
      const outside = await position(page, 'matche1_6');
      check(outside.x < 0, `the drag stopped at the window's edge (${outside.x} ${outside.y})`);
    }
    await page.mouse.move(to.x, to.y, { steps: 8 });
    await page.mouse.up();
    await stopFrameLog(page, mouseLog, 'drag by mouse');
    check(await page.evaluate(() => window.matchfix.pos('matche1_6')) === 'matche1_6 165 390', 'not captured at the snap');
    await expectSolvedEasy1(page);

    // What the screen shows: the match left its home for the snap, the bars are the bars.
    const after = await screenshot(page);
    check(!same(before.client(from), after.client(from)), 'the screen still shows a match at its home');
    check(!same(before.client(to), after.client(to)), 'the screen shows no match at the snap');
    check(same(after.client({ x: 700, y: 3 }), BAR), `the bar above the stage is ${after.client({ x: 700, y: 3 })}`);
    check(!same(after.client(await toClient(page, { x: 660, y: 360 })), BAR), 'the stage is not drawn');

    // Held, with nothing moving: nothing is drawn.
    const drawn = await frames(page);
    await page.waitForTimeout(400);
    check(await frames(page) === drawn, 'frames drawn while nothing changed');

    // A resize lays the stage out again and redraws it.
    await page.setViewportSize({ width: 1000, height: 700 });
    await page.waitForFunction((n) => window.matchfix.frames() > n, drawn);
    const corner = await toClient(page, { x: 0, y: 0 });
    const expectedTop = (700 - 720 * (1000 / 1320)) / 2;
    check(near(corner.x, 0) && near(corner.y, expectedTop), `stage origin at ${corner.x} ${corner.y} after a resize`);
    check(await page.evaluate(() => document.getElementById('stage').width) === 1000, 'backing store not resized');
  });

// The page redraws only what changed: after every frame of a drag, the snap and the success
// sequence, and after a turn to portrait (the hint in the bar), the canvas holds what a full
// redraw from nothing draws, at a pixel ratio that puts the stage on fractions of a pixel.
test('partial redraws: each drag frame, the success sequence and a new layout show what a full redraw shows',
  { viewport: { width: 1111, height: 707 }, deviceScaleFactor: 1.5 }, async (page, origin) => {
    await open(page, origin + '/');
    const differs = async (what) => {
      // Two animation frames: the game's frame after the input has drawn.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const n = await page.evaluate(() => window.matchfix.differsFromFullRedraw());
      check(n === 0, `${what}: ${n} pixels differ from a full redraw`);
    };
    await differs('the main menu');
    await clickOn(page, 'easy');
    await waitForState(page, / screen matche1 /, 'Easy did not open easy 1');
    await differs('easy 1 entered');
    await logLabels(page);
    const drawnBefore = await frames(page);
    const from = await toClient(page, await position(page, 'matche1_6'));
    const to = await toClient(page, { x: 165, y: 390 });
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let i = 1; i <= 6; ++i) {
      await page.mouse.move(from.x + ((to.x - from.x) * i) / 6, from.y + ((to.y - from.y) * i) / 6 + (i % 2) * 7.3);
      await differs(`drag step ${i}`);
    }
    check(await frames(page) > drawnBefore, 'the drag drew no frame');
    await page.mouse.up();
    await expectSolvedEasy1(page);
    await differs('the success sequence held');
    await page.setViewportSize({ width: 500, height: 800 });
    await page.waitForFunction(() => document.getElementById('stage').width === 750);
    await differs('portrait, with the hint');
  });

// What assistive technology reads: the canvas's label, and a polite live region that says each
// screen's name, a level's equation as it is entered and "Solved" with the solved equation; the
// word about WebAssembly only where it is missing.
test('a screen reader: the canvas labelled, the live region says the screen, the level and the solve',
  { viewport: { width: 1320, height: 720 } }, async (page, origin) => {
    await open(page, origin + '/');
    const page_ = await page.evaluate(() => {
      const said = document.getElementById('said');
      return {
        label: document.getElementById('stage').getAttribute('aria-label'),
        live: said && said.getAttribute('aria-live'),
        missingShown: !document.getElementById('missing').hidden,
        canvasText: document.getElementById('stage').textContent,
      };
    });
    check(/Matchfix/.test(page_.label || ''), `the canvas's label is ${page_.label}`);
    check(page_.live === 'polite', `the live region is ${page_.live}`);
    check(!page_.missingShown && page_.canvasText === '', 'the word about WebAssembly shows while the game runs');
    const said = () => page.evaluate(() => document.getElementById('said').textContent);
    const hears = (text, what) => until(page, (t) => document.getElementById('said').textContent === t, text,
      async () => `${what}: the live region says "${await said()}", not "${text}"`);
    await hears('Main menu', 'at start');
    await clickOn(page, 'easy');
    await hears('Easy 1: 5 + 9 = 9', 'easy 1 entered');
    await mouseDragToFirstSnap(page);
    await hears('Solved: 6 + 3 = 9', 'easy 1 solved');
    // The level's loops say nothing more; the next level says its own equation.
    await page.waitForTimeout(300);
    check(await said() === 'Solved: 6 + 3 = 9', `held on the solve, the live region says "${await said()}"`);
    await clickOn(page, 'next_easy1');
    await until(page, () => /^Easy 2: /.test(document.getElementById('said').textContent), null,
      async () => `easy 2 entered: the live region says "${await said()}"`);
  });

test('mouse: Next and Previous walk the easy levels and back to the menu', { viewport: { width: 1320, height: 720 } },
  async (page, origin) => {
    await open(page, origin + '/');
    await clickOn(page, 'easy');
    await waitForState(page, / screen matche1 /, 'Easy did not open easy 1');
    const walk = [['next_easy1', 'matche2'], ['next_easy2', 'matche_easy3'], ['next_easy3', 'matche_easy4'],
      ['prev_easy4', 'matche_easy3'], ['prev_easy3', 'matche2'], ['prev_easy2', 'matche1'], ['prev_easy1', 'menu']];
    for (const [button, screen] of walk) {
      await clickOn(page, button);
      await waitForState(page, new RegExp(` screen ${screen} `), `${button} did not lead to ${screen}`);
    }
  });

// Presses `key` as the keyboard sends it (the device keys only where the engine can: ask
// engine.can('device keys')), and tells whether the page cancelled its default action: a
// listener on the window sees the event after the game's, on the document, has handled it.
// `send` presses it: the engine's own key table unless told (page.keyboard for the usual keys).
async function pressKey(page, key, send = (k) => engine.key(page, k)) {
  await page.evaluate(() => {
    window.__cancelled = null;
    window.addEventListener('keydown', (e) => { window.__cancelled = e.defaultPrevented; }, { once: true });
  });
  await send(key);
  return page.evaluate(() => window.__cancelled);
}

// Keyboard play alone, as the page takes its keys: the first Tab shows the focus (on Easy) and
// keeps the browser from moving it off the page, Enter enters easy 1, five Tabs go through the
// 5's pieces from the left to matche1_6 (the 9's upper-left), Enter picks it up, three Lefts and a
// Down carry it to the first snap and Enter lets it go there. The canvas shows what a full redraw
// shows, ring and all; a letter keeps its default.
test('keys: Tab, Enter and the arrows alone solve easy 1, the ring drawn as a full redraw draws it',
  { viewport: { width: 1320, height: 720 } }, async (page, origin) => {
    await open(page, origin + '/');
    const press = (key) => pressKey(page, key, (k) => page.keyboard.press(k));
    const differs = async (what) => {
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const n = await page.evaluate(() => window.matchfix.differsFromFullRedraw());
      check(n === 0, `${what}: ${n} pixels differ from a full redraw`);
    };
    check(await press('Tab') === true, 'Tab kept the browser\'s default');
    await differs('the ring on Easy');
    check(await press('Enter') === true, 'Enter kept the browser\'s default');
    await waitForState(page, / screen matche1 /, 'Enter on Easy did not open easy 1');
    await logLabels(page);
    for (const key of ['Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Enter', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowDown'])
      check(await press(key) === true, `${key} kept the browser's default`);
    check(await page.evaluate(() => window.matchfix.pos('matche1_6')) === 'matche1_6 165 390',
      `matche1_6 carried to ${await page.evaluate(() => window.matchfix.pos('matche1_6'))}, not to the snap`);
    await differs('matche1_6 held on the snap');
    await press('Enter');
    await expectSolvedEasy1(page);
    await differs('the success sequence held, the ring on matche1_6');
    check(await press('a') === false, 'a letter lost its default action');
  });

// Keyboard play on an ARM device, which the phone menu's Exit ends: with the menu shown the first
// Tab shows the focus on Exit (the panel covers Easy and Medium), Enter ends the game, and Enter
// on "Tap to play again" starts a new one, as a tap does.
test('keys on an ARM device: Exit in the phone menu by Tab and Enter, and Enter plays again',
  { viewport: { width: 1320, height: 720 },
    userAgent: 'Mozilla/5.0 (X11; Linux aarch64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36' },
  async (page, origin) => {
    await open(page, origin + '/');
    if (!engine.can('device keys')) return;
    await pressKey(page, 'ContextMenu');
    await waitForState(page, / overlay shown /, 'the menu key showed no phone menu');
    const press = (key) => pressKey(page, key, (k) => page.keyboard.press(k));
    await press('Tab');
    check(await press('Enter') === true, 'Enter kept the browser\'s default');
    await waitForState(page, / exited yes /, 'Enter on Exit did not end the game');
    check(await press('Enter') === true, 'Enter on the exit page kept the browser\'s default');
    await waitForState(page, /^frame \d+ playing label \S+ screen menu overlay hidden exited no /, 'Enter did not play again');
  });

// The page as the platform sends it to the background.
const hide = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { value: h, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('a desktop browser is no ARM device: the device keys keep their default, the page hidden ends nothing',
  { viewport: { width: 1320, height: 720 } }, async (page, origin) => {
    await open(page, origin + '/');
    for (const key of engine.can('device keys') ? ['ContextMenu', 'BrowserSearch', 'a'] : ['a'])
      check(await pressKey(page, key) === false, `${key} lost its default action`);
    await hide(page, true);
    await hide(page, false);
    await page.waitForTimeout(200);
    check(/ screen menu overlay hidden exited no /.test(await state(page)), `after the keys and a hidden page: ${await state(page)}`);
  });

test('a desktop browser on an ARM processor: the menu key shows the phone menu, a hidden tab ends nothing',
  { viewport: { width: 1320, height: 720 },
    userAgent: 'Mozilla/5.0 (X11; Linux aarch64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36' },
  async (page, origin) => {
    await open(page, origin + '/');
    if (engine.can('device keys')) {
      check(await pressKey(page, 'ContextMenu') === true, 'the menu key kept its default: not read as ARM');
      await waitForState(page, / overlay shown /, 'the menu key showed no phone menu');
      await pressKey(page, 'ContextMenu');
      await waitForState(page, / overlay hidden /, 'the menu key again left the phone menu');
    }
    await clickOn(page, 'easy');
    await waitForState(page, / screen matche1 /, 'Easy did not open easy 1');
    await hide(page, true);
    await page.waitForTimeout(200);
    await hide(page, false);
    await page.waitForTimeout(200);
    check(/ screen matche1 overlay hidden exited no /.test(await state(page)), `after a hidden tab: ${await state(page)}`);
  });

test('an ARM phone: the menu key shows and hides the phone menu, back and search do nothing, the page hidden ends ' +
  'the game, a tap plays again from the main menu',
  { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36' },
  async (page, origin) => {
    await open(page, origin + '/');
    const overlay = async (shown, what) => waitForState(page, new RegExp(` overlay ${shown ? 'shown' : 'hidden'} `), what);
    if (engine.can('device keys')) {
      check(await pressKey(page, 'ContextMenu') === true, 'the menu key kept its default');
      await overlay(true, 'the menu key showed no phone menu');
      await pressKey(page, 'ContextMenu');
      await overlay(false, 'the menu key again left the phone menu');
      await pressKey(page, 'ContextMenu');
      await overlay(true, 'a third press showed no phone menu');
      for (const key of ['BrowserBack', 'BrowserSearch'])
        check(await pressKey(page, key) === true, `${key} kept its default`);
      check(await pressKey(page, 'a') === false, 'another key lost its default');
      check(/ screen menu overlay shown exited no /.test(await state(page)), `back and search did something: ${await state(page)}`);
      await pressKey(page, 'ContextMenu');
      await overlay(false, 'the phone menu stayed');
    } else {
      check(await pressKey(page, 'a') === false, 'a key lost its default');
    }

    await clickOn(page, 'easy');
    await waitForState(page, / screen matche1 /, 'Easy did not open easy 1');
    await hide(page, true);
    await waitForState(page, / exited yes /, 'the hidden page did not end the game');
    await hide(page, false);
    const shot = await screenshot(page);
    const middle = await toClient(page, { x: 660, y: 360 });
    check(same(shot.client(await toClient(page, { x: 300, y: 200 })), BAR), 'the game still shows after its exit');
    let text = 0;
    for (let x = middle.x - 150; x < middle.x + 150; x += 2) if (!same(shot.client({ x, y: middle.y - 5 }), BAR)) ++text;
    check(text > 5, 'no "Tap to play again" on the page');
    const drawnThen = await frames(page);
    await page.waitForTimeout(200);
    check(await frames(page) === drawnThen, 'the page keeps drawing after the exit');

    await page.touchscreen.tap(middle.x, middle.y);
    await waitForState(page, /^frame \d+ playing label \S+ screen menu overlay hidden exited no /, 'a tap did not play again');
    await clickOn(page, 'easy');
    await waitForState(page, / screen matche1 /, 'the new game does not play');
  });

// Counts the cues the page starts through Web Audio (before any script of the page runs).
async function countCues(page) {
  await page.addInitScript(() => {
    window.cuesStarted = 0;
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      window.cuesStarted += 1;
      return start.apply(this, args);
    };
  });
}

test('sound: Web Audio starts on the first press and plays the cues; none with ?mute', { viewport: { width: 1320, height: 720 } },
  async (page, origin) => {
    await countCues(page);
    await open(page, origin + '/');
    await clickOn(page, 'easy');
    await waitForState(page, / screen matche1 /, 'Easy did not open easy 1');
    const audible = await engine.audioOutput(page);
    if (audible) await until(page, () => window.cuesStarted >= 1, null, 'the press on Easy played no tap');
    await mouseDragToFirstSnap(page);
    await waitForState(page, /^frame 35 held /, 'the drag did not solve easy 1');
    // tap, tick, click, chime
    if (audible) await until(page, () => window.cuesStarted >= 4, null, async () => `${await page.evaluate(() => window.cuesStarted)} cues, not 4`);

    await open(page, origin + '/?mute');
    await clickOn(page, 'easy');
    await waitForState(page, / screen matche1 /, 'Easy did not open easy 1 with ?mute');
    await page.waitForTimeout(200);
    check(await page.evaluate(() => window.cuesStarted) === 0, 'a muted page played a cue');
  });

test('touch on a phone (390 x 844 at pixel ratio 3): the hint, Easy, a drag that a second finger and a cancel do not ' +
  'disturb, the success holds, no scroll or zoom',
  { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  async (page, origin) => {
    await open(page, origin + '/');
    const backing = await page.evaluate(() => [document.getElementById('stage').width, document.getElementById('stage').height]);
    check(backing[0] === 1170 && backing[1] === 2532, `backing store ${backing}, not 1170 x 2532`);

    // Portrait: the hint shows in the bar below the stage, the bar above stays empty.
    const shot = await screenshot(page);
    const stageTop = (await toClient(page, { x: 0, y: 0 })).y;
    const stageBottom = (await toClient(page, { x: 0, y: 720 })).y;
    let hintPixels = 0, topPixels = 0;
    for (let y = stageBottom + 2; y < 844; y += 1 / 3)
      for (let x = 0; x < 390; x += 1 / 3) if (!same(shot.client({ x, y }), BAR)) ++hintPixels;
    for (let y = 0; y < stageTop - 2; y += 1 / 3)
      for (let x = 0; x < 390; x += 1 / 3) if (!same(shot.client({ x, y }), BAR)) ++topPixels;
    check(hintPixels > 200, `no hint below the stage (${hintPixels} pixels)`);
    check(topPixels === 0, `${topPixels} pixels drawn in the bar above the stage`);

    const easy = await toClient(page, await position(page, 'easy'));
    await page.touchscreen.tap(easy.x, easy.y);
    await waitForState(page, / screen matche1 /, 'a tap on Easy did not open easy 1');
    await logLabels(page);
    const finger = await touch(page);

    // A drag that the browser cancels: the match stays where the finger left it, not captured.
    const home = await toClient(page, await position(page, 'matche1_6'));
    let aside = home;
    if (engine.can('touch cancel')) {
      aside = await toClient(page, { x: 400, y: 300 });
      await finger.send('touchStart', [home]);
      await fingerPath(finger, home, aside, 5);
      await finger.send('touchCancel', []);
      const left = await position(page, 'matche1_6');
      check(near(left.x, 400, 0.5) && near(left.y, 300, 0.5), `after the cancel matche1_6 is at ${left.x} ${left.y}`);
    }

    // The drag to the snap (from where the cancel left the match); halfway a second finger lands
    // on Next and lifts again, unheeded.
    const next = await toClient(page, await position(page, 'next_easy1'));
    const to = await toClient(page, { x: 165, y: 390 });
    const touchLog = await startFrameLog(page);
    await finger.send('touchStart', [aside]);
    await fingerPath(finger, aside, to, 30, async (i, at) => {
      if (i === 10) await finger.send('touchStart', [at, { ...next, id: 1 }]);
      if (i === 14) await finger.send('touchEnd', [at]);
    });
    await finger.send('touchEnd', []);
    await stopFrameLog(page, touchLog, 'drag by touch at pixel ratio 3');
    check(await page.evaluate(() => window.matchfix.pos('matche1_6')) === 'matche1_6 165 390', 'not captured at the snap');
    await expectSolvedEasy1(page);
    check(!(await labelsSeen(page)).includes('matche2'), 'the second finger pressed Next');

    // A swipe and a pinch on the board: the page neither scrolls nor zooms.
    const a = await toClient(page, { x: 660, y: 200 }), b = await toClient(page, { x: 660, y: 450 });
    await finger.send('touchStart', [b]);
    await fingerPath(finger, b, a, 6);
    await finger.send('touchEnd', []);
    await finger.send('touchStart', [a, { ...b, id: 1 }]);
    for (let i = 1; i <= 6; ++i)
      await finger.send('touchMove', [{ x: a.x, y: a.y - i * 20 }, { x: b.x, y: b.y + i * 20, id: 1 }]);
    await finger.send('touchEnd', []);
    await nextFrame(page);
    const view = await page.evaluate(() => ({
      scrollX: window.scrollX, scrollY: window.scrollY, scale: window.visualViewport.scale,
      top: document.scrollingElement.scrollTop, selected: String(window.getSelection()),
    }));
    check(view.scrollX === 0 && view.scrollY === 0 && view.top === 0, `the page scrolled: ${JSON.stringify(view)}`);
    check(view.scale === 1, `the page zoomed to ${view.scale}`);
    check(view.selected === '', `text was selected: "${view.selected}"`);
  });

test('installable: the manifest of a fullscreen landscape game, its icons PNGs of their stated sizes',
  { viewport: { width: 1320, height: 720 } }, async (page, origin) => {
    await open(page, origin + '/');
    const found = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const manifest = await (await fetch(link.href)).json();
      const icons = [];
      for (const icon of manifest.icons) {
        const image = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
        icons.push({ stated: icon.sizes, type: icon.type, actual: `${image.width}x${image.height}` });
      }
      return { manifest, icons };
    });
    const m = found.manifest;
    check(m.name === 'Matchfix' && m.display === 'fullscreen' && m.orientation === 'landscape',
      `manifest: ${JSON.stringify(m)}`);
    check(m.start_url && found.icons.length > 0, 'the manifest has no start or no icons');
    for (const icon of found.icons)
      check(icon.stated === icon.actual && icon.type === 'image/png', `icon ${JSON.stringify(icon)}`);
    check(found.icons.some((i) => i.actual === '512x512') && found.icons.some((i) => i.actual === '192x192'),
      'no 192 and 512 pixel icons');
  });

// ---- the first visit's transfer (this case's own server and page) -------------------------------

const FIRST_VISIT_BUDGET = 150000;  // bytes, gzip -9, as tests/web/size_check.sh counts them

// The file of the site that a path names ('/' is index.html), and its size at gzip -9.
const siteFile = (p) => (p.endsWith('/') ? p + 'index.html' : p).replace(/^\//, '');
function gzipSize(file) {
  const gz = spawnSync('gzip', ['-9', '-c', file], { maxBuffer: 1 << 26 });
  if (gz.status !== 0) throw new Error(`gzip -9 ${file} failed`);
  return gz.stdout.length;
}

test('first visit: every file with a body once, the page, its worker and all the worker keeps within 150,000 bytes gzip -9',
  { viewport: { width: 1320, height: 720 } }, async (_unused, _origin, { site }) => {
    const { server, origin, requests } = await serve(site);
    const { page, context } = await engine.newPage({ viewport: { width: 1320, height: 720 } });
    const problems = [];
    watch(page, origin, problems);
    try {
      await open(page, origin + '/');
      await workerTakes(page);
      await page.waitForTimeout(300);  // the server's last log lines
      check(problems.length === 0, problems.join('; '));

      const byFile = new Map();
      for (const r of requests) {
        const file = siteFile(r.path);
        if (!byFile.has(file)) byFile.set(file, []);
        byFile.get(file).push(r);
      }
      let total = 0;
      const lines = [], twice = [], wrong = [];
      for (const [file, list] of byFile) {
        const bodies = list.filter((r) => r.status === 200).length;
        const bytes = bodies ? bodies * gzipSize(path.join(site, file)) : 0;
        total += bytes;
        if (bodies > 1) twice.push(file);
        for (const r of list) if ((r.status !== 200 && r.status !== 304) || r.method !== 'GET') wrong.push(`${r.method} ${r.path} ${r.status}`);
        lines.push(`    ${file.padEnd(28)} ${String(bytes).padStart(6)}  (${list.map((r) => `${r.status} ${r.path}`).join(', ')})`);
      }
      console.log(`  first visit: ${total} bytes gzip -9 (budget ${FIRST_VISIT_BUDGET}), ${requests.length} requests`);
      for (const line of lines) console.log(line);
      check(wrong.length === 0, `requests answered otherwise than 200 or 304: ${wrong.join(', ')}`);
      check(twice.length === 0, `fetched with a body more than once: ${twice.join(', ')}`);
      check(total <= FIRST_VISIT_BUDGET, `a first visit transfers ${total} bytes gzip -9, over ${FIRST_VISIT_BUDGET}`);
    } finally {
      await context.close();
      server.kill();
    }
  });

test('offline after the first visit, and a new build replaces the cached one at the next visit',
  { viewport: { width: 1320, height: 720 } }, async (page, origin, { context, site }) => {
    await open(page, origin + '/');
    await workerTakes(page);
    const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
    const cache = worker.match(/var CACHE = '([^']+)'/)[1];
    check(JSON.stringify(await page.evaluate(() => caches.keys())) === JSON.stringify([cache]), 'no cache of this build');

    await context.setOffline(true);
    await page.reload();
    await drawn(page, 'offline, the page');
    console.log(`  firstFrame offline, from the service worker: ${(await page.evaluate(() => window.matchfix.firstFrame)).toFixed(0)} ms`);
    await clickOn(page, 'easy');
    await waitForState(page, / screen matche1 /, 'offline, Easy did not open easy 1');
    await context.setOffline(false);

    // Another build: at the next visit its worker takes over and the old cache goes; the page
    // shows the new build, at once or after reloading itself into it. The static server dates a file to the second and answers the worker's update check with 304
    // when the file is no newer than the browser's copy: a build written within the second of the
    // last one would look unchanged. So each build is dated ahead of the one before.
    const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
    let ahead = 0;
    const build = async (name, visit) => {
      // The new page's hash in the new worker, which keeps only what matches it.
      const changed = html.replace('<title>Matchfix</title>', `<title>Matchfix ${name}</title>`);
      fs.writeFileSync(path.join(site, 'sw.js'), worker.replace(cache, cache + name).replace(sha256(html), sha256(changed)));
      fs.writeFileSync(path.join(site, 'index.html'), changed);
      ahead += 10;
      const dated = Math.floor(Date.now() / 1000) + ahead;
      for (const file of ['sw.js', 'index.html']) fs.utimesSync(path.join(site, file), dated, dated);
      const replaced = async (n) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === n.cache && document.title === `Matchfix ${n.name}`;
      };
      const what = async () => `after build ${name}: the page is "${await page.title()}", ` +
        `the caches ${JSON.stringify(await page.evaluate(() => caches.keys()))}`;
      await visit();
      await until(page, replaced, { cache: cache + name, name }, what);
      await drawn(page, `build ${name}`);
    };
    await build('second', () => page.goto(origin + '/'));
    // The same found while the old build shows (on a visit whose page the old worker answered
    // first): the page reloads itself into the new build.
    await build('third', () => page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update()));
  });

// ---- a start that fails, and the page that recovers ----------------------------------------

// What a phone held upright shows of the page's "could not load" message (load.js), once it shows.
const PHONE_SIZE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 };

// Waits for the message and checks it as the player meets it: the game never started; the words
// and the Reload button on top, within the window, in text of at least 11 CSS px; the button has
// the keyboard's focus, so that Enter presses it.
async function expectCouldNotLoad(page, what) {
  await until(page, () => document.getElementById('failed')?.hidden === false, null,
    async () => `${what}: no "could not load" message (the state: ${await page.evaluate(() => window.matchfix?.state()).catch(() => '?')})`);
  const shown = await page.evaluate(() => {
    const box = document.getElementById('failed'), button = document.getElementById('reload');
    const parts = [...box.children];
    const r = button.getBoundingClientRect();
    return {
      started: 'matchfix' in window,
      text: box.innerText.replace(/\s+/g, ' ').trim(),
      focused: document.activeElement === button,
      onTop: document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === button,
      smallest: Math.min(...parts.map((e) => parseFloat(getComputedStyle(e).fontSize))),
      inside: parts.every((e) => {
        const b = e.getBoundingClientRect();
        return b.width > 0 && b.left >= 0 && b.top >= 0 && b.right <= innerWidth && b.bottom <= innerHeight;
      }),
    };
  });
  check(!shown.started, `${what}: the game started, yet the page says it could not load`);
  check(shown.text === 'Matchfix could not load. Reload', `${what}: the message reads "${shown.text}"`);
  check(shown.focused && shown.onTop, `${what}: the Reload button is ${shown.focused ? 'covered' : 'not focused'}`);
  check(shown.smallest >= 11 && shown.inside, `${what}: the message's smallest text ${shown.smallest} CSS px, ` +
    `${shown.inside ? 'inside' : 'outside'} the window`);
}

// The game drawn again after a reload (until() rides over the navigation), at its main menu.
async function expectStarted(page, what) {
  await until(page, () => 'matchfix' in window, null, `${what}: the game did not start`);
  await waitForState(page, / screen menu /, `${what}: not at the main menu`);
}

// The problems that a failed start brought (404s, the runtime's own messages, a page's syntax
// error), taken away once it has been seen, so that what follows must bring none.
function takeProblems(problems) {
  problems.splice(0, problems.length);
}

// The SHA-256 of each file that the worker keeps, in its one cache ({} with no cache).
const keptHashes = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  if (names.length !== 1) return { caches: names };
  const cache = await caches.open(names[0]);
  const hashes = {};
  for (const request of await cache.keys()) {
    const bytes = await (await cache.match(request)).arrayBuffer();
    hashes[new URL(request.url).pathname] = [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))]
      .map((b) => b.toString(16).padStart(2, '0')).join('');
  }
  return { caches: names, hashes };
});
// Whether the worker keeps exactly the site's files, each as the build has it.
function checkKeptBuild(kept, site, what) {
  const files = [...fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/var FILES = \[(.*)\];/)[1].matchAll(/'([^']+)'/g)]
    .map((m) => m[1]);
  check(kept.hashes, `${what}: the caches are ${JSON.stringify(kept.caches)}`);
  const wrong = files.filter((file) => kept.hashes['/' + (file === './' ? '' : file)] !==
    sha256(fs.readFileSync(path.join(site, file === './' ? 'index.html' : file))));
  check(wrong.length === 0 && Object.keys(kept.hashes).length === files.length,
    `${what}: kept otherwise than the build: ${wrong.join(', ')} (kept ${Object.keys(kept.hashes).join(', ')})`);
}

// The first visit, with no worker yet: each file that the game needs to start, missing or something
// else in its place. Each on a browser context of its own, so that nothing of the last carries over.
const START_FAULTS = [
  ['/matchfix.wasm', 'missing'],
  ['/matchfix.wasm', 'truncated'],
  ['/matchfix.wasm', 'portal'],
  ['/matchfix.js', 'missing'],
  ['/matchfix.js', 'truncated'],
  ['/matchfix.js', 'portal'],
];

test("a failed first visit (matchfix.js or matchfix.wasm missing, cut short or a portal's page) says it could " +
  'not load, at a phone\'s size; its Reload, pressed by keyboard, starts the game once the file is back',
  PHONE_SIZE, async (_page, origin, { served }) => {
    for (const [file, kind] of START_FAULTS) {
      const what = `${file} ${kind}`;
      served.fault(file, kind);
      const { page, context } = await engine.newPage(PHONE_SIZE);
      const problems = [];
      watch(page, origin, problems);
      try {
        await page.goto(origin + '/');
        await expectCouldNotLoad(page, what);
        takeProblems(problems);
        served.fault(file, null);
        await page.keyboard.press('Enter');
        await expectStarted(page, `${what}, then back and Reload`);
        check(problems.length === 0, `${what}, after the Reload: ${problems.join('; ')}`);
      } finally {
        await context.close();
      }
    }
  });

// The worker's kept copy made bad behind its back (as a broken disk or an earlier worker would
// leave it): the page that it answers says so, and one reload (the page's own Reload, or the
// browser's once the page has had the worker drop the bad copy) plays again, the copy replaced.
// With `portal`, the network first answers the dropped file with a portal's page: the page says
// so again, and the worker keeps nothing in its place.
const CACHE_FAULTS = [
  { file: 'matchfix.wasm', bad: 'junk', by: 'Reload' },
  { file: 'matchfix.js', bad: 'cut short', by: 'Reload' },
  { file: 'matchfix.wasm', bad: 'cut short', by: "the browser's reload" },
  { file: 'matchfix.wasm', bad: 'junk', by: 'Reload', portal: true },
];

test("a bad copy in the worker's cache (matchfix.wasm junk or cut short, matchfix.js cut short) says it could " +
  "not load, and recovers within one reload, the copy replaced by the build's; a portal's page in its place is not kept",
  { viewport: { width: 1320, height: 720 } }, async (page, origin, { site, served, problems }) => {
    await open(page, origin + '/');
    await workerTakes(page);
    const keptCopy = (f) => page.evaluate(async (name) => (await caches.open((await caches.keys())[0])).match(name)
      .then((hit) => hit !== undefined), f);
    for (const { file, bad, by, portal } of CACHE_FAULTS) {
      const what = `${file} ${bad} in the cache${portal ? ", a portal's page from the network" : ''}, then ${by}`;
      await page.evaluate(async ({ file, bad }) => {
        const cache = await caches.open((await caches.keys())[0]);
        const kept = await cache.match(file);
        const bytes = new Uint8Array(await kept.arrayBuffer());
        const body = bad === 'junk' ? new TextEncoder().encode('not the build\'s file') : bytes.slice(0, bytes.length >> 1);
        await cache.put(file, new Response(body, { headers: kept.headers }));
      }, { file, bad });
      await page.reload();
      await expectCouldNotLoad(page, what);
      // The page has told the worker: the bad copy goes.
      if (by !== 'Reload' || portal) {
        for (const deadline = Date.now() + 5000; await keptCopy(file); await page.waitForTimeout(50))
          check(Date.now() < deadline, `${what}: the worker kept the bad copy`);
      }
      if (portal) {
        served.fault('/' + file, 'portal');
        takeProblems(problems);
        await page.reload();
        await expectCouldNotLoad(page, what);
        await page.waitForTimeout(500);  // what the worker would keep, it keeps after the page has its answer
        check(!(await keptCopy(file)), `${what}: the worker kept the portal's page`);
        served.fault('/' + file, null);
      }
      takeProblems(problems);
      if (by === 'Reload') await page.keyboard.press('Enter');
      else await page.reload();
      await expectStarted(page, what);
      // A copy taken from the network afresh is kept once it has been checked, after the page has it.
      await workerTakes(page);
      let kept;
      for (const deadline = Date.now() + 5000; ; await page.waitForTimeout(100)) {
        kept = await keptHashes(page);
        if (kept.hashes?.['/' + file] === sha256(fs.readFileSync(path.join(site, file))) || Date.now() > deadline) break;
      }
      checkKeptBuild(kept, site, what);
      check(problems.length === 0, `${what}, after recovering: ${problems.join('; ')}`);
    }
  });

// The install, with a file answered otherwise than the build has it: nothing kept, no worker; with
// every file the build's, every file kept.
const INSTALL_FAULTS = [
  ['/matchfix.wasm', 'portal'],
  ['/matchfix.wasm', 'truncated'],
  ['/icon-512.png', 'missing'],
];

test("the worker keeps only the build's bytes: an install that meets a portal's page in place of matchfix.wasm, a " +
  'wasm cut short or a missing icon keeps nothing and takes no page; one that meets the build keeps it all; a file ' +
  "fetched again is kept again, a portal's page in its place not",
  { viewport: { width: 1320, height: 720 } }, async (page, origin, { site, served, problems }) => {
    // The page's own registration refused, so that each install below is the case's.
    served.fault('/sw.js', 'missing');
    await open(page, origin + '/');
    await until(page, async () => !(await navigator.serviceWorker.getRegistration()), null, 'a worker registered');
    for (const deadline = Date.now() + 5000; !served.requests.some((r) => r.path === '/sw.js'); await page.waitForTimeout(50))
      check(Date.now() < deadline, 'the page never asked for its worker');
    served.fault('/sw.js', null);
    takeProblems(problems);

    const install = () => page.evaluate(async () => {
      const registration = await navigator.serviceWorker.register('sw.js');
      const worker = registration.installing || registration.waiting || registration.active;
      await new Promise((done) => {
        const settled = () => worker.state === 'redundant' || worker.state === 'activated';
        if (settled()) done();
        else worker.addEventListener('statechange', () => settled() && done());
      });
      return { state: worker.state, caches: await caches.keys(), controlled: navigator.serviceWorker.controller !== null };
    });
    for (const [file, kind] of INSTALL_FAULTS) {
      served.fault(file, kind);
      const asked = served.requests.length;
      const result = await install();
      check(served.requests.slice(asked).some((r) => r.path === file), `the install never asked for ${file}`);
      check(result.state === 'redundant' && result.caches.length === 0 && !result.controlled,
        `an install that met ${file} ${kind}: its worker ${result.state}, the caches ${JSON.stringify(result.caches)}`);
      served.fault(file, null);
    }
    const result = await install();
    check(result.state === 'activated', `the install of the build: its worker ${result.state}`);
    checkKeptBuild(await keptHashes(page), site, 'the install of the build');

    // A file missing from the cache comes from the network and is kept again, but only the build's.
    await workerTakes(page);
    // Fetched past the browser's HTTP cache (revalidated), which may hold the build's icon still
    // fresh and would answer for the server; the worker keeps a file after the page has it, so
    // its cache is watched for a while.
    const refetch = async (file) => {
      const asked = served.requests.length;
      const kept = await page.evaluate(async (f) => {
        const cache = await caches.open((await caches.keys())[0]);
        await cache.delete(f);
        await (await fetch(f, { cache: 'no-cache' })).arrayBuffer();
        for (let waited = 0; waited < 1500; waited += 100) {
          if ((await cache.match(f)) !== undefined) return true;
          await new Promise((done) => setTimeout(done, 100));
        }
        return false;
      }, file);
      check(served.requests.slice(asked).some((r) => r.path === '/' + file), `${file} was not asked of the server again`);
      return kept;
    };
    served.fault('/icon-512.png', 'portal');
    check(!(await refetch('icon-512.png')), "a portal's page in place of icon-512.png, dropped from the cache, was kept");
    served.fault('/icon-512.png', null);
    check(await refetch('icon-512.png'), 'icon-512.png, dropped from the cache, was not kept again');
    checkKeptBuild(await keptHashes(page), site, 'icon-512.png kept again');
  });

// ---- a phone's processor -------------------------------------------------------------------

// A phone held sideways, as a mid-range phone's processor runs it: 844 x 390 at pixel ratio 3,
// by touch, with the renderer's processor slowed 4 times.
const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const THROTTLE = 4;
const MAX_SLOW_FRAMES = 2;

// A one-second drag of `name` by touch, from its place towards `to` (stage), a move each time the
// browser has taken the last, its animation frames logged (stopFrameLog); midway through, the
// page must show what a full redraw shows. The number of frames over SLOW_FRAME_MS.
async function phoneDrag(page, name, to, what) {
  const finger = await touch(page);
  const from = await toClient(page, await position(page, name));
  const end = await toClient(page, to);
  const log = await startFrameLog(page);
  const started = Date.now();
  await finger.send('touchStart', [from]);
  while (Date.now() - started < 1000) {
    const k = Math.min(1, (Date.now() - started) / 1000);
    await finger.send('touchMove', [{ x: from.x + (end.x - from.x) * k, y: from.y + (end.y - from.y) * k + 6 * Math.sin(k * 20) }]);
  }
  const { slow } = await stopFrameLog(page, log, what);
  // Two animation frames: the game's frame after the last move has drawn.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const differ = await page.evaluate(() => window.matchfix.differsFromFullRedraw());
  check(differ === 0, `${what}: mid-drag, ${differ} pixels differ from a full redraw`);
  await finger.send('touchEnd', []);
  return slow;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const RUNS = 5;  // each figure the median of this many, on a machine that others share

test(`a phone's processor (${THROTTLE}x slower, 844 x 390 at ratio 3, touch): the first frame of a first visit, ` +
  'one-second drags on easy 1 and on the busiest level (medians of 5)', PHONE, async (page, origin) => {
    if (!(await engine.throttle(page, 1))) return;
    // Like the drags below, a median over its bound is measured once more and the better counts.
    const firstFrames = async () => {
      const firsts = [];
      for (let run = 0; run < RUNS; ++run) {
        const fresh = await engine.newPage(PHONE);  // a first visit: nothing cached, no worker
        try {
          await engine.throttle(fresh.page, THROTTLE);
          firsts.push(await engine.firstFrame(fresh.page, origin + '/'));
        } finally {
          await fresh.context.close();
        }
      }
      const m = median(firsts);
      console.log(`  firstFrame at ${THROTTLE}x: ${m.toFixed(0)} ms from navigation, the median of ` +
        `${firsts.map((t) => t.toFixed(0)).join(', ')} (at most 500 ms)`);
      return m;
    };
    let first = await firstFrames();
    if (first > 500) first = Math.min(first, await firstFrames());

    await open(page, origin + '/');
    await clickOn(page, 'easy');
    await waitForState(page, / screen matche1 /, 'Easy did not open easy 1');
    // Each drag let go off the board, so that the match goes home and the level stays as it was.
    // A median over the limit is measured once more, five runs again, and the better of the two
    // counts: another program's burst on this shared machine can slow five runs in a row, while a
    // drag that is slow in itself is slow in both.
    const drags = async (name, to, what) => {
      const measure = async (round) => {
        const slow = [];
        await engine.throttle(page, THROTTLE);
        for (let run = 0; run < RUNS; ++run) {
          await page.waitForTimeout(300);
          slow.push(await phoneDrag(page, name, to, `${what} at ${THROTTLE}x, ${round}run ${run + 1}`));
        }
        await engine.throttle(page, 1);
        return median(slow);
      };
      const first = await measure('');
      if (first <= MAX_SLOW_FRAMES) return first;
      console.log(`  ${what}: the median of ${first} slow frames is over ${MAX_SLOW_FRAMES}; measured again`);
      return Math.min(first, await measure('again, '));
    };
    const slowEasy = await drags('matche1_6', { x: 250, y: 600 }, 'drag on easy 1');

    // The busiest level: the hard level with the most pieces.
    const count = (n) => page.evaluate((level) => {
      let k = 0;
      while (window.matchfix.pos(`hard${level}_${k + 1}`) !== '') ++k;
      return k;
    }, n);
    await clickOn(page, 'tomenu_easy');
    await waitForState(page, / screen menu /, 'no way back to the main menu from easy 1');
    await clickOn(page, 'hard');
    let busiest = { level: 1, pieces: 0 };
    for (let n = 1; n <= 20; ++n) {
      await waitForState(page, new RegExp(` screen matche_hard${n} `), `hard ${n} did not open`);
      const pieces = await count(n);
      if (pieces > busiest.pieces) busiest = { level: n, pieces };
      if (n < 20) await clickOn(page, `next_hard${n}`);
    }
    for (let n = 20; n > busiest.level; --n) {
      await clickOn(page, `prev_hard${n}`);
      await waitForState(page, new RegExp(` screen matche_hard${n - 1} `), `back to hard ${n - 1}`);
    }
    const slowHard = await drags(`hard${busiest.level}_1`, { x: 1100, y: 600 },
      `drag on hard ${busiest.level} (${busiest.pieces} pieces, the busiest)`);
    console.log(`  drags at ${THROTTLE}x: the median of ${RUNS} runs over ${SLOW_FRAME_MS} ms: ${slowEasy} on easy 1, ` +
      `${slowHard} on hard ${busiest.level} (at most ${MAX_SLOW_FRAMES})`);
    check(first <= 500, `the first frame took ${first.toFixed(0)} ms at ${THROTTLE}x`);
    check(slowEasy <= MAX_SLOW_FRAMES && slowHard <= MAX_SLOW_FRAMES,
      `slow frames during the drags: ${slowEasy} on easy 1, ${slowHard} on hard ${busiest.level}`);
  });

// Every text the page draws, in CSS pixels as it shows (its font size times the canvas's scale,
// over the pixel ratio), from before any script of the page runs.
async function logTextSizes(page) {
  await page.addInitScript(() => {
    window.textSizes = [];
    const fillText = CanvasRenderingContext2D.prototype.fillText;
    CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
      const m = this.getTransform();
      const size = (parseFloat(/(\d+(\.\d+)?)px/.exec(this.font)?.[1]) || 0) * Math.hypot(m.c, m.d) / devicePixelRatio;
      window.textSizes.push({ text: String(text), size });
      return fillText.call(this, text, ...rest);
    };
  });
}

test('text a phone can read: at 844 x 390 every text of the menu, how to play, a level solved, the phone ' +
  'menu and the end screens is at least 11 CSS px',
  { ...PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36' },
  async (page, origin) => {
    await logTextSizes(page);
    await open(page, origin + '/');
    const tap = async (name) => {
      const at = await toClient(page, await position(page, name));
      await page.touchscreen.tap(at.x, at.y);
    };
    await tap('howtoplay');
    await waitForState(page, / screen howtoplay /, 'no how-to-play screen');
    await page.waitForTimeout(300);
    await tap('back');
    await waitForState(page, / screen menu /, 'no way back from how to play');
    if (engine.can('device keys')) {
      await pressKey(page, 'ContextMenu');
      await waitForState(page, / overlay shown /, 'no phone menu');
      await page.waitForTimeout(200);
      await pressKey(page, 'ContextMenu');
      await waitForState(page, / overlay hidden /, 'the phone menu stayed');
    }
    await tap('easy');
    await waitForState(page, / screen matche1 /, 'a tap on Easy did not open easy 1');
    const finger = await touch(page);
    const from = await toClient(page, await position(page, 'matche1_6'));
    const to = await toClient(page, { x: 165, y: 390 });
    await finger.send('touchStart', [from]);
    await fingerPath(finger, from, to, 8);
    await finger.send('touchEnd', []);
    await waitForState(page, /^frame 35 held /, 'the drag did not solve easy 1');
    for (const [button, screen] of [['tomenu_easy', 'menu'], ['hard', 'matche_hard1']]) {
      await tap(button);
      await waitForState(page, new RegExp(` screen ${screen} `), `${button} did not lead to ${screen}`);
    }
    for (let n = 1; n <= 20; ++n) {
      await tap(`next_hard${n}`);
      if (n < 20) await waitForState(page, new RegExp(` screen matche_hard${n + 1} `), `next_hard${n}`);
    }
    await waitForState(page, / screen hard_end /, 'no hard end screen');
    await page.waitForTimeout(1500);
    const sizes = await page.evaluate(() => window.textSizes);
    check(sizes.length > 0, 'no text drawn');
    const smallest = sizes.reduce((a, b) => (b.size < a.size ? b : a));
    const texts = new Set(sizes.map((t) => t.text));
    console.log(`  ${sizes.length} texts drawn (${texts.size} different), the smallest "${smallest.text}" at ` +
      `${smallest.size.toFixed(1)} CSS px (at least 11)`);
    const small = [...new Set(sizes.filter((t) => t.size < 11).map((t) => `"${t.text}" ${t.size.toFixed(1)} px`))];
    check(small.length === 0, `texts under 11 CSS px: ${small.join(', ')}`);
  });

// ---- running them --------------------------------------------------------------------------

async function main() {
  const args = process.argv.slice(2);
  let name = process.env.MATCHFIX_WEB_ENGINE || 'chromium';
  const flag = args.indexOf('--engine');
  if (flag >= 0) name = args.splice(flag, 2)[1];
  const site = args[0];
  if (!site || args.length !== 1 || !fs.existsSync(path.join(site, 'sw.js')) || !(name in ENGINES)) {
    console.error('usage: node browser.mjs SITE_DIR [--engine chromium|firefox] (SITE_DIR: the built site, with sw.js)');
    return 2;
  }
  const launched = await launch(name);
  if (launched.skip) {
    console.log(`skipped: ${launched.skip}`);
    return SKIP;
  }
  engine = launched.engine;
  let passed = 0, failed = 0;
  try {
    // MATCHFIX_WEB_CASE=TEXT runs only the cases whose name holds TEXT (while working on one).
    const only = process.env.MATCHFIX_WEB_CASE;
    for (const c of cases.filter((c) => !only || c.name.includes(only))) {
      // Each case on a copy of its own, served afresh: no cache or worker carries over.
      const copy = copySite(site);
      const served = await serve(copy);
      const { server, origin } = served;
      const { page, context } = await engine.newPage(c.options);
      const problems = [];
      watch(page, origin, problems);
      let error = null;
      try {
        await c.body(page, origin, { context, site: copy, served, problems });
      } catch (e) {
        error = e;
      }
      await context.close();
      server.kill();
      fs.rmSync(copy, { recursive: true, force: true });
      if (!error && problems.length === 0) {
        ++passed;
        console.log(`ok - ${c.name}`);
      } else {
        ++failed;
        console.log(`FAIL - ${c.name}`);
        if (error) console.log(`  ${error instanceof Failure ? error.message : error.stack}`);
        for (const p of problems) console.log(`  ${p}`);
      }
    }
  } finally {
    await engine.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

process.exitCode = await main();
