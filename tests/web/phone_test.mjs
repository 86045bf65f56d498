// The web page on a phone, as a new player uses it with fingers alone: the
// installed Chromium, headless, emulating a Pixel 5 (touch, no mouse, no
// keyboard; only puppeteer's touchscreen). The chain from "Click to play"
// to a game and back by touch, the level editor by its on-screen keys and
// by fingers on its grid, the layout at phone and desktop sizes, the web
// app's manifest, the page started offline and a new build replacing the
// old one's cache. A console error, a page error or a file the server did
// not have fails the run.
//
//   node phone_test.mjs PAGE_DIR OUTPUT_DIR CMAKE PAGE_VERSION_SCRIPT WORKER_TEMPLATE
//
// The last three write a copied page's service worker again, as a new build
// does. Screenshots of every step and size land in OUTPUT_DIR.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {
  dump, KnownDevices, kStepTimeout, launchBrowser, program, status, Steps, waitFor, waitReady,
} from './page_driver.mjs';
import { serve } from './serve.mjs';
import { fingerDown, sleep, tapAt, tapElement } from './touch_driver.mjs';

if (process.argv.length !== 7) {
  console.error('usage: node phone_test.mjs PAGE_DIR OUTPUT_DIR CMAKE PAGE_VERSION_SCRIPT WORKER_TEMPLATE');
  process.exit(2);
}
const [pageDir, outputDir, cmake, versionScript, workerTemplate] = process.argv.slice(2).map((a) => path.resolve(a));
fs.mkdirSync(outputDir, { recursive: true });

const kPhone = KnownDevices['Pixel 5'];
const kPaddleRow = 182;

// --- Watching the run ------------------------------------------------------------

const problems = [];
function watch(page) {
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => {
    if (!page.offline) problems.push(`request failed: ${request.url()}`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`${response.status()}: ${response.url()}`);
  });
}

const steps = new Steps(problems);
const step = (name, body) => steps.step(name, body);

// Taps until test holds: a program takes a tap only once it looks.
async function tapUntil(page, tap, what, test) {
  const end = Date.now() + kStepTimeout;
  while (Date.now() < end) {
    await tap();
    try {
      return await waitFor(page, what, test, 500);
    } catch (error) {
      // not yet
    }
  }
  throw new Error(`no ${what}`);
}

// --- The layout ----------------------------------------------------------------------

// What is wrong with the page's layout as it stands: scrolling, a picture
// that is not 4:3 or not whole, buttons off the screen, over the picture or
// over each other, or too small for a thumb.
async function layoutProblems(page) {
  return page.evaluate(() => {
    const found = [];
    const width = window.innerWidth;
    const height = window.innerHeight;
    const root = document.documentElement;
    if (root.scrollWidth > width + 1 || root.scrollHeight > height + 1)
      found.push(`the page scrolls: ${root.scrollWidth}x${root.scrollHeight} in ${width}x${height}`);
    const inside = (r) => r.left >= -0.5 && r.top >= -0.5 && r.right <= width + 0.5 && r.bottom <= height + 0.5;
    const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 &&
                              a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
    const picture = document.getElementById('screen').getBoundingClientRect();
    if (Math.abs(picture.width / picture.height - 4 / 3) > 0.01)
      found.push(`the picture is ${picture.width}x${picture.height}`);
    if (!inside(picture)) found.push('the picture is cut');
    const touch = document.body.classList.contains('touch');
    const shown = [...document.querySelectorAll('#bar button, #bar a, #keys button')]
      .map((element) => ({ name: element.textContent.trim() || element.getAttribute('aria-label'),
                           r: element.getBoundingClientRect() }))
      .filter((b) => b.r.width > 0 && b.r.height > 0);
    for (const b of shown) {
      if (!inside(b.r)) found.push(`"${b.name}" is off the screen`);
      if (overlap(b.r, picture)) found.push(`"${b.name}" is over the picture`);
      if (touch && Math.min(b.r.width, b.r.height) < 40)
        found.push(`"${b.name}" is ${Math.round(b.r.width)}x${Math.round(b.r.height)}, small for a thumb`);
    }
    for (let i = 0; i < shown.length; i++)
      for (let j = i + 1; j < shown.length; j++)
        if (overlap(shown[i].r, shown[j].r)) found.push(`"${shown[i].name}" is over "${shown[j].name}"`);
    return { found, picture: `${Math.round(picture.width)}x${Math.round(picture.height)}`, touch };
  });
}

