// The browsers that the browser test (browser.mjs) plays its cases in, each behind one adapter:
// - chromium: Debian's chromium (on PATH, or $MATCHFIX_CHROMIUM) through playwright-core; touch,
//   keys, counters and throttling through the DevTools protocol;
// - firefox: Debian's firefox-esr (on PATH, or $MATCHFIX_FIREFOX) through puppeteer-core over
//   WebDriver BiDi, its page wrapped to answer the part of Playwright's page API that the cases use.
//
// launch(name) gives { engine } or { skip: reason }. An engine has:
//   newPage(options)       a fresh context and page for a case's options (viewport,
//                          deviceScaleFactor, isMobile, hasTouch, userAgent): { page, context },
//                          the context with setOffline(on) and close()
//   touch(page)            { send(type, points) }: type touchStart, touchMove, touchEnd or
//                          touchCancel, points every finger down after it ({ x, y, id }, client px)
//   key(page, key)         presses and releases `key` (a key name) as the keyboard sends it
//   counters(page)         { read() -> { script, tasks } }, the main thread's ms in scripts and in
//                          all tasks so far; null where the engine has none
//   throttle(page, rate)   slows the page's processor `rate` times; false where it cannot
//   firstFrame(page, url)  opens `url` and gives the page's window.matchfix.firstFrame (ms from
//                          navigation), waiting so that the driver runs nothing in the page first
//   audioOutput(page)      whether Web Audio plays on the page (after its first gesture)
//   can(feature)           whether the engine does `feature` (a name from LACKS below)
//   close()
// What an engine cannot do it says where a case meets it, on a line "  skipped in NAME: what
// (why)", and the case goes on without it.
import { spawnSync } from 'node:child_process';

function onPath(names) {
  for (const name of names) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  return null;
}

const skipped = (engine, what) => console.log(`  skipped in ${engine}: ${what}`);

// What each engine cannot do, by the feature names that cases and helpers ask about.
const LACKS = {
  chromium: {},
  firefox: {
    'device keys': "the keyboard's BrowserBack, ContextMenu and BrowserSearch keys (WebDriver's key table has none of them)",
    'touch cancel': 'a touch that the browser cancels (WebDriver input cannot cancel a touch)',
    'pointer beyond the window': 'a mouse drag out of the window and back (WebDriver moves no pointer outside the viewport)',
    'performance counters': "the main thread's time per drawn frame (WebDriver BiDi has no performance counters)",
    'cpu throttling': 'CPU throttling (WebDriver BiDi cannot slow the processor)',
    'mobile viewport': "a phone's viewport (WebDriver BiDi emulates no mobile browser: the page is laid out as on a " +
      'desktop, at the same size, pixel ratio and user agent)',
    'touch screen': 'a touch screen that the page can see (no touch emulation: navigator.maxTouchPoints stays 0; ' +
      'the fingers still arrive as touch events and touch pointers)',
  },
};
// Firefox's list names every feature there is to ask about: a name outside it is a slip.
function can(engine, feature) {
  if (!(feature in LACKS.firefox)) throw new Error(`no such feature: ${feature}`);
  const reason = LACKS[engine][feature];
  if (reason) skipped(engine, reason);
  return !reason;
}

// ---- Chromium: Playwright's own page, the DevTools protocol for the rest --------------------

