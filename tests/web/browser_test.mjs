// The web page in the installed Chromium, headless, as a player uses it:
// the intro, the menu, a game with the mouse, back to the menu, the editor,
// a reload, the level just made in the game. A console error, a page error
// or a file the server did not have fails the run.
//
//   node browser_test.mjs PAGE_DIR NATIVE_GAME_DIR OUTPUT_DIR
//
// NATIVE_GAME_DIR holds the native programs, whose headless shot of the
// first instruction page the canvas must equal pixel for pixel (the game's
// first frame would do as well but for its stars, which follow the time of
// day). Screenshots of every step land in OUTPUT_DIR.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { decodePng } from './png.mjs';
import { serve } from './serve.mjs';

if (process.argv.length !== 5) {
  console.error('usage: node browser_test.mjs PAGE_DIR NATIVE_GAME_DIR OUTPUT_DIR');
  process.exit(2);
}
const [pageDir, nativeGameDir, outputDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
const chromium = process.env.VOLTRANE_CHROMIUM || '/usr/bin/chromium';
const kStepTimeout = 15000;
fs.mkdirSync(outputDir, { recursive: true });

// --- Reading the page -------------------------------------------------------

// The running program's dump as a map; program is "" between runs.
async function dump(page) {
  const text = await page.evaluate(() => window.voltrane.dump());
  const values = new Map();
  for (const line of text.split('\n')) {
    const space = line.indexOf(' ');
    if (space > 0) values.set(line.slice(0, space), line.slice(space + 1));
  }
  return values;
}

async function status(page) {
  return page.evaluate(() => window.voltrane.status());
}

// Polls until test(dump, status) holds; the last dump is in the error.
async function waitFor(page, what, test, timeout = kStepTimeout) {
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

const program = (name) => (values) => values.get('program') === name;

// A button of the page's bar, reached as a player does: the captured
// mouse let go first (a browser lets go of it on Escape).
async function clickBar(page, selector) {
  await page.evaluate(() => document.exitPointerLock());
  await page.waitForFunction(() => !document.pointerLockElement);
  await page.click(selector);
}

// --- Input ------------------------------------------------------------------

// The page's mouse moves by relative motion over the canvas; this keeps
// the browser's pointer inside it.
class Mouse {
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
async function pressUntil(page, press, what, test) {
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

// --- The headless host's picture of the same moment --------------------------

function headlessShot(name, script, file) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'voltrane-shot-'));
  try {
    fs.writeFileSync(path.join(folder, 'script.txt'), script);
    const run = spawnSync(path.join(nativeGameDir, 'ROUTINES', name), [], {
      cwd: folder,
      env: { ...process.env, VOLTRANE_HOST: 'headless', VOLTRANE_SCRIPT: path.join(folder, 'script.txt') },
      encoding: 'utf8',
    });
    if (run.status !== 0) throw new Error(`the headless ${name} ended with ${run.status}: ${run.error || run.stderr}`);
    return decodePng(fs.readFileSync(path.join(folder, file)));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, rgba: Array.from(data) };
  });
}

async function stillCanvas(page) {
  let before = await canvasPixels(page);
  for (let tries = 0; tries < 20; tries++) {
    await new Promise((resolve) => setTimeout(resolve, 150));
    const now = await canvasPixels(page);
    if (now.rgba.every((v, i) => v === before.rgba[i])) return now;
    before = now;
  }
  throw new Error('the canvas does not keep still');
}

function differingPixels(canvas, shot) {
  if (canvas.width !== shot.width || canvas.height !== shot.height)
    return `the canvas is ${canvas.width}x${canvas.height}, the shot ${shot.width}x${shot.height}`;
  let count = 0;
  let first = -1;
  for (let i = 0; i < shot.width * shot.height; i++) {
    const same = [0, 1, 2].every((k) => canvas.rgba[i * 4 + k] === shot.rgb[i * 3 + k]) &&
                 canvas.rgba[i * 4 + 3] === 255;
    if (!same) {
      count++;
      if (first < 0) first = i;
    }
  }
  if (count === 0) return '';
  return `${count} pixels differ, the first at ${first % shot.width}, ${Math.floor(first / shot.width)}`;
}

// --- The run ------------------------------------------------------------------

const problems = [];  // console errors, page errors, files not served
function watch(page) {
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`${response.status()}: ${response.url()}`);
  });
}

let passed = 0;
let failed = 0;
async function step(name, body) {
  if (failed > 0) return;
  const before = problems.length;
  try {
    await body();
    if (problems.length > before) throw new Error(problems.slice(before).join('; '));
    passed++;
    console.log(`ok    ${name}`);
  } catch (error) {
    failed++;
    console.log(`FAIL  ${name}: ${error.message}`);
  }
}

const server = await serve(pageDir, { missing: ['/broken/voltrane.data'] });
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'voltrane-chromium-'));
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--window-size=1024,820',
              '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });

try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 820 });
  watch(page);
  const shoot = (name) => page.screenshot({ path: path.join(outputDir, `${name}.png`) });
  let mouse = null;

  await step('the page loads and offers to play', async () => {
    await page.goto(server.url);
    await page.waitForFunction(() => window.voltrane && window.voltrane.status().ready, { timeout: kStepTimeout });
    const text = await page.$eval('#start', (button) => (button.hidden ? '' : button.textContent));
    if (text !== 'Click to play') throw new Error(`the start button says "${text}"`);
    await shoot('01-click-to-play');
  });

  await step('a click plays the intro with its sound', async () => {
    await page.click('#start');
    await waitFor(page, 'the intro on the canvas', (v, s) =>
      program('start')(v) && s.framesDrawn > 0 && s.samplesPulled > 22050 && s.audio === 'running');
    const box = await page.$eval('#screen', (canvas) => {
      const r = canvas.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    if (Math.abs(box.width / box.height - 4 / 3) > 0.01) throw new Error(`the canvas shows at ${box.width}x${box.height}`);
    mouse = new Mouse(page, box);
    await shoot('02-intro');
  });

  await step('a key goes on to the menu', async () => {
    await pressUntil(page, () => page.keyboard.press('KeyX'), 'the menu', program('menu'));
    await mouse.enter();
    await shoot('03-menu');
  });

  await step("the instruction page equals the headless host's", async () => {
    await mouse.bring('pointerX', 'pointerY', 160, 74);
    await waitFor(page, 'INSTRUCTION under the pointer', (v) => v.get('hoveredItem') === '2');
    await mouse.click();
    const canvas = await stillCanvas(page);
    await shoot('04-instructions');
    const shot = headlessShot('menu', 'wait 1s\nmouse 160 74\nwait 100ms\nbutton left down\nwait 100ms\n' +
                              'button left up\nwait 2s\nshot page.png\n', 'page.png');
    const difference = differingPixels(canvas, shot);
    if (difference) throw new Error(difference);
    // Both pages, then the menu again, with the pointer left of the items.
    await pressUntil(page, () => mouse.click(), 'the menu again', (v) => v.get('mouseX') === '80' && v.get('mouseY') === '100');
  });

  await step('NEW GAME starts a game', async () => {
    await mouse.bring('pointerX', 'pointerY', 160, 54);
    await waitFor(page, 'NEW GAME under the pointer', (v) => v.get('hoveredItem') === '1');
    await mouse.click();
    await waitFor(page, 'the game', (v) => program('voltrane')(v) && v.has('paddleX'));
    await stillCanvas(page);
    await shoot('05-game');
  });

  await step('mouse motion moves the paddle and a click launches the ball', async () => {
    const before = Number((await dump(page)).get('paddleX'));
    if ((await dump(page)).get('ballLaunched') !== '0') throw new Error('the ball left before the click');
    await mouse.moveBy(30, 0);
    await waitFor(page, 'the paddle 30 pixels right', (v) => Number(v.get('paddleX')) === before + 30);
    await mouse.click();
    await waitFor(page, 'the ball launched', (v) => v.get('ballLaunched') === '1');
    await shoot('06-ball-launched');
  });

  await step('Escape goes back to the menu', async () => {
    await page.keyboard.press('Escape');
    await waitFor(page, 'the menu', program('menu'));
  });

  const ownLevel = () => page.evaluate(() => {
    try {
      return Array.from(window.Module.FS.readFile('/player/level.dat'));
    } catch (error) {
      return null;
    }
  });
  let saved = null;

  await step('the editor makes and saves a level', async () => {
    await clickBar(page, '#editor');
    await waitFor(page, 'the editor asking to load', program('voledit'));
    await shoot('07-editor-prompt');
    await page.keyboard.type('n');
    await waitFor(page, 'the empty grid', (v) => v.has('row1'));
    // A brick of the first kind at the top left and one two cells right.
    await page.keyboard.press('Space');
    await waitFor(page, 'the first brick', (v) => v.get('row1').startsWith('1 '));
    for (const column of ['2', '3']) {
      await page.keyboard.press('ArrowRight');
      await waitFor(page, `column ${column}`, (v) => v.get('cursorColumn') === column);
    }
    await page.keyboard.press('Space');
    await waitFor(page, 'the second brick', (v) => v.get('row1').startsWith('1 0 1 '));
    await shoot('08-editor-level');
    await page.keyboard.press('Escape');
    await waitFor(page, 'the level saved', (v, s) => !s.running && !s.storing);
    saved = await ownLevel();
    if (!saved) throw new Error('no level.dat in the player\'s folder');
  });

  await step('the level survives a reload and plays as level 1', async () => {
    await page.reload();
    await page.waitForFunction(() => window.voltrane && window.voltrane.status().ready, { timeout: kStepTimeout });
    const after = await ownLevel();
    if (!after || after.join() !== saved.join()) throw new Error('level.dat is not the one saved');
    if (await page.$eval('#own-level', (button) => button.disabled)) throw new Error('"Play my level" is off');
    await clickBar(page, '#own-level');
    const values = await waitFor(page, 'the game on the level', (v) => program('voltrane')(v) && v.has('bricks'));
    const bricks = values.get('bricks').split(' ');
    const placed = bricks.flatMap((kind, cell) => (kind !== '0' ? [`${cell}:${kind}`] : []));
    if (placed.join() !== '0:1,2:1') throw new Error(`the game has the bricks ${placed.join()}`);
    await stillCanvas(page);
    await shoot('09-own-level');
  });

  await step('a missing data file is a failure the page shows', async () => {
    const broken = await browser.newPage();
    const seen = [];
    broken.on('response', (response) => {
      if (response.status() >= 400) seen.push(response.url());
    });
    broken.on('pageerror', () => {});
    await broken.goto(server.url + 'broken/');
    await broken.waitForFunction(() => document.getElementById('start').textContent.startsWith('The game could not load'),
                                 { timeout: kStepTimeout });
    if (!seen.some((url) => url.endsWith('/broken/voltrane.data'))) throw new Error('no 404 seen');
    await broken.close();
  });

  if (problems.length > 0 && failed === 0) {
    failed++;
    console.log(`FAIL  the page ran cleanly: ${problems.join('; ')}`);
  }
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