async function checkLayout(page, name, { touch = true } = {}) {
  await sleep(300);  // the resize observed and the picture fitted
  await page.screenshot({ path: path.join(outputDir, `${name}.png`) });
  const layout = await layoutProblems(page);
  if (layout.touch !== touch) layout.found.push(touch ? 'no on-screen keys' : 'on-screen keys without touch');
  if (layout.found.length > 0) throw new Error(`${name}: ${layout.found.join('; ')}`);
  return layout.picture;
}

const kPhoneSizes = [
  { name: '320x480', width: 320, height: 480 },
  { name: '360x640', width: 360, height: 640 },
  { name: '390x844', width: 390, height: 844 },
  { name: '640x360', width: 640, height: 360 },
  { name: '844x390', width: 844, height: 390 },
  { name: '1024x768-tablet', width: 1024, height: 768 },
];
const kDevices = ['Pixel 5', 'Pixel 5 landscape', 'iPhone 13', 'iPhone 13 landscape'];

async function checkSizes(page, what) {
  const seen = [];
  for (const size of kPhoneSizes) {
    await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    seen.push(`${size.name}:${await checkLayout(page, `${what}-${size.name}`)}`);
  }
  for (const name of kDevices) {
    const device = KnownDevices[name];
    await page.setViewport(device.viewport);
    seen.push(`${name}:${await checkLayout(page, `${what}-${name.replace(/ /g, '-')}`)}`);
  }
  await page.setViewport(kPhone.viewport);
  return seen.join(' ');
}

// --- The game's pixels --------------------------------------------------------------

// The paddle's run of pixels on its row: where the colour at x starts and ends.
async function paddleRun(page, x) {
  return page.evaluate((x, y) => {
    const canvas = document.getElementById('screen');
    const row = canvas.getContext('2d').getImageData(0, y, canvas.width, 1).data;
    const same = (i) => [0, 1, 2].every((k) => row[i * 4 + k] === row[x * 4 + k]);
    let left = x;
    while (left > 0 && same(left - 1)) left--;
    let right = x;
    while (right < canvas.width - 1 && same(right + 1)) right++;
    return { left, right };
  }, x, kPaddleRow);
}

const cellCentre = (column, row) => ({ x: 6 + 16 * (column - 1) + 8, y: 6 + 8 * (row - 1) + 4 });

// --- The run --------------------------------------------------------------------------

const server = await serve(pageDir);
const { browser, close } = await launchBrowser({ width: kPhone.viewport.width, height: kPhone.viewport.height });
let copied = null;
let copyServer = null;