async function chromium() {
  const executablePath = process.env.MATCHFIX_CHROMIUM || onPath(['chromium', 'chromium-browser']);
  if (!executablePath) return { skip: 'no chromium on PATH (Debian package chromium), nor $MATCHFIX_CHROMIUM' };
  let playwright;
  try {
    playwright = await import('playwright-core');
  } catch {
    return { skip: 'playwright-core is not installed (scripts/setup.sh installs it)' };
  }
  const browser = await playwright.chromium.launch({
    executablePath,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-default-apps', '--disable-features=Translate,MediaRouter,OptimizationHints'],
  });
  // One session a page: what it emulates (the throttling) lasts as long as the session.
  const sessions = new WeakMap();
  const cdp = (page) => {
    if (!sessions.has(page)) sessions.set(page, page.context().newCDPSession(page));
    return sessions.get(page);
  };
  // The keys as the DevTools protocol sends them: it knows the browser keys.
  const KEYS = {
    BrowserBack: { code: 'BrowserBack', windowsVirtualKeyCode: 166 },
    BrowserSearch: { code: 'BrowserSearch', windowsVirtualKeyCode: 170 },
    ContextMenu: { code: 'ContextMenu', windowsVirtualKeyCode: 93 },
    a: { code: 'a', windowsVirtualKeyCode: 65, text: 'a' },
  };
  const engine = {
    name: 'chromium',
    async newPage(options) {
      const context = await browser.newContext(options);
      return { page: await context.newPage(), context };
    },
    // Playwright has taps only.
    async touch(page) {
      const session = await cdp(page);
      const send = async (type, points) => {
        await session.send('Input.dispatchTouchEvent', {
          type,
          touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
        });
      };
      return { send };
    },
    async key(page, key) {
      if (!KEYS[key]) throw new Error(`no such key here: ${key}`);
      const session = await cdp(page);
      await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key, ...KEYS[key] });
      await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key, ...KEYS[key] });
    },
    async counters(page) {
      const session = await cdp(page);
      await session.send('Performance.enable');
      const read = async () => {
        const { metrics: list } = await session.send('Performance.getMetrics');
        const value = (name) => list.find((m) => m.name === name)?.value ?? 0;
        return { script: value('ScriptDuration') * 1000, tasks: value('TaskDuration') * 1000 };
      };
      return { read };
    },
    async throttle(page, rate) {
      await (await cdp(page)).send('Emulation.setCPUThrottlingRate', { rate });
      return true;
    },
    // Waited for through the DevTools protocol, a small poll in the page: Playwright's own waiting
    // first runs its helper script there, which on a processor slowed 4 times takes some 50 ms of
    // the main thread before the first frame, as no visitor's browser does.
    async firstFrame(page, url) {
      await page.goto(url, { waitUntil: 'commit' });
      const expression = `new Promise((done) => {
        const poll = () => ('matchfix' in window ? done(window.matchfix.firstFrame) : setTimeout(poll, 20));
        poll();
      })`;
      let timer;
      const timeout = new Promise((_, fail) => {
        timer = setTimeout(() => fail(new Error('the page drew no frame within 15 s (no window.matchfix)')), 15000);
      });
      try {
        const evaluated = (await cdp(page)).send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
        evaluated.catch(() => {});  // after a timeout, its page may close under it
        const { result, exceptionDetails } = await Promise.race([evaluated, timeout]);
        if (exceptionDetails) throw new Error(`waiting for the first frame: ${exceptionDetails.text}`);
        return result.value;
      } finally {
        clearTimeout(timer);
      }
    },
    // Headless Chromium plays into an output of its own: a context that does not run is the
    // page's fault, for the case to find.
    audioOutput: async () => true,
    can: (feature) => can('chromium', feature),
    close: () => browser.close(),
  };
  return { engine };
}

// ---- Firefox: puppeteer's page over WebDriver BiDi, worn as Playwright's ----------------------

// WebDriver performs an action as soon as it can, many in one animation frame; Chromium's
// protocol answers an input once the frame that delivers it has begun. To pace a drag as Chromium
// does, a move waits for the page's next animation frame.
const nextFrame = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));

// Playwright's mouse: a move in `steps` moves from where the last one left the pointer.
class FirefoxMouse {
  constructor(page) {
    this.page = page;
    this.at = { x: 0, y: 0 };
  }
  async move(x, y, options = {}) {
    const steps = options.steps ?? 1, from = this.at;
    for (let i = 1; i <= steps; ++i) {
      await this.page.mouse.move(from.x + ((x - from.x) * i) / steps, from.y + ((y - from.y) * i) / steps);
      await nextFrame(this.page);
    }
    this.at = { x, y };
  }
  down() {
    return this.page.mouse.down();
  }
  up() {
    return this.page.mouse.up();
  }
  async click(x, y) {
    await this.move(x, y);
    await this.down();
    await this.up();
  }
}

class FirefoxPage {
  constructor(page, viewport, context) {
    this.raw = page;
    this.viewport = viewport;
    this.ownContext = context;
    this.mouse = new FirefoxMouse(page);
    this.touchscreen = page.touchscreen;
    this.keyboard = page.keyboard;
  }
  on(event, listener) {
    this.raw.on(event, listener);
  }
  context() {
    return this.ownContext;
  }
  goto(url) {
    return this.raw.goto(url);
  }
  reload() {
    return this.raw.reload();
  }
  title() {
    return this.raw.title();
  }
  evaluate(fn, arg) {
    return this.raw.evaluate(fn, arg);
  }
  // Playwright's order of arguments and defaults: polling each animation frame, 30 s.
  waitForFunction(fn, arg, options = {}) {
    return this.raw.waitForFunction(fn, { polling: options.polling ?? 'raf', timeout: options.timeout ?? 30000 }, arg);
  }
  waitForTimeout(ms) {
    return new Promise((done) => setTimeout(done, ms));
  }
  async setViewportSize(size) {
    this.viewport = { ...this.viewport, ...size };
    await this.raw.setViewport(this.viewport);
  }
  async screenshot() {
    return Buffer.from(await this.raw.screenshot());
  }
  addInitScript(fn) {
    return this.raw.evaluateOnNewDocument(fn);
  }
}

