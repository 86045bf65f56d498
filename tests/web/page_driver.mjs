// Driving the page as a player does, for the browser test and the figures:
// the browser, the program's state read back through window.voltrane, the
// mouse and keys.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

// The phones puppeteer knows, for the scripts outside this folder.
export { KnownDevices } from 'puppeteer-core';

export const kStepTimeout = 15000;

// The installed Chromium (VOLTRANE_CHROMIUM names another) with a profile of
// its own; without the network flags this machine refuses its connections.
// headless: false shows the window on $DISPLAY.
export async function launchBrowser({ width, height, headless = true }) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'voltrane-chromium-'));
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--window-size=${width},${height}`];
  // Chromium's sandbox does not start as root; a user keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.VOLTRANE_CHROMIUM || '/usr/bin/chromium',
    headless,
    userDataDir: profile,
    defaultViewport: { width, height },
    args,
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

export async function canvasBox(page) {
  return page.$eval('#screen', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
}

// The running program's dump as a map; program is "" between runs.
export async function dump(page) {
  const text = await page.evaluate(() => window.voltrane.dump());
  const values = new Map();
  for (const line of text.split('\n')) {
    const space = line.indexOf(' ');
    if (space > 0) values.set(line.slice(0, space), line.slice(space + 1));
  }
  return values;
}

export async function status(page) {
  return page.evaluate(() => window.voltrane.status());
}

// Until the module is up and the player's storage read (the page offers to play).
export async function waitReady(page) {
  await page.waitForFunction(() => window.voltrane && window.voltrane.status().ready, { timeout: kStepTimeout });
}

// Polls until test(dump, status) holds; the last dump is in the error.
export async function waitFor(page, what, test, timeout = kStepTimeout) {
  const end = Date.now() + timeout;
  let values = new Map();
  for (;;) {
    values = await dump(page);
    const now = await status(page);
    if (await test(values, now)) return values;
    if (Date.now() > end) {
      const seen = [...values].slice(0, 12).map(([k, v]) => `${k}=${v}`).join(' ');
      throw new Error(`timed out waiting for ${what} (status ${JSON.stringify(now)}; dump ${seen})`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export const program = (name) => (values) => values.get('program') === name;

// A button of the page's bar, reached as a player does: the captured
// mouse let go first (a browser lets go of it on Escape).
export async function clickBar(page, selector) {
  await page.evaluate(() => document.exitPointerLock());
  await page.waitForFunction(() => !document.pointerLockElement);
  await page.click(selector);
}

// The page's mouse moves by relative motion over the canvas; this keeps
// the browser's pointer inside it.
export class Mouse {
  constructor(page, box) {
    this.page = page;
    this.box = box;
    this.x = Math.round(box.x + box.width / 2);
    this.y = Math.round(box.y + box.height / 2);
  }
  async enter() {
    await this.page.mouse.move(this.x, this.y);
  }
  async moveBy(dx, dy) {
    this.x += dx;
    this.y += dy;
    await this.page.mouse.move(this.x, this.y);
  }
  // Moves the program's pointer (dump names xName, yName) to x, y.
  async bring(xName, yName, x, y) {
    for (let tries = 0; tries < 10; tries++) {
      const values = await dump(this.page);
      const dx = x - Number(values.get(xName));
      const dy = y - Number(values.get(yName));
      if (dx === 0 && dy === 0) return;
      await this.moveBy(dx, dy);
      await waitFor(this.page, `${xName} ${x}`, (v) => v.get(xName) !== values.get(xName) ||
                                                       v.get(yName) !== values.get(yName));
    }
    throw new Error(`the pointer does not reach ${x}, ${y}`);
  }
  async click(button = 'left') {
    await this.page.mouse.down({ button });
    await this.page.mouse.up({ button });
  }
}

// Presses again until test holds: the intro takes a key only once its
// logo is over, a page only once it is drawn.
export async function pressUntil(page, press, what, test) {
  const end = Date.now() + kStepTimeout;
  while (Date.now() < end) {
    await press();
    try {
      return await waitFor(page, what, test, 400);
    } catch (error) {
      // not yet
    }
  }
  throw new Error(`no ${what}`);
}

// The steps of a browser test, in order: each runs unless one before it
// failed, and fails where it throws or where the page reported a problem
// (in problems) while it ran.
export class Steps {
  constructor(problems) {
    this.problems = problems;
    this.passed = 0;
    this.failed = 0;
  }

  async step(name, body) {
    if (this.failed > 0) return;
    const before = this.problems.length;
    try {
      await body();
      if (this.problems.length > before) throw new Error(this.problems.slice(before).join('; '));
      this.passed++;
      console.log(`ok    ${name}`);
    } catch (error) {
      this.failed++;
      console.log(`FAIL  ${name}: ${error.message}`);
    }
  }

  // A problem the page reported outside every step fails the run too.
  checkClean() {
    if (this.problems.length > 0 && this.failed === 0) {
      this.failed++;
      console.log(`FAIL  the page ran cleanly: ${this.problems.join('; ')}`);
    }
  }

  finish() {
    console.log(`${this.passed} passed, ${this.failed} failed`);
    process.exit(this.failed > 0 ? 1 : 0);
  }
}