try {
  const page = (await browser.pages())[0];
  await page.emulate(kPhone);
  watch(page);
  const cdp = await page.createCDPSession();
  const shoot = (name) => page.screenshot({ path: path.join(outputDir, `${name}.png`) });

  await step('the page loads on a phone with its on-screen keys', async () => {
    await page.goto(server.url);
    await waitReady(page);
    const text = await page.$eval('#start', (button) => (button.hidden ? '' : button.textContent));
    if (text !== 'Click to play') throw new Error(`the start button says "${text}"`);
    if (!(await status(page)).touchScreen) throw new Error('the page did not see a touch screen');
    await checkLayout(page, '01-click-to-play');
  });

  await step('a tap plays the intro with its sound, through an audio worklet', async () => {
    await tapElement(page, '#start');
    await waitFor(page, 'the intro with its sound', (v, s) =>
      program('start')(v) && s.framesDrawn > 0 && s.samplesPulled > 22050 && s.audio === 'running');
    const kind = (await status(page)).audioKind;
    if (kind !== 'worklet') throw new Error(`the sound plays through ${kind}`);
    await shoot('02-intro');
  });

  await step('a tap at "Press any key" goes on to the menu', async () => {
    await tapUntil(page, () => tapAt(page, 160, 100), 'the menu', program('menu'));
    await shoot('03-menu');
  });

  await step('a tap on NEW GAME starts a game', async () => {
    await tapAt(page, 160, 54);
    await waitFor(page, 'the game', (v) => program('voltrane')(v) && v.has('paddleX'));
    await sleep(1500);  // the level faded in
    await checkLayout(page, '04-game');
  });

  await step('the paddle follows a finger one to one, and a drag launches nothing', async () => {
    const finger = await fingerDown(page, 60, kPaddleRow);
    await waitFor(page, 'the paddle under the finger', (v) => v.get('paddleX') === '60');
    for (const x of [61, 75, 100, 133]) {
      await finger.move(x, kPaddleRow);
      await waitFor(page, `the paddle at ${x}`, (v) => v.get('paddleX') === String(x));
    }
    await sleep(100);  // a picture or two later
    const run = await paddleRun(page, 133 + 15);
    if (run.left !== 133 || run.right < 133 + 28) throw new Error(`the paddle's pixels run from ${run.left} to ${run.right}`);
    await finger.move(300, 120);  // beyond the paddle's range: at its end
    await waitFor(page, 'the paddle at its right end', (v) => v.get('paddleX') === '168');
    await finger.end();
    await sleep(200);
    if ((await dump(page)).get('ballLaunched') !== '0') throw new Error('the drag launched the ball');
    await shoot('05-dragged');
  });

  await step('a second finger holds the right button', async () => {
    const first = await fingerDown(page, 100, kPaddleRow);
    await waitFor(page, 'the paddle under the first finger', (v) => v.get('paddleX') === '100');
    const second = await fingerDown(page, 250, 40);
    await waitFor(page, 'the right button', (v) => v.get('rightButton') === '1' && v.get('paddleX') === '100');
    await second.end();
    await waitFor(page, 'the right button let go', (v) => v.get('rightButton') === '0');
    await first.end();
    await sleep(200);
    if ((await dump(page)).get('ballLaunched') !== '0') throw new Error('two fingers launched the ball');
  });

  await step('a tap launches the ball, Pause holds it and Pause again lets it go', async () => {
    await tapAt(page, 90, kPaddleRow);
    await waitFor(page, 'the ball launched', (v) => v.get('ballLaunched') === '1' && v.get('paddleX') === '90');
    await tapElement(page, '#keys .game-keys [data-code="KeyP"]');
    await sleep(300);
    const held = (await dump(page)).get('ballY');
    await sleep(400);
    if ((await dump(page)).get('ballY') !== held) throw new Error('the ball moves while paused');
    await shoot('06-paused');
    await tapElement(page, '#keys .game-keys [data-code="KeyP"]');
    await waitFor(page, 'the ball moving again', (v) => v.get('ballY') !== held);
  });

  await step('Menu goes back to the menu, and no mouse event came', async () => {
    await tapElement(page, '#keys .game-keys [data-code="Escape"]');
    await waitFor(page, 'the menu', program('menu'));
    const s = await status(page);
    if (s.mouseEvents !== 0) throw new Error(`${s.mouseEvents} mouse events from touches`);
    const view = await page.evaluate(() => ({ x: window.scrollX, y: window.scrollY, scale: window.visualViewport.scale }));
    if (view.x !== 0 || view.y !== 0 || view.scale !== 1) throw new Error(`the page moved: ${JSON.stringify(view)}`);
  });

  const ownLevel = () => page.evaluate(() => {
    try {
      return Array.from(window.Module.FS.readFile('/player/level.dat'));
    } catch (error) {
      return null;
    }
  });

  await step('the editor answers "n" from the on-screen keyboard', async () => {
    await tapElement(page, '#editor');
    await waitFor(page, 'the editor asking to load', program('voledit'));
    await page.waitForFunction(() => document.body.classList.contains('text-screen'), { timeout: kStepTimeout });
    await shoot('07-editor-prompt');
    await tapElement(page, '#keyboard');
    await page.waitForFunction(() => document.activeElement === document.getElementById('typing'),
                               { timeout: kStepTimeout });
    // What a soft keyboard does: text, no key events.
    await cdp.send('Input.insertText', { text: 'n' });
    await waitFor(page, 'the empty grid', (v) => v.has('row1'));
    await page.waitForFunction(() => document.activeElement !== document.getElementById('typing'),
                               { timeout: kStepTimeout });
  });

  await step('the layout holds at phone sizes, in portrait and landscape', async () => {
    const sizes = await checkSizes(page, '08-editor');
    console.log(`      pictures: ${sizes}`);
  });

  await step('bricks go down with the pad and by fingers on the grid', async () => {
    const key = (name) => tapElement(page, `#keys .editor-keys [data-code="${name}"]`);
    await key('Space');
    await waitFor(page, 'the first brick', (v) => v.get('row1').startsWith('1 '));
    await key('ArrowRight');
    await key('ArrowRight');
    await waitFor(page, 'column 3', (v) => v.get('cursorColumn') === '3');
    await key('Space');
    await waitFor(page, 'the second brick', (v) => v.get('row1').startsWith('1 0 1 '));
    // A tap on a cell, then Space.
    const cell = cellCentre(6, 4);
    await tapAt(page, cell.x, cell.y);
    await waitFor(page, 'the cursor on cell 6, 4', (v) => v.get('cursorColumn') === '6' && v.get('cursorRow') === '4');
    await key('Space');
    await waitFor(page, 'the brick on cell 6, 4', (v) => v.get('row4').split(' ')[5] === '1');
    // A finger dragged over the grid; the cursor follows it to where it stops.
    const from = cellCentre(2, 10);
    const to = cellCentre(9, 12);
    const finger = await fingerDown(page, from.x, from.y);
    for (let t = 1; t <= 8; t++) {
      await finger.move(from.x + ((to.x - from.x) * t) / 8, from.y + ((to.y - from.y) * t) / 8);
      await sleep(20);
    }
    await finger.end();
    await waitFor(page, 'the cursor on cell 9, 12', (v) => v.get('cursorColumn') === '9' && v.get('cursorRow') === '12');
    // A kind from the palette: Enter, Down twice, Enter.
    await key('Enter');
    await key('ArrowDown');
    await key('ArrowDown');
    await key('Enter');
    await waitFor(page, 'kind 3, back on the grid', (v) => v.get('selectedKind') === '3' && v.get('paletteMode') === '0');
    await key('Space');
    await waitFor(page, 'the brick on cell 9, 12', (v) => v.get('row12').split(' ')[8] === '3');
    await shoot('09-editor-level');
  });

  let saved = null;
  await step('Esc saves the level and the browser is asked to keep it', async () => {
    await tapElement(page, '#keys .editor-keys [data-code="Escape"]');
    await waitFor(page, 'the level saved', (v, s) => !s.running && !s.storing && s.persisted !== 'asked');
    saved = await ownLevel();
    if (!saved) throw new Error('no level.dat in the player\'s folder');
    if ((await status(page)).persisted === null) throw new Error('the browser was not asked to keep the files');
  });

  await step('"Play my level" plays it, by touch', async () => {
    await tapElement(page, '#own-level');
    const values = await waitFor(page, 'the game on the level', (v) => program('voltrane')(v) && v.has('bricks'));
    const bricks = values.get('bricks').split(' ');
    const placed = bricks.flatMap((kind, cell) => (kind !== '0' ? [`${cell}:${kind}`] : []));
    if (placed.join() !== '0:1,2:1,41:1,140:3') throw new Error(`the game has the bricks ${placed.join()}`);
    await sleep(1500);
    await shoot('10-own-level');
    await checkSizes(page, '11-game');
  });

  await step('the manifest is valid, installable, and its icons load', async () => {
    const manifest = await cdp.send('Page.getAppManifest');
    if (manifest.errors.length > 0) throw new Error(`manifest errors: ${JSON.stringify(manifest.errors)}`);
    const data = JSON.parse(manifest.data);
    const want = { name: 'Voltrane', display: 'standalone', orientation: 'landscape', start_url: './' };
    for (const [key, value] of Object.entries(want))
      if (data[key] !== value) throw new Error(`the manifest's ${key} is ${data[key]}`);
    const icons = await page.evaluate(async (icons) => Promise.all(icons.map((icon) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve(`${image.naturalWidth}x${image.naturalHeight}` === icon.sizes ? '' : `${icon.src} is ${image.naturalWidth}x${image.naturalHeight}`);
      image.onerror = () => resolve(`${icon.src} does not load`);
      image.src = icon.src;
    }))), data.icons);
    const bad = icons.filter((problem) => problem);
    if (bad.length > 0) throw new Error(bad.join('; '));
    if (!data.icons.some((icon) => icon.sizes === '512x512') || !data.icons.some((icon) => icon.sizes === '192x192'))
      throw new Error('no icons of 192 and 512 pixels');
    const installable = await cdp.send('Page.getInstallabilityErrors');
    if (installable.installabilityErrors.length > 0)
      throw new Error(`not installable: ${installable.installabilityErrors.map((e) => e.errorId).join(', ')}`);
  });

  await step('offline, the page starts again from its cache', async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: kStepTimeout });
    page.offline = true;
    await page.setOfflineMode(true);
    await page.reload();
    await waitReady(page);
    await tapElement(page, '#start');
    await waitFor(page, 'the intro offline', program('start'));
    await tapUntil(page, () => tapAt(page, 160, 100), 'the menu offline', program('menu'));
    await shoot('12-offline-menu');
    await page.setOfflineMode(false);
    page.offline = false;
  });

  await step('a new build replaces the cache of the last', async () => {
    copied = fs.mkdtempSync(path.join(os.tmpdir(), 'voltrane-page-'));
    fs.cpSync(pageDir, copied, { recursive: true });
    copyServer = await serve(copied);
    const versionOf = () => fs.readFileSync(path.join(copied, 'sw.js'), 'utf8').match(/kVersion = '([0-9a-f]+)'/)[1];
    const cachesNow = () => page.evaluate(() => caches.keys());
    await page.goto(copyServer.url);
    await waitReady(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: kStepTimeout });
    const first = versionOf();
    if ((await cachesNow()).join() !== `voltrane-${first}`) throw new Error(`the caches are ${await cachesNow()}`);
    fs.appendFileSync(path.join(copied, 'page.css'), '\n/* the next build */\n');
    const made = spawnSync(cmake, [`-DPAGE_DIR=${copied}`, `-DTEMPLATE=${workerTemplate}`, '-P', versionScript], { encoding: 'utf8' });
    if (made.status !== 0) throw new Error(`the worker was not written: ${made.stderr}`);
    const next = versionOf();
    if (next === first) throw new Error('a changed file kept the version');
    await page.reload();
    await waitReady(page);
    const end = Date.now() + kStepTimeout;
    while ((await cachesNow()).join() !== `voltrane-${next}`) {
      if (Date.now() > end) throw new Error(`the caches are ${await cachesNow()}, not voltrane-${next} alone`);
      await sleep(100);
    }
    page.offline = true;
    await page.setOfflineMode(true);
    await page.reload();
    await waitReady(page);
    const css = await page.evaluate(() => fetch('page.css').then((response) => response.text()));
    if (!css.includes('the next build')) throw new Error('offline, the page is the last build\'s');
    await page.setOfflineMode(false);
    page.offline = false;
  });

  await step('on a desktop the page has no on-screen keys', async () => {
    const desktop = await browser.newPage();
    watch(desktop);
    for (const size of [{ width: 1280, height: 800 }, { width: 3840, height: 2160 }]) {
      await desktop.setViewport({ ...size, deviceScaleFactor: 1 });
      await desktop.goto(server.url);
      await waitReady(desktop);
      await desktop.click('#start');
      await waitFor(desktop, 'the intro', (v, s) => program('start')(v) && s.framesDrawn > 0);
      const picture = await checkLayout(desktop, `13-desktop-${size.width}x${size.height}`, { touch: false });
      console.log(`      desktop ${size.width}x${size.height}: picture ${picture}`);
    }
    await desktop.close();
  });

  steps.checkClean();
} finally {
  await close();
  await server.close();
  if (copyServer) await copyServer.close();
  if (copied) fs.rmSync(copied, { recursive: true, force: true });
}

steps.finish();