async function firefox() {
  const executablePath = process.env.MATCHFIX_FIREFOX || onPath(['firefox-esr', 'firefox']);
  if (!executablePath) return { skip: 'no firefox-esr on PATH (Debian package firefox-esr), nor $MATCHFIX_FIREFOX' };
  let puppeteer;
  try {
    puppeteer = (await import('puppeteer-core')).default;
  } catch {
    return { skip: 'puppeteer-core is not installed (scripts/setup.sh installs it)' };
  }
  const browser = await puppeteer.launch({ browser: 'firefox', protocol: 'webDriverBiDi', executablePath, headless: true });
  const engine = {
    name: 'firefox',
    async newPage(options) {
      const browserContext = await browser.createBrowserContext();
      const raw = await browserContext.newPage();
      if (options.isMobile) engine.can('mobile viewport');
      if (options.hasTouch) engine.can('touch screen');
      const viewport = {
        ...(options.viewport ?? { width: 1280, height: 720 }),
        deviceScaleFactor: options.deviceScaleFactor ?? 1,
        hasTouch: options.hasTouch ?? false,
      };
      await raw.setViewport(viewport);
      if (options.userAgent) await raw.setUserAgent(options.userAgent);
      const context = {
        setOffline: (on) => raw.setOfflineMode(on),
        close: () => browserContext.close(),
      };
      return { page: new FirefoxPage(raw, viewport, context), context };
    },
    // One WebDriver touch pointer a finger. Each send lands the fingers that are new, moves those
    // that moved and lifts those that are gone, one finger after the other.
    async touch(page) {
      const down = new Map();
      const send = async (type, points) => {
        if (type === 'touchCancel') throw new Error('firefox cannot cancel a touch (ask can("touch cancel") first)');
        const now = new Map(points.map((p) => [p.id ?? 0, p]));
        for (const [id, finger] of down) {
          if (now.has(id)) continue;
          await finger.handle.end();
          down.delete(id);
        }
        for (const [id, p] of now) {
          const finger = down.get(id);
          if (!finger) {
            down.set(id, { handle: await page.touchscreen.touchStart(p.x, p.y), x: p.x, y: p.y });
          } else if (finger.x !== p.x || finger.y !== p.y) {
            await finger.handle.move(p.x, p.y);
            Object.assign(finger, { x: p.x, y: p.y });
          }
        }
        if (type === 'touchMove') await nextFrame(page.raw);
      };
      return { send };
    },
    async key(page, key) {
      if ([...key].length !== 1) throw new Error(`firefox cannot press ${key} (ask can("device keys") first)`);
      await page.keyboard.press(key);
    },
    async counters() {
      engine.can('performance counters');
      return null;
    },
    async throttle() {
      return engine.can('cpu throttling');
    },
    async firstFrame(page, url) {
      await page.goto(url);
      await page.waitForFunction(() => 'matchfix' in window, null, { timeout: 15000 });
      return page.evaluate(() => window.matchfix.firstFrame);
    },
    // Firefox plays only where it finds an audio device: elsewhere a context stays suspended.
    async audioOutput(page) {
      const runs = await page.evaluate(async () => {
        const context = new AudioContext();
        await Promise.race([context.resume(), new Promise((done) => setTimeout(done, 2000))]);
        const running = context.state === 'running';
        await context.close();
        return running;
      });
      if (!runs) skipped('firefox', 'the cues (no audio output here: an AudioContext made after a press stays suspended)');
      return runs;
    },
    can: (feature) => can('firefox', feature),
    close: () => browser.close(),
  };
  return { engine };
}

export const ENGINES = { chromium, firefox };

export async function launch(name) {
  if (!ENGINES[name]) throw new Error(`no engine ${name} (${Object.keys(ENGINES).join(', ')})`);
  return ENGINES[name]();
}
